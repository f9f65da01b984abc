// What the reader lets reach the document, so that any page is laid out at once: only regular
// files, at most 4 MB of a file, long paragraphs and words broken up, and a document cut where it
// would hold too much. The text of ordinary pages passes unchanged.

#include "platform/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include "support/PipeUnblocker.h"

#include <sys/stat.h>


namespace zorv {
namespace {

const QByteArray kHead = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
constexpr char16_t kZeroWidthSpace = 0x200B;

QByteArray page(const QByteArray& body) { return kHead + body + "}"; }

QStringList blockTexts(const QTextDocument& doc) {
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) texts << b.text();
    return texts;
}

int mostFragmentsInABlock(const QTextDocument& doc) {
    int most = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        int n = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) ++n;
        most = std::max(most, n);
    }
    return most;
}

int tableCells(const QTextDocument& doc) {
    int cells = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) cells += t->rows() * t->columns();
    return cells;
}

// --- paragraphs and words: broken up, nothing lost ----------------------------------------------

struct SplitCase {
    const char* name;
    QByteArray body;
    QStringList blocks;  // the block texts expected
};

class RtfSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(RtfSplitTest, BreaksUpWithoutLosingText) {
    const SplitCase& c = GetParam();
    QTextDocument doc;
    const RtfReadResult r = ReadRtf(page(c.body), doc);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.cut);
    const QStringList got = blockTexts(doc);
    ASSERT_EQ(got.size(), c.blocks.size());
    for (qsizetype i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.blocks[i]) << "block " << i;
}

QString xs(int n) { return QString(n, u'x'); }
const QString zw = QString(QChar(kZeroWidthSpace));

const SplitCase kSplitCases[] = {
    // A word of up to 1000 characters is left alone; longer ones get a break opportunity after
    // every 1000 characters, which a space or hyphen resets.
    {"word_of_1000", QByteArray(1000, 'x'), {xs(1000)}},
    {"word_of_2500", QByteArray(2500, 'x'), {xs(1000) + zw + xs(1000) + zw + xs(500)}},
    {"words_of_900_with_space", QByteArray(900, 'x') + " " + QByteArray(900, 'x'), {xs(900) + " " + xs(900)}},
    {"word_of_1001_with_hyphen", QByteArray(600, 'x') + "-" + QByteArray(1001, 'x'),
     {xs(600) + "-" + xs(1000) + zw + "x"}},
    {"word_across_runs", QByteArray(700, 'x') + "{\\b " + QByteArray(700, 'x') + "}",
     {xs(1000) + zw + xs(400)}},
    {"word_count_starts_again_in_each_paragraph", QByteArray(700, 'x') + "\\par " + QByteArray(700, 'x'),
     {xs(700), xs(700)}},
    // A paragraph of more than 20000 characters goes on in a new paragraph.
    {"paragraph_of_20000", QByteArray("word ").repeated(4000), {QString("word ").repeated(4000)}},
    {"paragraph_of_45000", QByteArray("word ").repeated(9000),
     {QString("word ").repeated(4000), QString("word ").repeated(4000), QString("word ").repeated(1000)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfSplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfLimits, ParagraphWithManyFormattingChangesGoesOnInNewParagraphs) {
    QTextDocument doc;
    // 1200 runs: bold "a", plain "b", alternating.
    const RtfReadResult r = ReadRtf(page(QByteArray("{\\b a}b").repeated(600) + "\\par after"), doc);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.cut);
    const QStringList blocks = blockTexts(doc);
    ASSERT_EQ(blocks.size(), 4);  // 500 + 500 + 200 runs, then the next paragraph
    EXPECT_EQ(blocks.mid(0, 3).join(QString()), QString("ab").repeated(600));
    EXPECT_EQ(blocks[3], "after");
    EXPECT_EQ(mostFragmentsInABlock(doc), 500);
    // Each run keeps its format.
    const QTextBlock second = doc.begin().next();
    EXPECT_EQ(second.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(second.begin().fragment().text(), "a");
}

// --- the document: cut where it would hold too much ---------------------------------------------

struct CutCase {
    const char* name;
    QByteArray (*body)();  // built when the case runs, not at start-up
    bool cut;
    const char* textStart;  // what the first block begins with
};

class RtfCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(RtfCutTest, CutsOnlyBeyondTheLimit) {
    const CutCase& c = GetParam();
    QTextDocument doc;
    const RtfReadResult r = ReadRtf(page(c.body()), doc);
    // A cut is no damage: the document read so far is sound.
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.cut, c.cut);
    EXPECT_TRUE(doc.begin().text().startsWith(QString::fromLatin1(c.textStart)));
    EXPECT_LE(doc.characterCount(), 200000 + 20000);
    EXPECT_LE(doc.blockCount(), 10000 + 2);
    EXPECT_LE(tableCells(doc), 1000);
}

QByteArray rows(int count, int columns) {
    return ("\\trowd\\intbl " + QByteArray("c\\cell ").repeated(columns) + "\\row\n").repeated(count);
}

const CutCase kCutCases[] = {
    {"chars_at_limit", [] { return QByteArray("word ").repeated(40000); }, false, "word"},
    {"chars_beyond_limit", [] { return QByteArray("word ").repeated(40000) + "x"; }, true, "word"},
    {"paragraphs_at_limit", [] { return "first" + QByteArray("\\par ").repeated(10000); }, false, "first"},
    {"paragraphs_beyond_limit", [] { return "first" + QByteArray("\\par ").repeated(10001) + "x"; }, true, "first"},
    {"runs_at_limit", [] { return QByteArray("{\\b a}b\\par ").repeated(5000); }, false, "ab"},
    {"runs_beyond_limit", [] { return QByteArray("{\\b a}b\\par ").repeated(5000) + "{\\b a}"; }, true, "ab"},
    {"unbroken_word_of_2_mb", [] { return QByteArray(2 << 20, 'x'); }, true, "xxxx"},
    {"cells_at_limit", [] { return rows(250, 4); }, false, ""},
    {"cells_beyond_limit", [] { return rows(251, 4); }, true, ""},
    // Every cell of the grid counts: a wide first row makes every later row as wide.
    {"short_rows_under_a_wide_one", [] { return rows(1, 64) + rows(15, 1); }, true, ""},
    {"cells_of_several_tables", [] { return (rows(200, 2) + "\\pard between\\par ").repeated(3); }, true, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfCutTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfLimits, CutDocumentEndsWithWhatFitted) {
    QTextDocument doc;
    const RtfReadResult r =
        ReadRtf(page(QByteArray("{\\b a}b\\par ").repeated(4999) + "{\\b a}last\\par {\\b a}b\\par never"), doc);
    EXPECT_TRUE(r.cut);
    const QStringList blocks = blockTexts(doc);
    ASSERT_EQ(blocks.size(), 5000);
    EXPECT_EQ(blocks.last(), "alast");
    EXPECT_EQ(tableCells(doc), 0);
}

TEST(RtfLimits, DamageBeforeTheCutIsStillReported) {
    QTextDocument doc;
    const RtfReadResult r = ReadRtf("{\\rtf1 a}}" + QByteArray("word ").repeated(50000) + "}", doc);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("unbalanced braces")) << r.error.toStdString();
    EXPECT_TRUE(r.cut);
}

// --- files -------------------------------------------------------------------------------------

class RtfFileLimits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString write(const char* name, const QByteArray& data) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(data), data.size());
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(RtfFileLimits, OnlyRegularFilesAreRead) {
    const QString fifo = dir.filePath("Fifo.rtf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath("Device.rtf");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    const QString folder = dir.filePath("Folder.rtf");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString good = write("Good.rtf", page("fine"));
    const QString linkToGood = dir.filePath("Link.rtf");
    ASSERT_TRUE(QFile::link(good, linkToGood));

    const struct {
        QString path;
        bool read;
    } cases[] = {{fifo, false}, {device, false}, {folder, false}, {good, true}, {linkToGood, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QTextDocument doc;
        doc.setPlainText("previous");
        PipeUnblocker unblocker(fifo);
        const RtfReadResult r = LoadRtfFile(c.path, doc);
        EXPECT_FALSE(unblocker.finish()) << "the pipe was opened and waited on";
        EXPECT_EQ(r.ok, c.read);
        EXPECT_EQ(r.unread, !c.read);
        if (c.read) {
            EXPECT_EQ(doc.toPlainText(), "fine");
        } else {
            EXPECT_TRUE(doc.isEmpty());
            EXPECT_EQ(r.error, "cannot read \"" + c.path + "\": not a regular file");
        }
    }
}

TEST_F(RtfFileLimits, AFileIsReadUpToFourMegabytes) {
    constexpr qsizetype cap = 4 * 1024 * 1024;
    const struct {
        const char* name;
        qsizetype size;
        bool cut;
    } cases[] = {{"AtCap.rtf", cap, false}, {"OverCap.rtf", cap + 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One group of hidden text fills the file, so only the size decides the cut; the visible
        // text comes first.
        const QByteArray start = kHead + "shown{\\v ";
        const QByteArray data = start + QByteArray(c.size - start.size() - 2, 'h') + "}}";
        ASSERT_EQ(data.size(), c.size);
        QTextDocument doc;
        const RtfReadResult r = LoadRtfFile(write(c.name, data), doc);
        // Reading stops inside the hidden group; for a cut file that is not damage.
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.cut, c.cut);
        EXPECT_FALSE(r.unread);
        EXPECT_EQ(doc.toPlainText(), "shown");
    }
}

TEST_F(RtfFileLimits, ACutFileDamagedBeforeTheCutIsReportedDamaged) {
    const QByteArray data = "{\\rtf1 a}}b" + QByteArray(4 * 1024 * 1024, 'x');
    QTextDocument doc;
    const QString path = write("Damaged.rtf", data);
    const RtfReadResult r = LoadRtfFile(path, doc);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cut);
    EXPECT_TRUE(r.error.startsWith("\"" + path + "\": unbalanced braces")) << r.error.toStdString();
}

}  // namespace
}  // namespace zorv
