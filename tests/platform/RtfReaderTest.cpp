/*
 * Specifies ReadRtf and LoadRtfFile by example. Each group of parameterised cases passes a small
 * RTF string to ReadRtf and compares a rendering of the resulting QTextDocument with an expected
 * string. blockTexts, cellTexts and the two describe overloads turn block text, table grids,
 * character formats and paragraph formats into short strings, so each case fits on one row of
 * data. The groups cover text and escapes, character formatting, paragraph formatting, tables, the
 * result reported for damaged input, and file loading, where every failure must name the file and
 * say whether it was read at all.
 */
#include "platform/RtfReader.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <vector>

namespace zorv {
namespace {

// All block texts of the document in order (table cells included), joined by '|'.
QString blockTexts(const QTextDocument& doc) {
    QStringList texts;
    // Block iteration goes into table frames, so cell blocks appear in place; a table at the very
    // start leaves an empty block before it, as in '|x|y|z'.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) texts << b.text();
    return texts.join(QLatin1Char('|'));
}

// Returns the character format of the first character of the first match of needle.
// QTextCursor::charFormat reports the format of the character before the cursor, so the cursor is
// placed one past the match start.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& needle) {
    const QTextCursor found = doc.find(needle);
    EXPECT_FALSE(found.isNull()) << "text not found: " << needle.toStdString();
    // The const_cast is needed because a QTextCursor is built from a non-const document; this
    // cursor is only read from.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

// Returns the paragraph format of the block that holds the first match of needle.
QTextBlockFormat blockFormatOf(const QTextDocument& doc, const QString& needle) {
    const QTextCursor found = doc.find(needle);
    EXPECT_FALSE(found.isNull()) << "text not found: " << needle.toStdString();
    return found.block().blockFormat();
}

// Returns the first table among the root frame's direct children, or null when there is none.
QTextTable* firstTable(const QTextDocument& doc) {
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) return t;
    return nullptr;
}

// Renders a table as rows separated by ';', cells by '|', and a cell's paragraphs by '/'; for
// example, a 2 by 2 table gives 'a|b;c|d'.
QString cellTexts(QTextTable* t) {
    QStringList rows;
    for (int r = 0; r < t->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < t->columns(); ++c) {
            QStringList paras;
            const QTextTableCell cell = t->cellAt(r, c);
            QTextCursor cur = cell.firstCursorPosition();
            // Walks blocks from the cell's first position while they start at or before its last
            // position, so each block inside the cell is listed and none from the next cell.
            for (QTextBlock b = cur.block(); b.isValid() && b.position() <= cell.lastPosition(); b = b.next())
                paras << b.text();
            cells << paras.join(QLatin1Char('/'));
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

// QByteArray built from a C string stops at the first NUL byte, so cases that need NUL bytes use a
// QByteArray field instead.
RtfReadResult read(const char* rtf, QTextDocument& doc) { return ReadRtf(QByteArray(rtf), doc); }

// --- plain text, breaks and escapes ---------------------------------------------------------

struct TextCase {
    const char* name;
    const char* rtf;
    const char16_t* expected;  // block texts joined by '|'
};

class RtfTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfTextTest, ReadsText) {
    QTextDocument doc;
    const RtfReadResult r = read(GetParam().rtf, doc);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(blockTexts(doc), QString::fromUtf16(GetParam().expected));
}

const TextCase kTextCases[] = {
    {"plain", R"({\rtf1\ansi Hello world})", u"Hello world"},
    {"delimiting_space_eaten", R"({\rtf1 \b Bold\b0  text})", u"Bold text"},
    {"line_breaks_in_source_ignored", "{\\rtf1 one\r\ntwo\n}", u"onetwo"},
    {"par_makes_blocks", R"({\rtf1 a\par b\par c})", u"a|b|c"},
    {"trailing_par_adds_no_empty_block", R"({\rtf1 a\par b\par })", u"a|b"},
    {"empty_paragraphs_kept", R"({\rtf1 a\par\par b})", u"a||b"},
    {"backslash_newline_is_par", "{\\rtf1 a\\\nb}", u"a|b"},
    {"line_is_line_separator", R"({\rtf1 a\line b})", u"a\u2028b"},
    {"tab", R"({\rtf1 a\tab b})", u"a\tb"},
    {"literal_braces_backslash", R"({\rtf1 \{x\}\\})", u"{x}\\"},
    {"nbsp_soft_hyphen_nb_hyphen", R"({\rtf1 a\~b\-c\_d})", u"a\u00A0b\u00ADc\u2011d"},
    {"dashes_bullet_quotes",
     R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
    {"hex_cp1252_high", R"({\rtf1\ansi\ansicpg1252 \'80\'85\'93\'94\'96\'97\'9f})",
     u"\u20AC\u2026\u201C\u201D\u2013\u2014\u0178"},
    {"hex_cp1252_latin1", R"({\rtf1\ansi caf\'e9 \'b0C \'A0})", u"caf\u00E9 \u00B0C \u00A0"},
    {"hex_cp1252_undefined", R"({\rtf1 \'81\'8d})", u"\uFFFD\uFFFD"},
    {"default_code_page_is_1252", R"({\rtf1 \'80})", u"\u20AC"},
    {"ansicpg1251", R"({\rtf1\ansi\ansicpg1251 \'c0\'e1})", u"\u0410\u0431"},
    {"unicode_skips_one_fallback", R"({\rtf1 \u8212?x})", u"\u2014x"},
    {"unicode_skips_hex_fallback", R"({\rtf1 \u233\'e9x})", u"\u00E9x"},
    {"unicode_negative", R"({\rtf1 \u-3?x})", u"\uFFFDx"},
    {"unicode_negative_cjk", R"({\rtf1 \u-28602?})", u"\u9046"},
    {"uc0_skips_nothing", R"({\rtf1\uc0 \u8364 x})", u"\u20ACx"},
    {"uc2_skips_two", R"({\rtf1\uc2 \u8364 ab c})", u"\u20AC c"},
    {"uc_is_scoped_to_group", R"({\rtf1 {\uc2 \u8364 ab}\u8364 ab})", u"\u20AC\u20ACb"},
    {"skip_ends_at_group", R"({\rtf1{\uc3 \u8364 a}x})", u"\u20ACx"},
    {"surrogate_pair", R"({\rtf1 \u-10179?\u-8694?})", u"\U0001F60A"},
    {"lone_surrogate_replaced", R"({\rtf1 \u-10179?x})", u"\uFFFDx"},
    {"unicode_zero_dropped", R"({\rtf1 a\u0?b})", u"ab"},
    {"unknown_words_ignored", R"({\rtf1 \foo\bar12 \zzz-3 x})", u"x"},
    {"ignorable_destination_skipped", R"({\rtf1 {\*\generator Writer;}{\*\unknown text}x})", u"x"},
    {"header_destinations_skipped",
     R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}})"
     R"({\info{\title T}{\author A}}x})",
     u"x"},
    {"pict_with_bin_skipped", "{\\rtf1 a{\\pict\\bin4 }}{x}b}", u"ab"},
    {"header_footer_footnote_skipped",
     R"({\rtf1{\header head}{\footer foot}a{\footnote note}b})", u"ab"},
    {"field_result_shown",
     R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", u"link"},
    {"hidden_text_dropped", R"({\rtf1 a{\v hidden}b})", u"ab"},
    {"list_text_shown", R"({\rtf1 {\pntext\'b7\tab}Item})", u"\u00B7\tItem"},
    {"text_after_pard_plain", R"({\rtf1\pard\plain x\par})", u"x"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- character formatting ---------------------------------------------------------------------

enum class Attr { Bold, Italic, Underline, Strike, Points, Foreground, Background, Family, VAlign };

// Reduces one attribute to text: flags become '1' or '0', sizes use QString::number so 8.5 stays
// '8.5', and colours become '#rrggbb'. 'none' means the property is not set at all, which
// separates no colour from an explicit black.
QString describe(const QTextCharFormat& f, Attr a) {
    switch (a) {
        // Any weight at or above QFont::Bold counts as bold, so heavier weights pass too.
        case Attr::Bold: return f.fontWeight() >= QFont::Bold ? "1" : "0";
        case Attr::Italic: return f.fontItalic() ? "1" : "0";
        case Attr::Underline: return f.fontUnderline() ? "1" : "0";
        case Attr::Strike: return f.fontStrikeOut() ? "1" : "0";
        case Attr::Points: return QString::number(f.fontPointSize());
        case Attr::Foreground:
            return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : "none";
        case Attr::Background:
            return f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name() : "none";
        case Attr::Family: return f.fontFamilies().toStringList().join(",");
        case Attr::VAlign:
            return f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? "super"
                   : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? "sub"
                                                                              : "normal";
    }
    // Reached only for a value outside the enum, which an enum class can still hold.
    return {};
}

struct FormatCase {
    const char* name;
    const char* rtf;
    // The text whose first character's format is inspected.
    const char* needle;
    Attr attr;
    const char* expected;
};

class RtfCharFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RtfCharFormatTest, AppliesFormat) {
    const FormatCase& c = GetParam();
    QTextDocument doc;
    const RtfReadResult r = read(c.rtf, doc);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(describe(formatOf(doc, QString::fromUtf8(c.needle)), c.attr), QString::fromUtf8(c.expected));
}

// The colour table's first entry is empty, so \cf1 is red, \cf2 blue and \highlight3 yellow. Index
// 0, the empty entry, must leave no colour set, which the cases expect as 'none'.
constexpr const char* kColourDoc =
    R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;\red255\green255\blue0;})"
    R"(plain {\cf1 red} {\cf2\highlight3 bluehl} {\cf0 auto} {\cb2 bg} {\highlight0 nohl}})";
// \deff0 makes f0 the default font. f2 is declared without its own braces, f3's name sits among
// \panose and \falt groups that must not join the name, and \f9 has no table entry.
constexpr const char* kFontDoc =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 MS Sans Serif;}{\f1\froman Times New Roman;})"
    R"(\f2\fnil Arial;{\f3{\*\panose 0000}Courier New{\*\falt Courier};}})"
    R"(deflt {\f1 times} {\f2 arial} {\f3 courier} {\f9 missing} {\f1\plain reset}})";

// \fs counts half-points, so \fs17 gives 8.5 pt and \fs40 gives 20 pt. A size of 0 falls back to
// the default of 12 pt, and a huge one is clamped to 1638 pt.
const FormatCase kFormatCases[] = {
    {"bold_on", R"({\rtf1 a {\b bold} c})", "bold", Attr::Bold, "1"},
    {"bold_group_ends", R"({\rtf1 a {\b bold} c})", "c", Attr::Bold, "0"},
    {"bold_before", R"({\rtf1 a {\b bold} c})", "a", Attr::Bold, "0"},
    {"bold_zero_turns_off", R"({\rtf1 \b x\b0 y})", "y", Attr::Bold, "0"},
    {"italic", R"({\rtf1 \i x\i0 y})", "x", Attr::Italic, "1"},
    {"italic_off", R"({\rtf1 \i x\i0 y})", "y", Attr::Italic, "0"},
    {"underline", R"({\rtf1 \ul x\ulnone y})", "x", Attr::Underline, "1"},
    {"ulnone", R"({\rtf1 \ul x\ulnone y})", "y", Attr::Underline, "0"},
    {"ul0", R"({\rtf1 \ul x\ul0 y})", "y", Attr::Underline, "0"},
    {"double_underline", R"({\rtf1 \uldb x})", "x", Attr::Underline, "1"},
    {"strike", R"({\rtf1 \strike x\strike0 y})", "x", Attr::Strike, "1"},
    {"strike_off", R"({\rtf1 \strike x\strike0 y})", "y", Attr::Strike, "0"},
    {"plain_resets", R"({\rtf1 \b\i\ul\fs40 x\plain y})", "y", Attr::Bold, "0"},
    {"plain_resets_size", R"({\rtf1 \b\i\ul\fs40 x\plain y})", "y", Attr::Points, "12"},
    {"default_size_12pt", R"({\rtf1 x})", "x", Attr::Points, "12"},
    {"half_points", R"({\rtf1 \fs17 x})", "x", Attr::Points, "8.5"},
    {"size_scoped", R"({\rtf1 {\fs40 x}y})", "y", Attr::Points, "12"},
    {"huge_size_clamped", R"({\rtf1 \fs99999999999 x})", "x", Attr::Points, "1638"},
    {"zero_size_default", R"({\rtf1 \fs0 x})", "x", Attr::Points, "12"},
    {"colour_plain_none", kColourDoc, "plain", Attr::Foreground, "none"},
    {"colour_red", kColourDoc, "red", Attr::Foreground, "#ff0000"},
    {"colour_blue", kColourDoc, "bluehl", Attr::Foreground, "#0000ff"},
    {"highlight_yellow", kColourDoc, "bluehl", Attr::Background, "#ffff00"},
    {"cf0_auto", kColourDoc, "auto", Attr::Foreground, "none"},
    {"cb_background", kColourDoc, "bg", Attr::Background, "#0000ff"},
    {"highlight0_none", kColourDoc, "nohl", Attr::Background, "none"},
    {"colour_out_of_table", R"({\rtf1{\colortbl;\red1\green1\blue1;}{\cf7 x}})", "x", Attr::Foreground, "none"},
    {"deff_font", kFontDoc, "deflt", Attr::Family, "MS Sans Serif"},
    {"font_times", kFontDoc, "times", Attr::Family, "Times New Roman"},
    {"font_without_entry_group", kFontDoc, "arial", Attr::Family, "Arial"},
    {"font_name_skips_panose_falt", kFontDoc, "courier", Attr::Family, "Courier New"},
    {"font_missing_from_table", kFontDoc, "missing", Attr::Family, ""},
    {"plain_restores_default_font", kFontDoc, "reset", Attr::Family, "MS Sans Serif"},
    {"font_name_hex", R"({\rtf1{\fonttbl{\f0 Caf\'e9 Sans;}}\f0 x})", "x", Attr::Family, "Café Sans"},
    {"super", R"({\rtf1 m{\super 2}x})", "2", Attr::VAlign, "super"},
    {"sub", R"({\rtf1 K{\sub ow}})", "ow", Attr::VAlign, "sub"},
    {"nosupersub", R"({\rtf1 \sub a\nosupersub b})", "b", Attr::VAlign, "normal"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfCharFormatTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- paragraph formatting ---------------------------------------------------------------------

enum class PAttr { Align, Left, Right, Indent, Top, Bottom, Tabs };

// Reduces one paragraph attribute to text. Alignment is masked to its horizontal bits, so vertical
// flags do not change the result, and each tab stop becomes its position followed by a letter for
// its type.
QString describe(const QTextBlockFormat& f, PAttr a) {
    switch (a) {
        case PAttr::Align: {
            const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
            return h == Qt::AlignHCenter ? "centre" : h == Qt::AlignRight ? "right"
                   : h == Qt::AlignJustify ? "justify" : "left";
        }
        case PAttr::Left: return QString::number(f.leftMargin());
        case PAttr::Right: return QString::number(f.rightMargin());
        case PAttr::Indent: return QString::number(f.textIndent());
        case PAttr::Top: return QString::number(f.topMargin());
        case PAttr::Bottom: return QString::number(f.bottomMargin());
        case PAttr::Tabs: {
            QStringList tabs;
            for (const QTextOption::Tab& t : f.tabPositions())
                tabs << QString::number(t.position) + (t.type == QTextOption::RightTab ? "R"
                                                       : t.type == QTextOption::CenterTab ? "C"
                                                       : t.type == QTextOption::DelimiterTab ? "D" : "L");
            return tabs.join(",");
        }
    }
    return {};
}

struct ParaCase {
    const char* name;
    const char* rtf;
    const char* needle;
    PAttr attr;
    const char* expected;
};

class RtfParaFormatTest : public ::testing::TestWithParam<ParaCase> {};

TEST_P(RtfParaFormatTest, AppliesFormat) {
    const ParaCase& c = GetParam();
    QTextDocument doc;
    const RtfReadResult r = read(c.rtf, doc);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(describe(blockFormatOf(doc, QString::fromUtf8(c.needle)), c.attr), QString::fromUtf8(c.expected));
}

// In the last paragraph \qc comes before \pard, which resets it, so 'reset' is expected to be
// left-aligned.
constexpr const char* kAlignDoc =
    R"({\rtf1\pard\qc centre\par\pard\qr right\par\pard\qj just\par\pard left\par\qc\pard reset\par})";

// Distances are in twips and convert at 15 twips per pixel: \li720 gives 48, \ri1440 gives 96,
// \sb240 gives 16 and \sa120 gives 8. A first-line indent of -720 with no left indent would put
// text left of the page, so it is expected as 0. A tab type such as \tqr applies to the next \tx,
// so \tqr\tx2880 gives the right tab '192R'.
const ParaCase kParaCases[] = {
    {"centre", kAlignDoc, "centre", PAttr::Align, "centre"},
    {"right", kAlignDoc, "right", PAttr::Align, "right"},
    {"justify", kAlignDoc, "just", PAttr::Align, "justify"},
    {"default_left", kAlignDoc, "left", PAttr::Align, "left"},
    {"pard_resets", kAlignDoc, "reset", PAttr::Align, "left"},
    {"last_setting_before_par_wins", R"({\rtf1\pard x\qr\par})", "x", PAttr::Align, "right"},
    {"left_indent_twips_to_px", R"({\rtf1\pard\li720 x\par})", "x", PAttr::Left, "48"},
    {"right_indent", R"({\rtf1\pard\ri1440 x\par})", "x", PAttr::Right, "96"},
    {"first_line_indent", R"({\rtf1\pard\fi360 x\par})", "x", PAttr::Indent, "24"},
    {"hanging_indent", R"({\rtf1\pard\li720\fi-360 x\par})", "x", PAttr::Indent, "-24"},
    {"hanging_kept_on_page", R"({\rtf1\pard\fi-720 x\par})", "x", PAttr::Indent, "0"},
    {"space_before", R"({\rtf1\pard\sb240 x\par})", "x", PAttr::Top, "16"},
    {"space_after", R"({\rtf1\pard\sa120 x\par})", "x", PAttr::Bottom, "8"},
    {"negative_space_zero", R"({\rtf1\pard\sa-120 x\par})", "x", PAttr::Bottom, "0"},
    {"huge_indent_clamped", R"({\rtf1\pard\li999999999 x\par})", "x", PAttr::Left, "2112"},
    {"props_carry_to_next_par", R"({\rtf1\pard\li720 a\par b\par})", "b", PAttr::Left, "48"},
    {"tab_stops", R"({\rtf1\pard\tx720\tqr\tx2880\tqc\tx4320 a\tab b\par})", "a", PAttr::Tabs,
     "48L,192R,288C"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfParaFormatTest, ::testing::ValuesIn(kParaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- tables -------------------------------------------------------------------------------------

struct TableCase {
    const char* name;
    const char* rtf;
    int rows;
    int columns;
    // 'a|b;c|d' is a 2 by 2 table, and 'one/two' is one cell holding two paragraphs.
    const char* cells;  // rows by ';', cells by '|', paragraphs in a cell by '/'
    const char* all;    // every block of the document joined by '|'
};

class RtfTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(RtfTableTest, BuildsTable) {
    const TableCase& c = GetParam();
    QTextDocument doc;
    const RtfReadResult r = read(c.rtf, doc);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    QTextTable* t = firstTable(doc);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), c.rows);
    EXPECT_EQ(t->columns(), c.columns);
    EXPECT_EQ(cellTexts(t), QString::fromUtf8(c.cells));
    EXPECT_EQ(blockTexts(doc), QString::fromUtf8(c.all));
}

// In ragged_rows_padded, the one-cell second row is padded to three columns, giving 'd||'.
// column_limit has 66 cells in a row, but the table stops at 64 columns, and cells 65 and 66
// become further paragraphs of the 64th cell ('64/65/66'). In word_repeats_row_definition, a
// \trowd repeated in a group just before \row does not start a second row.
const TableCase kTableCases[] = {
    {"two_by_two",
     R"({\rtf1 before\par\trowd\trgaph108\cellx1440\cellx2880\pard\intbl a\cell b\cell\row)"
     R"(\trowd\cellx1440\cellx2880\pard\intbl c\cell d\cell\row\pard after\par})",
     2, 2, "a|b;c|d", "before|a|b|c|d|after"},
    {"word_repeats_row_definition",
     R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl\plain x\cell y\cell)"
     R"({\trowd\cellx1000\cellx2000\row}\pard z\par})",
     1, 2, "x|y", "|x|y|z"},
    {"paragraphs_in_cell",
     R"({\rtf1\trowd\cellx2000\pard\intbl one\par two\cell\row\pard end\par})",
     1, 1, "one/two", "|one|two|end"},
    {"ragged_rows_padded",
     R"({\rtf1\trowd\cellx1\cellx2\cellx3\intbl a\cell b\cell c\cell\row)"
     R"(\trowd\cellx1\intbl d\cell\row\pard e\par})",
     2, 3, "a|b|c;d||", "|a|b|c|d|||e"},
    {"table_at_end_without_row",
     R"({\rtf1 x\par\trowd\cellx1000\pard\intbl only\cell})", 1, 1, "only", "x|only|"},
    {"unterminated_cell_closed_by_row",
     R"({\rtf1\trowd\cellx1000\cellx2000\intbl a\cell b\row\pard z\par})", 1, 2, "a|b", "|a|b|z"},
    {"empty_row_ignored",
     R"({\rtf1\trowd\cellx1000\row\trowd\cellx1000\intbl a\cell\row\pard z\par})", 1, 1, "a",
     "|a|z"},
    {"column_limit",
     "{\\rtf1\\trowd\\intbl "
     "1\\cell 2\\cell 3\\cell 4\\cell 5\\cell 6\\cell 7\\cell 8\\cell 9\\cell 10\\cell "
     "11\\cell 12\\cell 13\\cell 14\\cell 15\\cell 16\\cell 17\\cell 18\\cell 19\\cell 20\\cell "
     "21\\cell 22\\cell 23\\cell 24\\cell 25\\cell 26\\cell 27\\cell 28\\cell 29\\cell 30\\cell "
     "31\\cell 32\\cell 33\\cell 34\\cell 35\\cell 36\\cell 37\\cell 38\\cell 39\\cell 40\\cell "
     "41\\cell 42\\cell 43\\cell 44\\cell 45\\cell 46\\cell 47\\cell 48\\cell 49\\cell 50\\cell "
     "51\\cell 52\\cell 53\\cell 54\\cell 55\\cell 56\\cell 57\\cell 58\\cell 59\\cell 60\\cell "
     "61\\cell 62\\cell 63\\cell 64\\cell 65\\cell 66\\cell\\row}",
     1, 64,
     "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30|31|32|"
     "33|34|35|36|37|38|39|40|41|42|43|44|45|46|47|48|49|50|51|52|53|54|55|56|57|58|59|60|61|62|"
     "63|64/65/66",
     "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30|31|32|"
     "33|34|35|36|37|38|39|40|41|42|43|44|45|46|47|48|49|50|51|52|53|54|55|56|57|58|59|60|61|62|"
     "63|64|65|66|"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfTableTest, ::testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// \cellx values are right edges in twips: 1500 gives 100 px, 4500 - 1500 = 3000 gives 200 px, and
// the repeated 4500 gives a zero-width column left variable. \trgaph75 gives 75 / 15 = 5 px
// padding, \clbrdrt\brdrs gives a 1 px border, and \trqc centres the table.
TEST(RtfTable, ColumnWidthsBordersAndCellFormatting) {
    QTextDocument doc;
    const RtfReadResult r = read(
        R"({\rtf1\trowd\trgaph75\trleft0\trqc\clbrdrt\brdrs\cellx1500\cellx4500\cellx4500)"
        R"(\pard\intbl\qc{\b head}\cell mid\cell last\cell\row\pard\par})",
        doc);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QTextTable* t = firstTable(doc);
    ASSERT_NE(t, nullptr);
    const QTextTableFormat tf = t->format();
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_EQ(widths[0].type(), QTextLength::FixedLength);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100.0);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 200.0);
    EXPECT_EQ(widths[2].type(), QTextLength::VariableLength);  // zero width: left to the layout
    EXPECT_DOUBLE_EQ(tf.cellPadding(), 5.0);
    EXPECT_DOUBLE_EQ(tf.border(), 1.0);
    EXPECT_EQ(tf.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(describe(formatOf(doc, "head"), Attr::Bold), "1");
    EXPECT_EQ(describe(formatOf(doc, "mid"), Attr::Bold), "0");
    EXPECT_EQ(describe(blockFormatOf(doc, "head"), PAttr::Align), "centre");
}

TEST(RtfTable, NoBorderWordsGiveBorderlessTable) {
    QTextDocument doc;
    // The result is ignored; only the table's border is checked.
    read(R"({\rtf1\trowd\cellx1000\intbl a\cell\row})", doc);
    QTextTable* t = firstTable(doc);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->format().border(), 0.0);
}

TEST(RtfTable, TwoTablesSeparatedByParagraph) {
    QTextDocument doc;
    read(R"({\rtf1\trowd\cellx1000\intbl a\cell\row\pard mid\par\trowd\cellx1000\intbl b\cell\row})", doc);
    int tables = 0;
    for (QTextFrame* f : doc.rootFrame()->childFrames()) tables += qobject_cast<QTextTable*>(f) ? 1 : 0;
    EXPECT_EQ(tables, 2);
    // The leading empty block comes before the first table, and the trailing empty block follows
    // the second, which ends the document.
    EXPECT_EQ(blockTexts(doc), "|a|mid|b|");
}

// --- results and damage -------------------------------------------------------------------------

struct ResultCase {
    const char* name;
    QByteArray rtf;
    bool ok;
    const char* errorContains;
    // Expected document text after reading, whether or not the input was sound.
    const char16_t* text;  // block texts joined by '|'
};

class RtfResultTest : public ::testing::TestWithParam<ResultCase> {};

// The document is filled beforehand, so the text check proves that on failure it holds what was
// read rather than the old content.
TEST_P(RtfResultTest, ReportsAndKeepsWhatWasRead) {
    const ResultCase& c = GetParam();
    QTextDocument doc;
    doc.setPlainText("previous content");
    const RtfReadResult r = ReadRtf(c.rtf, doc);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.errorContains))) << r.error.toStdString();
    EXPECT_EQ(r.ok, r.error.isEmpty());
    EXPECT_EQ(blockTexts(doc), QString::fromUtf16(c.text));
}

// Wraps inner in depth pairs of braces between 'a' and 'b'; for example, depth 2 gives '{\rtf1
// a{{deep}}b}'.
QByteArray deepNesting(int depth, const char* inner) {
    return "{\\rtf1 a" + QByteArray(depth, '{') + inner + QByteArray(depth, '}') + "b}";
}

// Lengths are given where the bytes contain NUL: 9 bytes of document plus CR, LF, space and NUL
// make 13. Depth 5000 must be rejected and 900 accepted, so the depth limit lies between them.
// Text after the final brace and an extra '}' are reported as unbalanced, yet that text still
// reaches the document.
const ResultCase kResultCases[] = {
    {"well_formed", "{\\rtf1 x}", true, "", u"x"},
    {"leading_whitespace_and_bom", "\xEF\xBB\xBF \r\n{\\rtf1 x}", true, "", u"x"},
    {"trailing_whitespace_and_nul", QByteArray("{\\rtf1 x}\r\n \0", 13), true, "", u"x"},
    {"not_rtf", "Hello, plain text", false, "not an RTF", u""},
    {"empty", "", false, "not an RTF", u""},
    {"html", "<html><body>x</body></html>", false, "not an RTF", u""},
    {"truncated", "{\\rtf1 {\\b bold} and mo", false, "truncated", u"bold and mo"},
    {"truncated_in_table", "{\\rtf1\\trowd\\cellx100\\intbl a\\cell b", false, "truncated", u"|a|b|"},
    {"extra_closing_brace", "{\\rtf1 a}} b}", false, "unbalanced", u"a b"},
    {"text_after_end", "{\\rtf1 a} b", false, "unbalanced", u"ab"},
    {"nested_too_deep", deepNesting(5000, "deep"), false, "nested too deeply", u"adeepb"},
    {"deep_but_allowed", deepNesting(900, "deep"), true, "", u"adeepb"},
    {"lone_backslash_at_end", "{\\rtf1 a\\", false, "truncated", u"a"},
    {"lone_quote_escape", "{\\rtf1 a\\'}", true, "", u"a"},
    {"bad_hex_escape", "{\\rtf1 a\\'zzb}", true, "", u"azzb"},
    {"one_hex_digit", "{\\rtf1 a\\'4}", true, "", u"a"},
    {"unicode_out_of_range", "{\\rtf1 \\u-99999?x}", true, "", u"\uFFFDx"},
    {"unicode_huge", "{\\rtf1 \\u99999999999?x}", true, "", u"\uFFFDx"},
    {"huge_uc_bounded", "{\\rtf1 {\\uc99999999999\\u8364 abc}d}", true, "", u"\u20ACd"},
    {"bin_longer_than_data", "{\\rtf1 a\\bin999999999 xyz}", false, "truncated", u"a"},
    {"negative_bin", "{\\rtf1 a\\bin-5 b}", true, "", u"ab"},
    {"long_control_word", "{\\rtf1 \\" + QByteArray(100000, 'b') + " x}", true, "", u"x"},
    {"long_parameter", "{\\rtf1 \\fs" + QByteArray(100000, '9') + " x}", true, "", u"x"},
    {"control_chars_in_text", QByteArray("{\\rtf1 a\0\x01\x1f\x7f b\\'01c}", 20), true, "", u"a bc"},
    {"frame_marks_replaced", "{\\rtf1 a\\u-560?\\u65532?\\u8233?b}", true, "",
     u"a\uFFFD\uFFFD\u2028b"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfResultTest, ::testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading must leave undo enabled as the caller set it, but record no undoable step, so the loaded
// page cannot be undone back to the old text.
TEST(RtfReader, ReplacesPreviousContentAndKeepsUndoSetting) {
    QTextDocument doc;
    doc.setPlainText("old\nlines");
    ASSERT_TRUE(doc.isUndoRedoEnabled());
    ReadRtf("{\\rtf1 new}", doc);
    EXPECT_EQ(blockTexts(doc), "new");
    EXPECT_TRUE(doc.isUndoRedoEnabled());
    EXPECT_FALSE(doc.isUndoAvailable());
}

// --- files --------------------------------------------------------------------------------------

TEST(RtfFile, LoadsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Page.rtf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Help \\b text\\par}");
    f.close();
    QTextDocument doc;
    const RtfReadResult r = LoadRtfFile(path, doc);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(blockTexts(doc), "Help text");
    // \fs20 is 20 half-points, giving 10 pt.
    EXPECT_EQ(describe(formatOf(doc, "text"), Attr::Points), "10");
}

TEST(RtfFile, FailuresNameTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString damaged = dir.filePath("Damaged.rtf");
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 cut");
    f.close();

    struct Case {
        QString path;
        const char* text;
        bool unread;
    };
    // A missing file and a folder are never read, so unread is set and the document is emptied.
    // The damaged file is read as far as it goes, so its text 'cut' remains and unread stays
    // false.
    const std::vector<Case> cases = {
        {dir.filePath("Missing.rtf"), "", true},
        {dir.path(), "", true},  // a folder, not a file
        {damaged, "cut", false},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        doc.setPlainText("previous");
        const RtfReadResult r = LoadRtfFile(c.path, doc);
        EXPECT_FALSE(r.ok) << c.path.toStdString();
        EXPECT_EQ(r.unread, c.unread) << c.path.toStdString();
        // Every failure message must contain the file's name, whatever the cause.
        EXPECT_TRUE(r.error.contains(QFileInfo(c.path).fileName())) << r.error.toStdString();
        EXPECT_EQ(blockTexts(doc), c.text);
    }
}

// A file that cannot be read is told with the reason worded as every other file failure is:
// missing, or a read that fails (the memory file of this process reads as an I/O error at its
// start).
TEST(RtfFile, AFileThatCannotBeReadIsToldWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.filePath("Missing.rtf"), "no such file or directory"},
        {QStringLiteral("/proc/self/mem"), "the disk reported an error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QTextDocument doc;
        doc.setPlainText("previous");
        const RtfReadResult r = LoadRtfFile(c.path, doc);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.unread);
        // The message has the exact form cannot read "path": reason, with the full path in quotes.
        EXPECT_EQ(r.error, QStringLiteral("cannot read \"%1\": %2").arg(c.path, QLatin1String(c.reason)));
        // A file that could not be read leaves the document empty rather than holding the previous
        // text.
        EXPECT_TRUE(doc.isEmpty());
    }
}

}  // namespace
}  // namespace zorv
