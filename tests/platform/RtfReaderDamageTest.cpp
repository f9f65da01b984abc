/*
 * Checks that ReadRtf survives damaged and hostile input. It loads the .rtf samples from the fuzz
 * corpus, checks that each known sample reads to its expected text, then reads every prefix of
 * each sample and 3000 randomly mutated copies through readBounded. readBounded requires that ok
 * agrees with an empty error and that the output stays within kMaxGrowth characters per input
 * byte. A parameterised suite builds large crafted inputs only when each case runs, and checks the
 * ok flag, the start of the text, and ceilings on characters, paragraphs, runs per paragraph and
 * table cells.
 */
#include "platform/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zorv {
namespace {

// The reader's output grows at most linearly with its input: every character costs at least one
// input byte, except the cells that pad a short table row (at most 64 for the 9 bytes "\cell\row").
constexpr qsizetype kMaxGrowth = 8;

// One corpus file: its file name, which finds its expected text and labels failures, and its raw
// bytes.
struct Sample {
    QString name;
    QByteArray data;
};

// Reads every *.rtf file directly in the corpus folder, sorted by name so that the order is the
// same on every run and each random-damage iteration always mutates the same sample. Files that
// fail to open are skipped without a message, so the callers' size assertions are what catch an
// empty or misplaced corpus.
std::vector<Sample> samples() {
    std::vector<Sample> out;
    const QDir dir(QStringLiteral(ZORV_SOURCE_DIR "/tests/fuzz/corpus"));
    for (const QString& name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) out.push_back({name, f.readAll()});
    }
    return out;
}

// Joins the text of every block in document order with '|', so paragraph breaks and table cells
// show as separators.
QString allText(const QTextDocument& doc) {
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) texts << b.text();
    return texts.join(QLatin1Char('|'));
}

// Reads data and checks what must hold for any input: the call returns, ok agrees with the
// error text, and the document stays within the growth bound.
RtfReadResult readBounded(const QByteArray& data, QTextDocument& doc, const char* what) {
    const RtfReadResult r = ReadRtf(data, doc);
    EXPECT_EQ(r.ok, r.error.isEmpty()) << what;
    // The slack of 16 lets an empty or tiny input pass, since even an empty document counts one
    // character; for 10 input bytes the limit is 8 * 10 + 16 = 96.
    EXPECT_LE(doc.characterCount(), kMaxGrowth * data.size() + 16) << what << " size " << data.size();
    return r;
}

TEST(RtfDamage, SamplesReadCleanly) {
    const std::vector<Sample> all = samples();
    // The five samples named below must all be present, so fewer files means the corpus was not
    // found.
    ASSERT_GE(all.size(), 5u);
    // Pairs of file name and the document's full block text joined by '|', as allText renders it.
    const std::vector<std::pair<const char*, const char16_t*>> expected = {
        {"escapes.rtf", u"\u041F \u0410\u0431 \uF0B7\U0001F60A\u00A0\u00AD\u2011\u2014\u2018\u201D{}\\"},
        {"libreoffice.rtf", u"Loss rates|Degradation in soil: kS = ln 2 / t1/2 \u2013 halflife in days."
                            u"|Process|k (1/h)|Leaching|0.0012|Gr\u00FCn \u20AC 5"},
        {"minimal.rtf", u"Hello World!"},
        {"word.rtf", u"Fugacity capacities|The fugacity capacity of air is ZA = 1/(RT), with R = 8.314 "
                     u"Pa\u00B7m3/(mol\u00B7K). Values: \u03B2, \u2265 0, 25\u2009\u00B0C"
                     u"|Phase|Z (mol/m3\u00B7Pa)|Air|4.03E-4| Figure 1"},
        {"wordpad.rtf", u"Soil Layer Help|The model distributes a chemical among five phases: air, water, "
                        u"soil solids, roots and organic carbon.|\u00B7\tKow is the octanol\u2013water "
                        u"partition coefficient|\u00B7\tTemperature in \u00B0C, converted to K"
                        u"|Press Close to return.\tPage\u00A01|Name\tValue\tUnit"},
    };
    for (const auto& [name, text] : expected) {
        // Finds the sample by exact file name, so the corpus may hold more files than are listed
        // here.
        const auto it = std::find_if(all.begin(), all.end(), [&](const Sample& s) { return s.name == name; });
        ASSERT_NE(it, all.end()) << name;
        QTextDocument doc;
        const RtfReadResult r = ReadRtf(it->data, doc);
        EXPECT_TRUE(r.ok) << name << ": " << r.error.toStdString();
        EXPECT_EQ(allText(doc), QString::fromUtf16(text)) << name;
    }
}

TEST(RtfDamage, TruncationAtEveryPosition) {
    const std::vector<Sample> all = samples();
    ASSERT_GE(all.size(), 5u);
    for (const Sample& s : all) {
        // Bytes after the last '}', such as a final newline, can be cut without losing the
        // document's closing brace.
        qsizetype lastBrace = s.data.lastIndexOf('}');
        ASSERT_GT(lastBrace, 0) << s.name.toStdString();
        // cut runs from 0 to the full size inclusive, so both the empty input and the whole file
        // are read.
        for (qsizetype cut = 0; cut <= s.data.size(); ++cut) {
            QTextDocument doc;
            const RtfReadResult r = readBounded(s.data.left(cut), doc, qPrintable(s.name));
            // Every cut before the final brace leaves a group open (or the header incomplete).
            EXPECT_EQ(r.ok, cut > lastBrace) << s.name.toStdString() << " cut at " << cut;
        }
    }
}

// Applies 1 to 8 random edits to its own copy of data, drawing each position afresh over the
// current size, which changes as bytes are inserted or removed. An empty array still takes inserts
// at position 0, while a bit flip is skipped and a removal changes nothing.
QByteArray mutate(QByteArray data, std::mt19937& rng) {
    // Tokens mix broken escapes, out-of-range numbers, table words and destinations, so edits
    // reach the reader's parsing of each.
    static const char* const kTokens[] = {
        "{", "}", "\\", "\\'", "\\'zz", "\\u-", "\\u-99999", "\\uc9999 ", "\\bin", "\\bin99999 ",
        "\\cell", "\\row", "\\trowd", "\\cellx99999", "\\intbl", "\\*", "\\fonttbl", "\\colortbl",
        "\\fs99999999999", "\\par", "\\f-5", "\\cf99", "\\pict", ";", "\\",
    };
    std::uniform_int_distribution<int> count(1, 8);
    std::uniform_int_distribution<int> kind(0, 4);
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        const qsizetype size = data.size();
        // Positions are drawn from 0 to size - 1; the size 0 case is handled first because that
        // range would be invalid.
        const qsizetype at = size == 0 ? 0 : std::uniform_int_distribution<qsizetype>(0, size - 1)(rng);
        switch (kind(rng)) {
            case 0:  // flip a bit
                // XORs one of the 8 bit masks into the byte; for example, bit 5 turns 'A' (0x41)
                // into 'a' (0x61).
                if (size > 0) data[at] = static_cast<char>(data[at] ^ (1 << (rng() % 8)));
                break;
            case 1:  // insert a random byte
                data.insert(at, static_cast<char>(rng() % 256));
                break;
            case 2:  // delete a run of bytes
                // Removes 1 to 16 bytes; a run that reaches past the end removes only up to the
                // end.
                data.remove(at, 1 + rng() % 16);
                break;
            case 3:  // insert an RTF token
                data.insert(at, kTokens[rng() % std::size(kTokens)]);
                break;
            case 4:  // duplicate a chunk
                // Copies up to 64 bytes starting at at and inserts them at the same place, so that
                // span appears twice in a row.
                data.insert(at, data.mid(at, 1 + rng() % 64));
                break;
        }
    }
    return data;
}

TEST(RtfDamage, RandomDamageToSamples) {
    // A fixed seed makes the same 3000 inputs on every run, so a failure can be reproduced.
    std::mt19937 rng(20240611u);
    const std::vector<Sample> all = samples();
    ASSERT_FALSE(all.empty());
    int damagedReported = 0;
    for (int i = 0; i < 3000; ++i) {
        // Cycles through the samples so each one receives about the same share of the mutations.
        const Sample& s = all[i % all.size()];
        const QByteArray data = mutate(s.data, rng);
        QTextDocument doc;
        if (!readBounded(data, doc, qPrintable(s.name)).ok) ++damagedReported;
    }
    // Braces, backslashes and truncation are among the mutations, so many results must be flagged.
    EXPECT_GT(damagedReported, 300);
}

// Each hostile text is built when its case runs: some are megabytes long.
struct HostileCase {
    const char* name;
    QByteArray (*make)();
    // Whether the read is expected to report the input as sound.
    bool ok;
    const char16_t* textStart;  // what the document's text begins with
};

// Builds a piece repeated times times, e.g. repeat("{", 3) gives "{{{".
QByteArray repeat(const QByteArray& piece, int times) { return piece.repeated(times); }

// Sums rows times columns over the tables that are direct children of the root frame; tables
// nested inside cells are not counted.
int tableCells(const QTextDocument& doc) {
    int cells = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) cells += t->rows() * t->columns();
    return cells;
}

// Finds the largest number of fragments in any one block, where a fragment is a run of text
// sharing one character format.
int mostFragmentsInABlock(const QTextDocument& doc) {
    int most = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        int n = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) ++n;
        most = std::max(most, n);
    }
    return most;
}

class RtfHostileTest : public ::testing::TestWithParam<HostileCase> {};

// The reader returns with the readable part, and what reaches the document stays within what a
// page may hold and still be laid out at once: characters, paragraphs, runs in a paragraph and
// table cells (a hang shows as the test run's timeout).
TEST_P(RtfHostileTest, ReturnsBounded) {
    const HostileCase& c = GetParam();
    QTextDocument doc;
    const RtfReadResult r = readBounded(c.make(), doc, c.name);
    EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
    const QString start = QString::fromUtf16(c.textStart);
    EXPECT_EQ(allText(doc).left(start.size()), start);
    // Each ceiling is a round limit plus headroom, so the test fails only when output clearly
    // exceeds what the reader is meant to allow.
    EXPECT_LE(doc.characterCount(), 200000 + 20000);
    EXPECT_LE(doc.blockCount(), 10000 + 2);
    EXPECT_LE(mostFragmentsInABlock(doc), 500);
    EXPECT_LE(tableCells(doc), 1000);
}

// Each case states what the text must begin with, so it checks only that the readable part comes
// first, not how much survives. Expected starts such as '|x|x' and '|a' begin with the empty block
// that a table at the very start leaves before it.
const HostileCase kHostileCases[] = {
    {"only_open_braces", [] { return QByteArray("{\\rtf1" + repeat("{", 200000)); }, false, u""},
    {"deep_then_text", [] { return QByteArray("{\\rtf1 " + repeat("{", 200000) + "x"); }, false, u"x"},
    {"deep_balanced", [] { return QByteArray("{\\rtf1 " + repeat("{", 100000) + "x" + repeat("}", 100000) + "}"); },
     false, u"x"},
    {"only_close_braces", [] { return QByteArray("{\\rtf1 x}" + repeat("}", 100000)); }, false, u"x"},
    {"many_paragraphs", [] { return QByteArray("{\\rtf1 " + repeat("\\par ", 50000) + "}"); }, true, u"|||"},
    {"many_unicode", [] { return QByteArray("{\\rtf1 " + repeat("\\u-99999?", 20000) + "}"); }, true, u"\uFFFD\uFFFD"},
    {"many_format_changes", [] { return QByteArray("{\\rtf1 " + repeat("\\b a\\b0 b", 20000) + "}"); }, true, u"abab"},
    {"widest_row_then_narrow_rows",
     [] {
         // One 64-cell row is followed by 2000 one-cell rows. If each short row were padded to the
         // widest row, the grid would reach 64 * 2001 = 128064 cells, far above the 1000-cell
         // ceiling checked above.
         return QByteArray("{\\rtf1\\trowd\\intbl " + repeat("x\\cell ", 64) + "\\row " + repeat("\\cell\\row", 2000) +
                           "}");
     },
     true, u"|x|x"},
    {"cellx_flood",
     [] { return QByteArray("{\\rtf1\\trowd" + repeat("\\cellx99999999999", 100000) + "\\intbl a\\cell\\row}"); }, true,
     u"|a"},
    {"tab_stop_flood", [] { return QByteArray("{\\rtf1\\pard" + repeat("\\tx720", 100000) + " a\\par}"); }, true, u"a"},
    {"font_flood", [] { return QByteArray("{\\rtf1{\\fonttbl" + repeat("\\f99999999 Arial;", 20000) + "}x}"); }, true,
     u"x"},
    {"colour_flood", [] { return QByteArray("{\\rtf1{\\colortbl" + repeat(";\\red999", 50000) + "}x}"); }, true, u"x"},
    {"uc_flood", [] { return QByteArray("{\\rtf1 " + repeat("{\\uc99999999\\u8364 }", 20000) + "}"); }, true,
     u"\u20AC\u20AC"},
    {"bin_flood", [] { return QByteArray("{\\rtf1 " + repeat("\\bin99999999999", 20000) + "}"); }, false, u""},
    {"lone_escapes", [] { return QByteArray("{\\rtf1 " + repeat("\\'", 50000) + repeat("\\'z", 50000) + "}"); }, true,
     u"zz"},
    {"ignorable_nesting",
     [] { return QByteArray("{\\rtf1{\\*" + repeat("{\\*\\x ", 500) + repeat("}", 500) + "}ok}"); }, true, u"ok"},
};

// Names each instance after its case, so output reads like
// Cases/RtfHostileTest.ReturnsBounded/uc_flood.
INSTANTIATE_TEST_SUITE_P(Cases, RtfHostileTest, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorv
