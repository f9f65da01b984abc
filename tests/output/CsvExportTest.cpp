// The CSV export's lines and bytes: golden files (their number cells in the number print form),
// quoting of texts that hold a separator, and the character set of the file.

#include <QLocale>
#include <QString>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>

#include "CsvTestSupport.h"
#include "output/CsvExport.h"

namespace zorv {
namespace {

using testing::atrazineInLoam;
using testing::CsvRecord;
using testing::GoldenFile;
using testing::lindaneInClay;
using testing::ReadStrictCsv;

QByteArray exportBytes(const SimulationState& st, std::string_view date, std::string_view time)
{
    return CsvFileBytes(CsvExportLines(st, date, time));
}

std::vector<CsvRecord> readStrict(const QByteArray& bytes)
{
    std::optional<std::vector<CsvRecord>> records = ReadStrictCsv(bytes.toStdString());
    EXPECT_TRUE(records) << "not a strict RFC 4180 file";
    return records.value_or(std::vector<CsvRecord>{});
}

// Every other locale setting the process can have must leave the numbers alone.
class GermanLocale {
public:
    GermanLocale() : saved_(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

struct GoldenCase {
    const char* file;
    std::function<SimulationState()> state;
    const char* date;
    const char* time;
    std::size_t lines;
};

TEST(CsvExport, FilesMatchTheGoldenFilesByteForByte)
{
    const GoldenCase cases[] = {
        // Comments present: 120 lines.
        {"atrazine-loam-120.csv", atrazineInLoam, "12/16/26", "12:03:44 PM", 120},
        // Comments empty: the comments line and the empty line after it are left out; a
        // negative temperature is written with its minus sign in place of the blank.
        {"lindane-clay-118.csv", lindaneInClay, "16.12.26", "07:05:09", 118},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray golden = GoldenFile(c.file);
        ASSERT_FALSE(golden.isEmpty());
        const SimulationState st = c.state();
        const std::vector<std::string> lines = CsvExportLines(st, c.date, c.time);
        EXPECT_EQ(lines.size(), c.lines);
        const QByteArray bytes = CsvFileBytes(lines);
        EXPECT_EQ(bytes, golden);
        if (bytes != golden) {
            // Name the first line that differs.
            const QList<QByteArray> got = bytes.split('\n'), want = golden.split('\n');
            for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
                if (got[i] != want[i]) {
                    ADD_FAILURE() << "line " << i + 1 << ": got [" << got[i].toStdString() << "] want ["
                                  << want[i].toStdString() << "]";
                    break;
                }
        }
        EXPECT_EQ(readStrict(bytes).size(), c.lines);

        // The same bytes whatever locale the program runs under.
        {
            const GermanLocale german;
            std::setlocale(LC_ALL, "de_DE.UTF-8");
            EXPECT_EQ(exportBytes(st, c.date, c.time), golden);
            std::setlocale(LC_ALL, "C");
        }
    }
}

TEST(CsvExport, TextsHoldingSeparatorsStayInTheirCells)
{
    const struct {
        const char* what;
        std::string simID, comments, chem, env, date;
    } cases[] = {
        {"comma and double quote", "Plot 3, east", "Dose \"high\"", "2,4-D", "Field \"North\" 3", "12/16/26"},
        {"line breaks and a lone quote", "\"", "first line\r\nsecond, line\nthird\rfourth", "2,4,5-T", ",", "12/16/26"},
        {"date with a comma", "\"quoted\"", "a\"\"b", "Atrazine", "Loam", "Wed, 16 Dec 2026"},
    };
    const SimulationState base = atrazineInLoam();
    const std::vector<CsvRecord> plain = readStrict(GoldenFile("atrazine-loam-120.csv"));
    ASSERT_EQ(plain.size(), 120u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimulationState st = base;
        st.SimID = c.simID;
        st.SimComments = c.comments;
        st.CurChemName = c.chem;
        st.CurEnvName = c.env;
        const std::vector<CsvRecord> records = readStrict(exportBytes(st, c.date, "12:03:44 PM"));
        ASSERT_EQ(records.size(), 120u);
        EXPECT_EQ(records[3], (CsvRecord{"Simulation ID:", c.simID}));
        EXPECT_EQ(records[4], (CsvRecord{"Addition Description/Comments:", c.comments}));
        EXPECT_EQ(records[6], (CsvRecord{"Date:", c.date, "Time:", "12:03:44 PM"}));
        EXPECT_EQ(records[8], (CsvRecord{"CHEMICAL NAME:", c.chem}));
        EXPECT_EQ(records[9], (CsvRecord{"ENVIRONMENT NAME:", c.env}));
        // Every other record keeps its cells.
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i != 3 && i != 4 && i != 6 && i != 8 && i != 9) {
                EXPECT_EQ(records[i], plain[i]) << "record " << i + 1;
            }
        }
    }
}

TEST(CsvExport, CharacterSetIsWindows1252UnlessATextNeedsMore)
{
    const QByteArray golden = GoldenFile("atrazine-loam-120.csv");
    ASSERT_FALSE(golden.isEmpty());
    const QByteArray plainName = "ENVIRONMENT NAME:,Loam with roots\r\n";
    ASSERT_TRUE(golden.contains(plainName));
    // The golden file's only bytes above 127 are the unit signs, which Latin-1 reads alike.
    const QString goldenText = QString::fromLatin1(golden);

    const struct {
        const char* name;       // UTF-8
        const char* singleByte; // its Windows-1252 bytes, or nullptr when it has none
    } cases[] = {
        {"Sol \xE2\x80\x93 Nord \xE2\x82\xAC \xC5\x92", "Sol \x96 Nord \x80 \x8C"},  // – € Œ: bytes 150, 128, 140
        {"L\xC3\xB6ss \xC3\xA0 \xC3\xBF", "L\xF6ss \xE0 \xFF"},                      // ö à ÿ: Latin-1
        {"\xCE\xA9-soil", nullptr},                                                   // Ω
        {"\xE6\xBB\xB4\xE6\xBB\xB4", nullptr},                                        // CJK
        {"Soil \xF0\x9F\x8C\xB1", nullptr},                                           // beyond the basic plane
        {"Ctl \xC2\x81", nullptr},                                                    // U+0081: no byte of its own
    };
    SimulationState st = atrazineInLoam();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.CurEnvName = c.name;
        const QByteArray bytes = exportBytes(st, "12/16/26", "12:03:44 PM");
        QByteArray expected;
        if (c.singleByte) {
            expected = golden;
            expected.replace(plainName, QByteArray("ENVIRONMENT NAME:,") + c.singleByte + "\r\n");
        } else {
            QString text = goldenText;
            text.replace(QString::fromLatin1(plainName),
                         QStringLiteral("ENVIRONMENT NAME:,") + QString::fromUtf8(c.name) + QStringLiteral("\r\n"));
            expected = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        }
        EXPECT_EQ(bytes, expected);
    }
}

}  // namespace
}  // namespace zorv
