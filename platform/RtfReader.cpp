/*
 * Reads an RTF byte stream into a QTextDocument in two passes. Parser::run walks the bytes with a
 * stack of GroupState, one per open brace group. Control words go through word, bodyWord and
 * symbol, and text bytes gather in pending_ until flush decodes them with the built-in
 * Windows-1252 table or a QStringDecoder for the declared code page. Decoded text becomes runs of
 * a Para, and paragraphs become cells, rows and tables in blocks_; limits set full_ and stop
 * reading. render then builds the document from blocks_ in one edit block, and readRtf, ReadRtf
 * and LoadRtfFile wrap the two passes and report the first damage and whether the result was cut.
 */
#include "platform/RtfReader.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTextTable>
#include <QTextTableFormat>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/SystemError.h"
#include "platform/WholeFile.h"

namespace zorv {
namespace {

// Limits that keep damaged or hostile input from exhausting the stack, the heap or the clock.
constexpr int kMaxGroupDepth = 1000;
constexpr int kMaxUnicodeSkip = 255;
// Both the \cellx entries of one row definition and the cells of one row stop here; further cells
// join the row's last cell.
constexpr int kMaxColumns = 64;
// Further \tx stops of a paragraph are ignored.
constexpr int kMaxTabStops = 64;
// At this many entries, new font numbers are dropped, but entries already present can still be
// renamed.
constexpr int kMaxFonts = 4096;
// Colour table entries beyond this are dropped; \cf and \cb indexes are clamped to it, so an index
// at the cap finds no entry.
constexpr int kMaxColours = 4096;
constexpr int kMaxFontNameLength = 256;
// A longer control word is read with its parameter but looked up as an empty name, which is
// Unknown.
constexpr int kMaxWordLength = 32;
// Twips parameters of paragraph and row words are clamped to plus or minus this.
constexpr int kMaxTwips = 31680;  // 22 inches, the widest page a word processor offers
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;  // 1638 points
// A missing or non-positive \fs gives 24 half points, which is 12 points.
constexpr int kDefaultHalfPoints = 24;
// For example, 720 twips (half an inch) give 48 pixels.
constexpr double kTwipsPerPixel = 15.0;  // 1440 twips per inch at 96 pixels per inch
constexpr char16_t kReplacement = 0xFFFD;

// Limits on what reaches the document, so that any page is laid out at once. Laying out a
// paragraph takes time that grows with the square of its formatting changes and of its longest
// unbroken word; the whole document, time that grows with its characters, paragraphs and table
// cells. The pages shipped with the program stay far below every limit.
constexpr qsizetype kMaxParagraphChars = 20000;  // then the paragraph goes on in a new one
constexpr size_t kMaxParagraphRuns = 500;        // likewise
constexpr int kMaxUnbrokenChars = 1000;          // then an invisible break opportunity
constexpr qsizetype kMaxPageChars = 200000;      // then the document ends (cut)
constexpr int kMaxPageParagraphs = 10000;        // likewise
constexpr int kMaxPageRuns = 10000;              // likewise
constexpr size_t kMaxPageCells = 1000;           // likewise; every cell of a table's grid counts
constexpr char16_t kZeroWidthSpace = 0x200B;

// Like std::clamp, it needs lo no greater than hi; every caller passes constant bounds in that
// order.
int clampInt(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// For example, 1440 twips give 96 pixels.
double twipsToPixels(int twips) { return twips / kTwipsPerPixel; }

// Windows-1252 for the bytes 0x80..0x9F; the rest of the code page is ISO 8859-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

// Bytes outside 0x80..0x9F map to the code point of the same value, for example 0xE9 to U+00E9;
// the table is indexed from 0x80.
char16_t decodeCp1252(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kCp1252High[b - 0x80];
    return char16_t(b);
}

// Removes what a QTextDocument must not receive as text: control characters (tab excepted),
// paragraph separators, the characters it uses to mark frames and objects, and unpaired
// surrogates.
QString sanitize(const QString& s) {
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        // A well-formed pair is copied whole and the loop steps past its low half; a high
        // surrogate with no low one after it becomes U+FFFD.
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
                out += s[i];
                out += s[i + 1];
                ++i;
            } else {
                out += QChar(kReplacement);
            }
            continue;
        }
        if (QChar::isLowSurrogate(u)) {
            out += QChar(kReplacement);
            continue;
        }
        // C0 controls other than tab, and DEL, are dropped rather than replaced.
        if ((u < 0x20 && u != u'\t') || u == 0x7F) continue;
        // A paragraph separator would split the block, so it becomes a line break inside the
        // paragraph.
        if (u == 0x2029) {
            out += QChar(QChar::LineSeparator);
            continue;
        }
        // Noncharacters and U+FFFC, the object replacement character, become U+FFFD.
        if ((u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF) {
            out += QChar(kReplacement);
            continue;
        }
        out += QChar(u);
    }
    return out;
}

// Where the current group's text and control words go: Skip discards everything until the group
// closes.
enum class Dest { Body, FontTable, ColourTable, Skip };

// The character format in force in a group; runs are merged only when two of these compare equal.
// colour and background index colours_.
struct CharProps {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0;  // 1 superscript, -1 subscript
    int font = -1;     // -1: the document's default font
    int halfPoints = kDefaultHalfPoints;
    int colour = 0;
    int background = 0;
    bool operator==(const CharProps&) const = default;
};

// A tab stop position in twips, clamped to be non-negative, with the alignment set by the \tq word
// before it.
struct TabStop {
    int twips;
    QTextOption::TabType type;
};

// Paragraph format in twips; indents may be negative, spacing is kept non-negative. inTable sends
// the paragraph to the current table cell.
struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    bool inTable = false;
    std::vector<TabStop> tabs;
};

// Copied on every opening brace, so a group starts with its parent's state and its own changes
// vanish when it closes.
struct GroupState {
    Dest dest = Dest::Body;
    CharProps chr;
    ParaProps para;
    int unicodeSkip = 1;
};

// A stretch of paragraph text in one character format.
struct Run {
    CharProps props;
    QString text;
};

// mark is the character format in force when the paragraph ended; it becomes the block's character
// format.
struct Para {
    ParaProps props;
    CharProps mark;
    std::vector<Run> runs;
};

struct Cell {
    std::vector<Para> paras;
};

// cellx holds the right edges of the cells in twips, in order; left offsets the row and gap sets
// the cell padding. borders is set by any border word.
struct RowDef {
    std::vector<int> cellx;
    int left = 0;
    int gap = 0;
    Qt::Alignment align = Qt::AlignLeft;
    bool borders = false;
};

// def is a copy of the row definition in force when the row was closed.
struct Row {
    std::vector<Cell> cells;
    RowDef def;
};

// A run of consecutive rows that ends at the first non-table paragraph or at the end of the
// document.
struct Table {
    std::vector<Row> rows;
};

using Block = std::variant<Para, Table>;

// The control words the parser acts on; every other word is Unknown and ignored.
enum class Kw {
    Unknown,
    // document header
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin,
    // destinations
    FontTable, ColourTable, SkipDest,
    // characters and breaks
    Par, Line, Tab, EmDash, EnDash, EmSpace, EnSpace, QmSpace, Bullet, LQuote, RQuote,
    LDblQuote, RDblQuote, Zwj, Zwnj, Cell, NestCell, Row,
    // character formatting
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Font, FontSize, Colour, Background,
    Highlight, Super, Sub, NoSuperSub, Hidden,
    // paragraph formatting
    Pard, AlignLeft, AlignCentre, AlignRight, AlignJustify, LeftIndent, RightIndent, FirstIndent,
    SpaceBefore, SpaceAfter, InTable, Itap, TabPos, TabRight, TabCentre, TabDecimal,
    // table rows
    Trowd, Cellx, TrLeft, TrGap, TrAlignLeft, TrAlignCentre, TrAlignRight, Border,
    // colour table
    Red, Green, Blue,
};

// Built on first use and kept for the life of the program. Several words share one meaning: \sect
// and \page end a paragraph like \par, and \lin and \rin act like \li and \ri.
const std::unordered_map<std::string_view, Kw>& keywords() {
    static const std::unordered_map<std::string_view, Kw> table = [] {
        std::unordered_map<std::string_view, Kw> t = {
            {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca},
            {"ansicpg", Kw::AnsiCpg}, {"deff", Kw::Deff}, {"uc", Kw::Uc}, {"u", Kw::U},
            {"bin", Kw::Bin},
            {"fonttbl", Kw::FontTable}, {"colortbl", Kw::ColourTable},
            {"par", Kw::Par}, {"sect", Kw::Par}, {"page", Kw::Par}, {"line", Kw::Line},
            {"tab", Kw::Tab}, {"emdash", Kw::EmDash}, {"endash", Kw::EnDash},
            {"emspace", Kw::EmSpace}, {"enspace", Kw::EnSpace}, {"qmspace", Kw::QmSpace},
            {"bullet", Kw::Bullet}, {"lquote", Kw::LQuote}, {"rquote", Kw::RQuote},
            {"ldblquote", Kw::LDblQuote}, {"rdblquote", Kw::RDblQuote}, {"zwj", Kw::Zwj},
            {"zwnj", Kw::Zwnj}, {"cell", Kw::Cell}, {"nestcell", Kw::NestCell}, {"row", Kw::Row},
            {"plain", Kw::Plain}, {"b", Kw::Bold}, {"i", Kw::Italic}, {"ulnone", Kw::UnderlineNone},
            {"strike", Kw::Strike}, {"striked", Kw::Strike}, {"f", Kw::Font}, {"fs", Kw::FontSize},
            {"cf", Kw::Colour}, {"cb", Kw::Background}, {"chcbpat", Kw::Background},
            {"highlight", Kw::Highlight}, {"super", Kw::Super}, {"sub", Kw::Sub},
            {"nosupersub", Kw::NoSuperSub}, {"v", Kw::Hidden},
            {"pard", Kw::Pard}, {"ql", Kw::AlignLeft}, {"qc", Kw::AlignCentre},
            {"qr", Kw::AlignRight}, {"qj", Kw::AlignJustify}, {"li", Kw::LeftIndent},
            {"lin", Kw::LeftIndent}, {"ri", Kw::RightIndent}, {"rin", Kw::RightIndent},
            {"fi", Kw::FirstIndent}, {"sb", Kw::SpaceBefore}, {"sa", Kw::SpaceAfter},
            {"intbl", Kw::InTable}, {"itap", Kw::Itap}, {"tx", Kw::TabPos}, {"tqr", Kw::TabRight},
            {"tqc", Kw::TabCentre}, {"tqdec", Kw::TabDecimal},
            {"trowd", Kw::Trowd}, {"cellx", Kw::Cellx}, {"trleft", Kw::TrLeft},
            {"trgaph", Kw::TrGap}, {"trql", Kw::TrAlignLeft}, {"trqc", Kw::TrAlignCentre},
            {"trqr", Kw::TrAlignRight},
            {"red", Kw::Red}, {"green", Kw::Green}, {"blue", Kw::Blue},
        };
        // Every underline style shows as a plain underline.
        for (std::string_view w : {"ul", "uld", "uldb", "uldash", "uldashd", "uldashdd", "ulhwave",
                                   "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd",
                                   "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(w, Kw::Underline);
        // Any of these turns borders on for the whole row definition; border styles and widths are
        // not read.
        for (std::string_view w : {"trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh",
                                   "trbrdrv", "clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"})
            t.emplace(w, Kw::Border);
        // Destinations whose content is not body text.
        for (std::string_view w :
             {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
              "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "generator",
              "listtable", "listoverridetable", "rsidtbl", "revtbl", "filetbl", "xmlnstbl",
              "themedata", "colorschememapping", "datastore", "latentstyles", "pgdsctbl",
              "mmathPr", "fldinst", "xe", "tc", "txe", "bkmkstart", "bkmkend", "nonshppict",
              "shp", "shpinst", "shppict", "do", "private", "pn", "pntxta", "pntxtb",
              "nonesttables", "nesttableprops", "userprops", "docvar", "wgrffmtfilter", "pgptbl",
              "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "template",
              "operator", "author", "title", "subject", "keywords", "comment", "doccomm",
              "hlinkbase", "atnid", "atnauthor", "atrfstart", "atrfend", "atndate", "atnref",
              "atnicn", "blipuid", "passwordhash", "protusertbl", "fchars", "lchars",
              "ud", "falt", "panose", "fontemb", "fontfile", "objdata", "result"})
            t.emplace(w, Kw::SkipDest);
        return t;
    }();
    return table;
}

// Names that were too long reach here empty and come back as Unknown.
Kw lookup(std::string_view name) {
    if (name.empty()) return Kw::Unknown;
    const auto& t = keywords();
    const auto it = t.find(name);
    return it == t.end() ? Kw::Unknown : it->second;
}

// A byte that stands for itself in body text.
bool isPlainText(unsigned char c) { return c >= 0x20 && c != '{' && c != '}' && c != '\\'; }
// Only ASCII letters make up a control word's name.
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Returns -1 for a byte that is not a hex digit, which ends a \' escape early.
int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the bytes once, from the opening brace of the document, into blocks_; render can then be
// called to fill a document from them.
class Parser {
public:
    // complete is false when data is only the first part of a longer document.
    Parser(const QByteArray& data, bool complete) : data_(data), n_(data.size()), complete_(complete) {}

    // Reads from pos (the opening brace of the document) to the end of the data, or until the
    // document holds the most it may.
    void run(qsizetype pos);
    // run must have been called first; blocks_ is not changed.
    void render(QTextDocument& doc) const;
    const QString& error() const { return error_; }
    // The document holds only the first part of the input.
    bool cut() const { return full_ || !complete_; }

private:
    // Does no bounds check; every caller checks the index against n_ first.
    unsigned char at(qsizetype i) const { return static_cast<unsigned char>(data_[i]); }
    // The stack is never empty once run has pushed the root state, because closeGroup never pops
    // the last entry.
    GroupState& state() { return stack_.back(); }

    // Only the first damage is reported; later ones are ignored.
    void damage(const QString& message) {
        if (error_.isEmpty()) error_ = message;
    }
    // Records damage once when anything other than padding follows the closing brace of the
    // document.
    void noteContent();
    void openGroup();
    void closeGroup();
    void readControl();
    void word(std::string_view name, bool hasParam, int param);
    void bodyWord(Kw kw, bool hasParam, int param);
    void symbol(unsigned char c);
    void textByte(unsigned char c);
    void hexByte(unsigned char c);
    // Gathers bytes of body text for decoding.
    void pendBodyBytes(const char* bytes, qsizetype length);
    void flush();
    void appendText(const QString& s);
    void appendChar(char16_t u) { appendText(QString(QChar(u))); }
    // Adds text to the paragraph's last run, or to a new run in the current character format.
    void appendRunText(const QString& text, const CharProps& props);
    // text with a zero width space wherever a word has run on too long without a break.
    QString withBreakOpportunities(QStringView text);
    // Counts a finished paragraph against the document's limit; false when there is no room.
    bool takeParagraph();
    void setCodePage(int cp);
    void finishFont();
    void finishColour();
    void endParagraph();
    void endCell();
    // The current cell joins the row (beyond the column limit, the row's last cell).
    void appendCell();
    // The current row, if it has cells, joins the table.
    void appendRow();
    void closeRow();
    void flushTable();
    void finish();

    QTextCharFormat charFormat(const CharProps& c) const;
    static QTextBlockFormat blockFormat(const ParaProps& p);
    void renderParagraph(QTextCursor& cursor, const Para& para, bool reuseBlock) const;
    void renderTable(QTextCursor& cursor, const Table& table) const;

    // A reference: the data must outlive the parser, as it does inside readRtf.
    const QByteArray& data_;
    const qsizetype n_;
    const bool complete_;
    qsizetype pos_ = 0;
    std::vector<GroupState> stack_;
    // Groups opened beyond the depth limit; they push no state, so their formatting changes land
    // in the deepest real group.
    int overflowDepth_ = 0;
    int skipChars_ = 0;
    // Set when the stack returns to the root state, that is, when the document's own group has
    // closed.
    bool afterRoot_ = false;
    QString error_;

    // Undecoded bytes of body text or of a font name; they are decoded together at the next flush.
    QByteArray pending_;
    // Empty means the built-in Windows-1252 table.
    std::optional<QStringDecoder> decoder_;

    int defaultFont_ = 0;
    std::map<int, QString> fonts_;
    // The number given by \f for the font entry being read, or -1 before any.
    int fontEntry_ = -1;
    QString fontName_;

    // Entries in the order their semicolons came; an entry with no components is an invalid
    // QColor, which means the automatic colour.
    std::vector<QColor> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourSet_ = false;

    // The alignment for the next \tx; it goes back to left after each stop and at \pard.
    QTextOption::TabType nextTabType_ = QTextOption::LeftTab;

    Para para_;
    Cell cell_;
    Row row_;
    // Set by \trowd and the row words; \row does not reset it, so later rows reuse it until the
    // next \trowd.
    RowDef rowDef_;
    Table table_;
    // The finished paragraphs and tables, in document order, for render.
    std::vector<Block> blocks_;

    // What the document holds so far, against its limits.
    bool full_ = false;  // something did not fit; reading has stopped
    qsizetype paraChars_ = 0;
    int unbroken_ = 0;  // characters since the last break opportunity in the paragraph
    qsizetype pageChars_ = 0;
    int pageParagraphs_ = 0;
    int pageRuns_ = 0;
    size_t pageCells_ = 0;     // grid cells of the tables finished
    size_t tableColumns_ = 0;  // columns of the table being read
};

// The root state pushed here stays below the document's own group, so the document's opening brace
// pushes a second entry and its closing brace returns to the root.
void Parser::run(qsizetype pos) {
    pos_ = pos;
    stack_.push_back(GroupState{});
    while (pos_ < n_ && !full_) {
        const unsigned char c = at(pos_++);
        switch (c) {
            case '{':
                noteContent();
                openGroup();
                break;
            case '}':
                noteContent();
                closeGroup();
                break;
            case '\\':
                noteContent();
                readControl();
                break;
            // Bare line ends are not text in RTF.
            case '\r':
            case '\n':
                break;
            default:
                // NUL, space and tab after the document's end are padding and ignored; anything
                // else is damage.
                if (afterRoot_ && (c == 0 || c == ' ' || c == '\t')) break;
                noteContent();
                // The fast path runs only in body text with no fallback characters to skip; it
                // stops at a brace, a backslash or any control byte, and the next pass through the
                // loop handles that byte.
                if (c >= 0x20 && skipChars_ == 0 && state().dest == Dest::Body) {
                    // A stretch of plain body text at once.
                    const qsizetype start = pos_ - 1;
                    while (pos_ < n_ && isPlainText(at(pos_))) ++pos_;
                    pendBodyBytes(data_.constData() + start, pos_ - start);
                } else {
                    // Control bytes, skipped fallback text and bytes of the font and colour tables
                    // are handled one at a time.
                    textByte(c);
                }
                break;
        }
    }
    // finish runs whether the loop ended at the end of the data or because the page was full.
    finish();
}

void Parser::noteContent() {
    if (!afterRoot_) return;
    afterRoot_ = false;
    // afterRoot_ is cleared, so only the first such content is reported.
    damage(QStringLiteral("unbalanced braces: content follows the end of the document"));
}

void Parser::openGroup() {
    // Pending text is decoded before the state changes, so it keeps the format and destination of
    // the group it came in.
    flush();
    skipChars_ = 0;
    // The stack holds the root state too, so at most kMaxGroupDepth entries exist; deeper groups
    // are only counted.
    if (overflowDepth_ > 0 || stack_.size() >= static_cast<size_t>(kMaxGroupDepth)) {
        ++overflowDepth_;
        damage(QStringLiteral("groups nested too deeply"));
        return;
    }
    stack_.push_back(stack_.back());
}

// Overflow groups close first, matching the order they were opened.
void Parser::closeGroup() {
    flush();
    skipChars_ = 0;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (stack_.size() <= 1) {
        damage(QStringLiteral("unbalanced braces: a group is closed that was never opened"));
        return;
    }
    // A last font entry with no semicolon is kept when the font table's group closes.
    if (state().dest == Dest::FontTable && !fontName_.isEmpty()) finishFont();
    stack_.pop_back();
    if (stack_.size() == 1) afterRoot_ = true;
}

// A letter starts a control word; any other byte makes a control symbol or a \' hex escape.
void Parser::readControl() {
    if (pos_ >= n_) return;  // a lone backslash at the very end
    const unsigned char c = at(pos_);
    if (isLetter(c)) {
        const qsizetype start = pos_;
        while (pos_ < n_ && isLetter(at(pos_))) ++pos_;
        std::string_view name(data_.constData() + start, static_cast<size_t>(pos_ - start));
        if (name.size() > static_cast<size_t>(kMaxWordLength)) name = {};
        bool negative = false;
        bool hasParam = false;
        std::int64_t value = 0;
        // A minus counts only when a digit follows it; otherwise the minus stays in the data and
        // is read as text.
        if (pos_ + 1 < n_ && at(pos_) == '-' && isDigit(at(pos_ + 1))) {
            negative = true;
            ++pos_;
        }
        while (pos_ < n_ && isDigit(at(pos_))) {
            hasParam = true;
            // Digits stop adding once the value passes INT32_MAX, so the 64-bit value cannot
            // overflow; \fs99999999999 gives INT32_MAX, which \fs then clamps to 3276.
            if (value <= INT32_MAX) value = value * 10 + (at(pos_) - '0');
            ++pos_;
        }
        value = std::min<std::int64_t>(value, INT32_MAX);
        // The most negative result is -INT32_MAX.
        if (negative) value = -value;
        // A single space after a control word is its delimiter and is not text.
        if (pos_ < n_ && at(pos_) == ' ') ++pos_;
        word(name, hasParam, static_cast<int>(value));
        return;
    }
    // A control symbol is the one byte after the backslash.
    ++pos_;
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < n_ && hexValue(at(pos_)) >= 0) {
            value = value * 16 + hexValue(at(pos_));
            ++pos_;
            ++digits;
        }
        // Exactly two hex digits make a byte; a shorter escape yields nothing but still uses up
        // one fallback character when skipping.
        if (digits == 2) {
            hexByte(static_cast<unsigned char>(value));
        } else if (skipChars_ > 0) {
            --skipChars_;
        }
        return;
    }
    symbol(c);
}

void Parser::word(std::string_view name, bool hasParam, int param) {
    // Text before a word is decoded first, in the format in force before the word changes it.
    flush();
    const Kw kw = lookup(name);
    // \bin is honoured in every destination and while skipping fallback text, where it counts as
    // one character. A negative or missing length skips nothing, and the length is cut at the end
    // of the data.
    if (kw == Kw::Bin) {
        // Binary data follows; it is skipped whole so that its bytes are not read as RTF.
        const qsizetype length = hasParam ? std::max(0, param) : 0;
        pos_ += std::min(length, n_ - pos_);
        if (skipChars_ > 0) --skipChars_;
        return;
    }
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    GroupState& st = state();
    // In a skipped destination every word is ignored, including \fonttbl and \colortbl.
    if (st.dest == Dest::Skip) return;
    switch (kw) {
        case Kw::Ansi: setCodePage(1252); return;
        case Kw::Mac: setCodePage(10000); return;
        case Kw::Pc: setCodePage(437); return;
        case Kw::Pca: setCodePage(850); return;
        case Kw::AnsiCpg:
            if (hasParam) setCodePage(param);
            return;
        case Kw::Deff:
            if (hasParam) defaultFont_ = param;
            return;
        case Kw::Uc:
            st.unicodeSkip = hasParam ? clampInt(param, 0, kMaxUnicodeSkip) : 1;
            return;
        case Kw::U: {
            if (!hasParam) return;
            int v = param;
            if (v < 0) v += 65536;
            appendChar((v < 0 || v > 0xFFFF) ? kReplacement : static_cast<char16_t>(v));
            skipChars_ = st.unicodeSkip;
            return;
        }
        case Kw::FontTable:
            // The destination belongs to the current group, so the table ends when that group
            // closes.
            st.dest = Dest::FontTable;
            fontEntry_ = -1;
            fontName_.clear();
            return;
        case Kw::ColourTable:
            st.dest = Dest::ColourTable;
            colourSet_ = false;
            red_ = green_ = blue_ = 0;
            return;
        case Kw::SkipDest:
            st.dest = Dest::Skip;
            return;
        default:
            break;
    }
    switch (st.dest) {
        case Dest::FontTable:
            if (kw == Kw::Font && hasParam) {
                // A new \f ends the previous entry if it has a name, for tables whose entries lack
                // semicolons.
                if (!fontName_.isEmpty()) finishFont();
                fontEntry_ = param;
            }
            return;
        case Dest::ColourTable:
            if (kw == Kw::Red || kw == Kw::Green || kw == Kw::Blue) {
                // Components are clamped to 0..255, and a missing parameter gives 0.
                const int v = hasParam ? clampInt(param, 0, 255) : 0;
                (kw == Kw::Red ? red_ : kw == Kw::Green ? green_ : blue_) = v;
                colourSet_ = true;
            }
            return;
        case Dest::Body:
            bodyWord(kw, hasParam, param);
            return;
        case Dest::Skip:
            return;
    }
}

void Parser::bodyWord(Kw kw, bool hasParam, int param) {
    GroupState& st = state();
    CharProps& chr = st.chr;
    ParaProps& para = st.para;
    // A toggle with no parameter or a nonzero one turns on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParam || param != 0;
    const int twips = hasParam ? clampInt(param, -kMaxTwips, kMaxTwips) : 0;
    const int positiveTwips = std::max(0, twips);
    switch (kw) {
        case Kw::Par: endParagraph(); break;
        case Kw::Line: appendChar(QChar::LineSeparator); break;
        case Kw::Tab: appendChar(u'\t'); break;
        case Kw::EmDash: appendChar(0x2014); break;
        case Kw::EnDash: appendChar(0x2013); break;
        case Kw::EmSpace: appendChar(0x2003); break;
        case Kw::EnSpace: appendChar(0x2002); break;
        case Kw::QmSpace: appendChar(0x2005); break;
        case Kw::Bullet: appendChar(0x2022); break;
        case Kw::LQuote: appendChar(0x2018); break;
        case Kw::RQuote: appendChar(0x2019); break;
        case Kw::LDblQuote: appendChar(0x201C); break;
        case Kw::RDblQuote: appendChar(0x201D); break;
        case Kw::Zwj: appendChar(0x200D); break;
        case Kw::Zwnj: appendChar(0x200C); break;
        case Kw::Cell: endCell(); break;
        case Kw::NestCell: appendChar(u'\t'); break;  // cells of a nested table stay on one line
        case Kw::Row: closeRow(); break;
        // Every character property goes back to its default, including the font, which becomes the
        // document's default font again.
        case Kw::Plain: chr = CharProps{}; break;
        case Kw::Bold: chr.bold = on; break;
        case Kw::Italic: chr.italic = on; break;
        case Kw::Underline: chr.underline = on; break;
        case Kw::UnderlineNone: chr.underline = false; break;
        case Kw::Strike: chr.strike = on; break;
        case Kw::Hidden: chr.hidden = on; break;
        case Kw::Font:
            if (hasParam) chr.font = param;
            break;
        case Kw::FontSize:
            chr.halfPoints = (hasParam && param > 0) ? clampInt(param, kMinHalfPoints, kMaxHalfPoints)
                                                     : kDefaultHalfPoints;
            break;
        case Kw::Colour: chr.colour = hasParam ? clampInt(param, 0, kMaxColours) : 0; break;
        case Kw::Background:
        case Kw::Highlight: chr.background = hasParam ? clampInt(param, 0, kMaxColours) : 0; break;
        case Kw::Super: chr.vertical = 1; break;
        case Kw::Sub: chr.vertical = -1; break;
        case Kw::NoSuperSub: chr.vertical = 0; break;
        // This also drops inTable and the tab stops, so a paragraph after \pard leaves the table
        // unless \intbl follows.
        case Kw::Pard:
            para = ParaProps{};
            nextTabType_ = QTextOption::LeftTab;
            break;
        case Kw::AlignLeft: para.align = Qt::AlignLeft; break;
        case Kw::AlignCentre: para.align = Qt::AlignHCenter; break;
        case Kw::AlignRight: para.align = Qt::AlignRight; break;
        case Kw::AlignJustify: para.align = Qt::AlignJustify; break;
        case Kw::LeftIndent: para.left = twips; break;
        case Kw::RightIndent: para.right = twips; break;
        case Kw::FirstIndent: para.first = twips; break;
        case Kw::SpaceBefore: para.before = positiveTwips; break;
        case Kw::SpaceAfter: para.after = positiveTwips; break;
        case Kw::InTable: para.inTable = true; break;
        // Any positive nesting level counts as in a table, so nested tables are flattened into the
        // outer one.
        case Kw::Itap: para.inTable = !hasParam || param > 0; break;
        // For example, \tqr\tx5000\tx6000 gives a right tab at 5000 twips and a left tab at 6000.
        case Kw::TabPos:
            if (para.tabs.size() < static_cast<size_t>(kMaxTabStops))
                para.tabs.push_back(TabStop{positiveTwips, nextTabType_});
            nextTabType_ = QTextOption::LeftTab;
            break;
        case Kw::TabRight: nextTabType_ = QTextOption::RightTab; break;
        case Kw::TabCentre: nextTabType_ = QTextOption::CenterTab; break;
        case Kw::TabDecimal: nextTabType_ = QTextOption::DelimiterTab; break;
        case Kw::Trowd: rowDef_ = RowDef{}; break;
        case Kw::Cellx:
            // Right edges are absolute positions; renderTable turns them into widths.
            if (rowDef_.cellx.size() < static_cast<size_t>(kMaxColumns)) rowDef_.cellx.push_back(twips);
            break;
        case Kw::TrLeft: rowDef_.left = twips; break;
        case Kw::TrGap: rowDef_.gap = positiveTwips; break;
        case Kw::TrAlignLeft: rowDef_.align = Qt::AlignLeft; break;
        case Kw::TrAlignCentre: rowDef_.align = Qt::AlignHCenter; break;
        case Kw::TrAlignRight: rowDef_.align = Qt::AlignRight; break;
        case Kw::Border: rowDef_.borders = true; break;
        default: break;  // unknown or irrelevant here
    }
}

// Escaped backslashes and braces are literal text and go through textByte like any other byte.
void Parser::symbol(unsigned char c) {
    switch (c) {
        case '\\':
        case '{':
        case '}':
            textByte(c);
            return;
        default:
            break;
    }
    flush();
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    GroupState& st = state();
    switch (c) {
        // An ignorable destination: the rest of the group is skipped, whatever word follows.
        case '*': st.dest = Dest::Skip; return;
        case '~': appendChar(0x00A0); return;
        case '-': appendChar(0x00AD); return;
        case '_': appendChar(0x2011); return;
        // A backslash before a line end ends the paragraph in body text.
        case '\r':
        case '\n':
            if (st.dest == Dest::Body) endParagraph();
            return;
        default: return;
    }
}

void Parser::textByte(unsigned char c) {
    // Control bytes other than tab are dropped without counting as fallback characters.
    if (c < 0x20 && c != '\t') return;
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    switch (state().dest) {
        case Dest::Body:
            if (c == '\t') {
                flush();
                appendChar(u'\t');
            } else {
                const char byte = static_cast<char>(c);
                pendBodyBytes(&byte, 1);
            }
            return;
        case Dest::FontTable:
            // In the font table a semicolon ends an entry; other bytes gather as name bytes to be
            // decoded with the body's code page.
            if (c == ';') {
                flush();
                finishFont();
            } else {
                pending_.append(static_cast<char>(c));
            }
            return;
        case Dest::ColourTable:
            // Every semicolon adds an entry, including the empty first one, which becomes the
            // automatic colour.
            if (c == ';') finishColour();
            return;
        case Dest::Skip:
            return;
    }
}

void Parser::hexByte(unsigned char c) {
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    const Dest dest = state().dest;
    // Hex escapes in the colour table or a skipped destination are ignored.
    if (dest != Dest::Body && dest != Dest::FontTable) return;
    if (c < 0x20) {
        if (c == '\t' && dest == Dest::Body) {
            flush();
            appendChar(u'\t');
        }
        return;
    }
    const char byte = static_cast<char>(c);
    // A hex escape does not flush, so consecutive escapes such as the two bytes of a Shift_JIS
    // character are decoded together.
    if (dest == Dest::Body)
        pendBodyBytes(&byte, 1);
    else
        pending_.append(byte);
}

void Parser::pendBodyBytes(const char* bytes, qsizetype length) {
    // Text in the hidden format is dropped before it is gathered.
    if (state().chr.hidden) return;  // dropped when decoded anyway
    pending_.append(bytes, length);
    // Text beyond what the rest of the page can hold is never shown. Decoded now (a character
    // takes at most four bytes), it fills the page and reading stops.
    const qsizetype room = (kMaxPageChars - pageChars_) * (decoder_ ? 4 : 1);
    // For example, with 10 characters of room left and a decoder, more than 40 pending bytes are
    // decoded at once; the decoded text then reaches the page limit and full_ stops the reading.
    if (pending_.size() > room) flush();
}

void Parser::flush() {
    if (pending_.isEmpty()) return;
    QString text;
    if (decoder_) {
        text = decoder_->decode(pending_);
        // Each gathered piece is decoded on its own; an incomplete multi-byte sequence at the end
        // of a piece is not carried into the next.
        decoder_->resetState();
    } else {
        text.reserve(pending_.size());
        for (char b : std::as_const(pending_)) text += QChar(decodeCp1252(static_cast<unsigned char>(b)));
    }
    pending_.clear();
    appendText(text);
}

void Parser::appendText(const QString& s) {
    if (s.isEmpty()) return;
    const GroupState& st = state();
    // Decoded font name bytes join the entry's name, kept to kMaxFontNameLength characters.
    if (st.dest == Dest::FontTable) {
        if (fontName_.size() < kMaxFontNameLength) fontName_ += s.left(kMaxFontNameLength - fontName_.size());
        return;
    }
    if (st.dest != Dest::Body || st.chr.hidden) return;
    const CharProps props = st.chr;
    qsizetype from = 0;
    // The text is cut into pieces that fit the paragraph and page limits. With 19990 characters
    // already in the paragraph, 30 new ones go as 10, then a paragraph break, then 20.
    while (from < s.size() && !full_) {
        if (paraChars_ >= kMaxParagraphChars) {
            endParagraph();
            if (full_) return;
        }
        if (pageChars_ >= kMaxPageChars) {
            full_ = true;
            return;
        }
        qsizetype take = std::min({s.size() - from, kMaxParagraphChars - paraChars_, kMaxPageChars - pageChars_});
        // A surrogate pair stays in one paragraph.
        if (take > 1 && from + take < s.size() && QChar::isHighSurrogate(s[from + take - 1].unicode())) --take;
        appendRunText(withBreakOpportunities(QStringView(s).mid(from, take)), props);
        // The counts include the text only, not the zero width spaces added for breaks.
        paraChars_ += take;
        pageChars_ += take;
        from += take;
    }
}

void Parser::appendRunText(const QString& text, const CharProps& props) {
    // The same format extends the last run, which costs no run against the limits.
    if (!para_.runs.empty() && para_.runs.back().props == props) {
        para_.runs.back().text += text;
        return;
    }
    // A paragraph with the most runs ends here and the text goes on in a new paragraph with the
    // same format.
    if (para_.runs.size() >= kMaxParagraphRuns) {
        endParagraph();
        if (full_) return;
    }
    if (pageRuns_ >= kMaxPageRuns) {
        full_ = true;
        return;
    }
    ++pageRuns_;
    para_.runs.push_back(Run{props, text});
}

// unbroken_ carries over between calls within a paragraph, so a long word split across pieces is
// still counted as one.
QString Parser::withBreakOpportunities(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / kMaxUnbrokenChars + 1);
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'-' || c == QChar::LineSeparator || c == kZeroWidthSpace) {
            unbroken_ = 0;
        } else if (++unbroken_ > kMaxUnbrokenChars && !c.isLowSurrogate()) {
            out += QChar(kZeroWidthSpace);
            unbroken_ = 1;
        }
        out += c;
    }
    return out;
}

bool Parser::takeParagraph() {
    // The paragraph counters start again for the next paragraph, even when there is no room for
    // it.
    paraChars_ = 0;
    unbroken_ = 0;
    if (pageParagraphs_ >= kMaxPageParagraphs) {
        full_ = true;
        // When the page has no room, the paragraph being built is discarded.
        para_ = Para{};
        return false;
    }
    ++pageParagraphs_;
    return true;
}

void Parser::setCodePage(int cp) {
    // Clearing the decoder first makes 1252 and unknown code pages fall back to the built-in
    // table.
    decoder_.reset();
    const char* name = nullptr;
    QByteArray generic;
    switch (cp) {
        case 1252: return;  // our own table
        case 437: name = "IBM437"; break;
        case 850: name = "IBM850"; break;
        case 10000: name = "macintosh"; break;
        // The explicit cases come before the generic range, so 932 reads as Shift_JIS rather than
        // as "windows-932".
        case 932: name = "Shift_JIS"; break;
        case 936: name = "GBK"; break;
        case 949: name = "EUC-KR"; break;
        case 950: name = "Big5"; break;
        case 65001: name = "UTF-8"; break;
        default:
            if (cp >= 874 && cp <= 1258) {
                // For example, 1251 gives the codec name "windows-1251".
                generic = "windows-" + QByteArray::number(cp);
                name = generic.constData();
            }
            break;
    }
    if (!name) return;  // unknown code pages read as Windows-1252
    QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
    // A name the platform's codecs do not know leaves the built-in table in use.
    if (decoder.isValid()) decoder_.emplace(std::move(decoder));
}

void Parser::finishFont() {
    // Spaces around the name are trimmed; an entry that never had an \f number is dropped.
    const QString name = fontName_.trimmed();
    fontName_.clear();
    if (fontEntry_ < 0) return;
    // A repeated number replaces the earlier name, even at the limit.
    if (fonts_.size() >= static_cast<size_t>(kMaxFonts) && !fonts_.count(fontEntry_)) return;
    fonts_[fontEntry_] = name;
}

void Parser::finishColour() {
    // The components are reset even when the entry is dropped, so the next entry starts from zero.
    if (colours_.size() < static_cast<size_t>(kMaxColours))
        colours_.push_back(colourSet_ ? QColor(red_, green_, blue_) : QColor());
    colourSet_ = false;
    red_ = green_ = blue_ = 0;
}

// The paragraph takes the paragraph and character format in force at its \par, not the format when
// its text began.
void Parser::endParagraph() {
    if (!takeParagraph()) return;
    Para para = std::move(para_);
    para_ = Para{};
    para.props = state().para;
    para.mark = state().chr;
    if (para.props.inTable) {
        cell_.paras.push_back(std::move(para));
    } else {
        // A paragraph outside a table first closes any table in progress, so it follows that table
        // in blocks_.
        flushTable();
        blocks_.emplace_back(std::move(para));
    }
}

void Parser::endCell() {
    // The cell's last paragraph, ended by \cell, counts against the paragraph limit like any
    // other.
    if (!takeParagraph()) return;
    Para para = std::move(para_);
    para_ = Para{};
    para.props = state().para;
    para.mark = state().chr;
    cell_.paras.push_back(std::move(para));
    appendCell();
}

void Parser::appendCell() {
    if (row_.cells.size() < static_cast<size_t>(kMaxColumns)) {
        row_.cells.push_back(std::move(cell_));
    } else {
        // Cells beyond the column limit join the last cell of the row.
        auto& last = row_.cells.back().paras;
        for (Para& p : cell_.paras) last.push_back(std::move(p));
    }
    cell_ = Cell{};
}

void Parser::appendRow() {
    if (row_.cells.empty()) return;
    // Every row counts as wide as the widest one: with 900 cells of earlier tables and 4 rows of
    // 20 columns, a fifth row brings the total to 1000 and fits, and a sixth would bring it to
    // 1020 and sets full_.
    const size_t columns = std::max(tableColumns_, row_.cells.size());
    if (pageCells_ + (table_.rows.size() + 1) * columns > kMaxPageCells) {
        full_ = true;
        row_ = Row{};
        return;
    }
    tableColumns_ = columns;
    row_.def = rowDef_;
    table_.rows.push_back(std::move(row_));
    row_ = Row{};
}

void Parser::closeRow() {
    // Text or paragraphs with no closing \cell make a cell before the row closes.
    if (!para_.runs.empty() || !cell_.paras.empty()) endCell();
    appendRow();
}

// Closes any cell and row still open and moves the table, if it has rows, into blocks_.
void Parser::flushTable() {
    if (!cell_.paras.empty()) appendCell();
    appendRow();
    if (!table_.rows.empty()) {
        // The finished table's whole grid counts against the page, rows times its widest row.
        pageCells_ += table_.rows.size() * tableColumns_;
        blocks_.emplace_back(std::move(table_));
        table_ = Table{};
    }
    tableColumns_ = 0;
}

void Parser::finish() {
    flush();
    // A document that was cut short ends inside its groups without being damaged.
    if (!cut() && (stack_.size() > 1 || overflowDepth_ > 0))
        damage(QStringLiteral("the document ends inside an open group (truncated?)"));
    // A last paragraph with no closing \par is kept.
    if (!para_.runs.empty()) endParagraph();
    flushTable();
}

QTextCharFormat Parser::charFormat(const CharProps& c) const {
    QTextCharFormat f;
    // Font -1 means the \deff font; an unknown number or an empty name leaves the family unset.
    const auto font = fonts_.find(c.font < 0 ? defaultFont_ : c.font);
    if (font != fonts_.end() && !font->second.isEmpty()) f.setFontFamilies({font->second});
    // For example, 24 half points give 12 points.
    f.setFontPointSize(c.halfPoints / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.vertical > 0) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (c.vertical < 0) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // A foreground index of 0 is used when its entry is a valid colour; an invalid entry, the
    // automatic colour, sets no foreground.
    if (c.colour >= 0 && static_cast<size_t>(c.colour) < colours_.size() && colours_[c.colour].isValid())
        f.setForeground(colours_[c.colour]);
    // Background index 0 means no background, whatever the first table entry holds.
    if (c.background > 0 && static_cast<size_t>(c.background) < colours_.size() &&
        colours_[c.background].isValid())
        f.setBackground(colours_[c.background]);
    return f;
}

QTextBlockFormat Parser::blockFormat(const ParaProps& p) {
    QTextBlockFormat f;
    f.setAlignment(p.align);
    // Negative left and right indents are clamped to zero.
    const int left = std::max(0, p.left);
    f.setLeftMargin(twipsToPixels(left));
    f.setRightMargin(twipsToPixels(std::max(0, p.right)));
    // For example, \li360\fi-720 gives a 24 pixel left margin and a first-line indent of -24
    // pixels rather than -48.
    f.setTextIndent(twipsToPixels(std::max(-left, p.first)));  // a hanging indent stays on the page
    f.setTopMargin(twipsToPixels(p.before));
    f.setBottomMargin(twipsToPixels(p.after));
    if (!p.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop& t : p.tabs) {
            // Decimal tabs line up on a full stop.
            tabs.append(t.type == QTextOption::DelimiterTab
                            ? QTextOption::Tab(twipsToPixels(t.twips), t.type, QLatin1Char('.'))
                            : QTextOption::Tab(twipsToPixels(t.twips), t.type));
        }
        f.setTabPositions(tabs);
    }
    return f;
}

void Parser::renderParagraph(QTextCursor& cursor, const Para& para, bool reuseBlock) const {
    const QTextBlockFormat bf = blockFormat(para.props);
    const QTextCharFormat mark = charFormat(para.mark);
    // The cursor's empty block takes the formats instead of a new block being inserted, which
    // would leave an empty line before the paragraph.
    if (reuseBlock) {
        cursor.setBlockFormat(bf);
        cursor.setBlockCharFormat(mark);
    } else {
        cursor.insertBlock(bf, mark);
    }
    for (const Run& run : para.runs) {
        // Text is made fit for the document only now; empty results insert nothing.
        const QString text = sanitize(run.text);
        if (!text.isEmpty()) cursor.insertText(text, charFormat(run.props));
    }
}

void Parser::renderTable(QTextCursor& cursor, const Table& table) const {
    // The row with the most cells sets the column count and its row definition sets borders,
    // padding, margin, alignment and widths for every row; a table always has a row with cells, so
    // front() exists.
    int columns = 1;
    const Row* widest = &table.rows.front();
    for (const Row& row : table.rows) {
        if (static_cast<int>(row.cells.size()) > columns) {
            columns = static_cast<int>(row.cells.size());
            widest = &row;
        }
    }
    const int rows = static_cast<int>(table.rows.size());
    const RowDef& def = widest->def;

    QTextTableFormat tf;
    tf.setBorder(def.borders ? 1 : 0);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(twipsToPixels(def.gap));
    tf.setLeftMargin(twipsToPixels(std::max(0, def.left)));
    tf.setAlignment(def.align);
    QList<QTextLength> widths;
    int previous = def.left;
    for (int c = 0; c < columns; ++c) {
        if (static_cast<size_t>(c) < def.cellx.size()) {
            // Widths are differences between consecutive right edges, starting at the row's left
            // offset: with left 0 and edges 2000 and 5000, the widths are 2000 and 3000 twips,
            // about 133 and 200 pixels.
            const int width = def.cellx[c] - previous;
            previous = def.cellx[c];
            // A non-positive width, and a column with no \cellx, leave the width to the layout.
            widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, twipsToPixels(width))
                                    : QTextLength());
        } else {
            widths.append(QTextLength());
        }
    }
    tf.setColumnWidthConstraints(widths);

    QTextTable* t = cursor.insertTable(rows, columns, tf);
    for (int r = 0; r < rows; ++r) {
        const auto& cells = table.rows[r].cells;
        // Rows with fewer cells than the table leave their remaining cells empty.
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            // Each new cell holds one empty block, which the cell's first paragraph takes.
            QTextCursor cc = t->cellAt(r, c).firstCursorPosition();
            bool first = true;
            for (const Para& p : cells[c].paras) {
                renderParagraph(cc, p, first);
                first = false;
            }
        }
    }
}

void Parser::render(QTextDocument& doc) const {
    // One edit block for the whole document: outside it every insertion would lay out its block
    // again to place the cursor, which is quadratic in the length of a paragraph.
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    // The writing cursor is separate from the edit-block cursor, because it is replaced after
    // every table.
    QTextCursor cursor(&doc);
    bool freshBlock = true;  // the cursor stands in an empty block that the next paragraph takes
    for (const Block& block : blocks_) {
        if (const Para* para = std::get_if<Para>(&block)) {
            renderParagraph(cursor, *para, freshBlock);
            freshBlock = false;
        } else {
            renderTable(cursor, std::get<Table>(block));
            // insertTable leaves the cursor inside the table, so writing goes on from the end of
            // the document, in the empty block after the table, which the next paragraph takes.
            cursor = QTextCursor(&doc);
            cursor.movePosition(QTextCursor::End);
            freshBlock = true;
        }
    }
    edit.endEditBlock();
}

// Skips a UTF-8 byte order mark and leading whitespace; for a byte order mark followed by
// "\r\n{\rtf1", it returns 5, the index of the brace, and it returns -1 when "{\rtf" is not there.
qsizetype rtfStart(const QByteArray& data) {
    qsizetype i = 0;
    if (data.startsWith("\xEF\xBB\xBF")) i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
    return data.mid(i, 5) == "{\\rtf" ? i : -1;
}

RtfReadResult readRtf(const QByteArray& data, QTextDocument& doc, bool complete) {
    // Undo is off while the document is filled, so loading leaves no undo history, and the earlier
    // setting is restored at the end.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    // The document is cleared even when the data is not RTF.
    doc.clear();
    RtfReadResult result{true, QString()};
    const qsizetype start = rtfStart(data);
    if (start < 0) {
        result = {false, QStringLiteral("not an RTF document")};
    } else {
        Parser parser(data, complete);
        parser.run(start);
        // Damage does not stop rendering: what was read is shown, and ok is false with the first
        // message.
        parser.render(doc);
        if (!parser.error().isEmpty()) result = {false, parser.error()};
        result.cut = parser.cut();
    }
    doc.setUndoRedoEnabled(undo);
    return result;
}

}  // namespace

// The data is taken to be the whole document, so an open group at its end is damage.
RtfReadResult ReadRtf(const QByteArray& data, QTextDocument& doc) { return readRtf(data, doc, true); }

RtfReadResult LoadRtfFile(const QString& path, QTextDocument& doc) {
    const QString shown = QDir::toNativeSeparators(path);
    // On failure to read, the document is cleared and the result is marked unread, with the path
    // in native separators.
    const auto unread = [&](const QString& reason) {
        doc.clear();
        RtfReadResult result{false, QStringLiteral("cannot read \"%1\": %2").arg(shown, reason)};
        result.unread = true;
        return result;
    };
    // Only a regular file, and at most kMaxRtfFileBytes of it: a larger one is read up to there.
    WholeFile file = ReadWholeFile(path, kMaxRtfFileBytes);
    switch (file.outcome) {
    case WholeFile::Outcome::Read:
    case WholeFile::Outcome::TooLarge:
        break;
    case WholeFile::Outcome::NotRegular:
        return unread(QStringLiteral("not a regular file"));
    case WholeFile::Outcome::Missing:
    case WholeFile::Outcome::Unreadable:
        return unread(FileErrorReason(file.error));
    }
    // A file longer than the limit is read up to the limit as an incomplete document, so its open
    // groups are not damage and the result is marked cut.
    const bool whole = file.outcome == WholeFile::Outcome::Read;
    const QByteArray data = std::move(file.bytes);
    RtfReadResult result = readRtf(data, doc, whole);
    // A parse error is prefixed with the path, which readRtf does not know.
    if (!result.ok) result.error = QStringLiteral("\"%1\": %2").arg(shown, result.error);
    return result;
}

}  // namespace zorv
