// Hostile pages in place of a help page or of the calculations document, opened as the user
// opens them, from the main window, with the page laid out and painted: each is refused with a
// message in the page area without being waited on, or opens with no more laid out than a page
// may hold (paragraphs, characters, runs, table cells, characters without a break), and the
// program goes on.

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "core/HelpViewers.h"
#include "core/frmCalcs.h"
#include "core/frmHelpLarge.h"
#include "app/frmMain.h"
#include "app/MainWindowTestSupport.h"
#include "platform/Fonts.h"
#include "support/PipeUnblocker.h"
#include "support/Screenshots.h"

namespace zorv::testing {
namespace {

const QByteArray kHead = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";

enum class Shows {
    Refusal,    // "could not be read", naming the file and the reason
    FirstPart,  // what fitted, then the line saying the page is too large
    Damaged,    // what could be read, then the lines saying the page is damaged
};

struct HostileCase {
    const char* name;
    // Puts the hostile page at path (its folder exists, the path does not).
    std::function<void(const QString& path)> place;
    Shows shows;
    const char* startsWith;  // for FirstPart and Damaged: what the page area begins with
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(data), data.size());
}

QByteArray shippedPage(const char* name)
{
    QFile f(QStringLiteral(ZORV_SOURCE_DIR "/HelpFile/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

constexpr qsizetype MB = 1024 * 1024;

const HostileCase kCases[] = {
    {"pipe",
     [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     Shows::Refusal, ""},
    {"link_to_an_endless_device", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); },
     Shows::Refusal, ""},
    {"unbroken_word_of_2_mb", [](const QString& path) { writeFile(path, kHead + QByteArray(2 * MB, 'x') + "}"); },
     Shows::FirstPart, "xxxxxxxxxx"},
    {"50_mb_of_short_bold_runs_in_one_paragraph",
     [](const QString& path) { writeFile(path, kHead + QByteArray("{\\b a}b").repeated(50 * MB / 7) + "}"); },
     Shows::FirstPart, "ababababab"},
    {"table_of_5_mb",
     [](const QString& path) {
         writeFile(path, kHead +
                             QByteArray("\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row\n")
                                 .repeated(5 * MB / 70) +
                             "}");
     },
     Shows::FirstPart, "a"},
    {"wide_table",
     [](const QString& path) {
         writeFile(path, kHead + ("\\trowd\\intbl " + QByteArray("x\\cell ").repeated(64) + "\\row\n").repeated(5000) +
                             "}");
     },
     Shows::FirstPart, "x"},
    {"50_mb_of_plain_paragraphs",
     [](const QString& path) {
         writeFile(path, kHead + QByteArray("Soil, water, air and roots share the chemical.\\par\n").repeated(50 * MB / 50) +
                             "}");
     },
     Shows::FirstPart, "Soil, water, air and roots share the chemical."},
    {"truncated_page",
     [](const QString& path) {
         const QByteArray page = shippedPage("General.rtf");
         writeFile(path, page.left(page.size() / 2));
     },
     Shows::Damaged, "Zorv - General Program Information"},
};

// What the viewer laid out of the page: the work that showing it cost.
struct LaidOut {
    int paragraphs = 0;  // table cells among them
    int characters = 0;  // of text, not counting the paragraph ends
    int mostRuns = 0;     // formatted runs in one paragraph
    int longestWord = 0;  // characters in a row with no break opportunity (space, hyphen, U+200B)
    int cells = 0;        // of every table's grid
};

LaidOut measure(const QTextDocument& doc)
{
    LaidOut laid;
    laid.paragraphs = doc.blockCount();
    laid.characters = doc.characterCount() - doc.blockCount();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        int runs = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            ++runs;
        laid.mostRuns = std::max(laid.mostRuns, runs);
        int word = 0;
        for (const QChar ch : b.text()) {
            word = (ch.isSpace() || ch == u'-' || ch == QChar(0x200B)) ? 0 : word + 1;
            laid.longestWord = std::max(laid.longestWord, word);
        }
    }
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            laid.cells += t->rows() * t->columns();
    return laid;
}

struct Opened {
    bool shown = false;
    QString page;
    LaidOut laidOut;
};

class HostilePages : public MainWindowFixture, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Presses the main window's button that opens the viewer, lays the page out whole and paints
    // it while the viewer is up, then closes it.
    Opened open(QPushButton* opener, const char* viewer, const char* close)
    {
        Opened opened;
        desktop.onShow(viewer, [&](Window& w) {
            auto* box = w.findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
            ASSERT_NE(box, nullptr);
            box->document()->documentLayout()->documentSize();
            EXPECT_FALSE(w.grab().isNull());
            opened.shown = true;
            opened.page = box->toPlainText();
            opened.laidOut = measure(*box->document());
            w.findChild<QPushButton*>(QString::fromLatin1(close))->click();
        });
        opener->click();
        flushDeletes();
        return opened;
    }

    void expectShown(const Opened& opened, const HostileCase& c, const QString& path, const QString& what)
    {
        ASSERT_TRUE(opened.shown);
        // The most a page holds and is still laid out at once, and the lines that say what
        // happened to it.
        const LaidOut& laid = opened.laidOut;
        EXPECT_LE(laid.paragraphs, 10000 + 3);
        EXPECT_LE(laid.characters, 200000 + 1000);
        EXPECT_LE(laid.mostRuns, 500);
        EXPECT_LE(laid.longestWord, 1000) << "a long unbroken word can be broken into lines";
        EXPECT_LE(laid.cells, 1000);
        const QStringList lines = opened.page.split(u'\n');
        switch (c.shows) {
        case Shows::Refusal:
            EXPECT_EQ(opened.page, QStringLiteral("The %1 could not be read: %2\ncannot read \"%2\": not a regular file")
                                       .arg(what, path));
            break;
        case Shows::FirstPart:
            EXPECT_TRUE(opened.page.trimmed().startsWith(QString::fromLatin1(c.startsWith))) << opened.page.left(80).toStdString();
            EXPECT_EQ(lines.last(),
                      QStringLiteral("The %1 is too large to be shown whole; only its first part is shown above: %2")
                          .arg(what, path));
            break;
        case Shows::Damaged:
            ASSERT_GE(lines.size(), 3);
            EXPECT_TRUE(opened.page.trimmed().startsWith(QString::fromLatin1(c.startsWith))) << opened.page.left(80).toStdString();
            EXPECT_GT(lines.size(), 5);  // the part that was read, not only the message
            EXPECT_EQ(lines[lines.size() - 2],
                      QStringLiteral("The %1 is damaged; what could be read of it is shown above: %2").arg(what, path));
            EXPECT_EQ(lines.last(),
                      QStringLiteral("\"%1\": the document ends inside an open group (truncated?)").arg(path));
            break;
        }
    }

    // The program goes on: the pointer is back, the viewer gone, and a sound page put in place of
    // the hostile one opens as usual.
    void expectTheProgramGoesOn(QPushButton* opener, const char* viewer, const char* close, const QString& path)
    {
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        EXPECT_TRUE(prog.st.HelpKey.empty());
        EXPECT_FALSE(prog.forms.frmHelpLarge.exists());
        EXPECT_FALSE(prog.forms.frmCalcs.exists());
        EXPECT_TRUE(desktop.messages().empty());
        ASSERT_TRUE(QFile::remove(path));
        writeFile(path, kHead + "A sound page\\par}");
        EXPECT_EQ(open(opener, viewer, close).page, "A sound page");
    }
};

TEST_P(HostilePages, HelpPageOpensWithinBoundsOrIsRefused)
{
    const HostileCase& c = GetParam();
    frmMain& m = main();
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/HelpFile"));
    const QString path = prog.runtimeFile(QStringLiteral("\\HelpFile\\General.rtf"));
    c.place(path);
    Opened opened;
    {
        PipeUnblocker unblocker(path);
        opened = open(m.cmdHelp, "frmHelpLarge", "cmdClose");
        EXPECT_FALSE(unblocker.finish()) << "the pipe was opened and waited on";
    }
    expectShown(opened, c, path, QStringLiteral("help page"));
    expectTheProgramGoesOn(m.cmdHelp, "frmHelpLarge", "cmdClose", path);
}

TEST_P(HostilePages, CalculationsDocumentOpensWithinBoundsOrIsRefused)
{
    const HostileCase& c = GetParam();
    frmMain& m = main();
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/HelpFile"));
    const QString path = prog.runtimeFile(QStringLiteral("/HelpFile/Calcs.rtf"));
    c.place(path);
    Opened opened;
    {
        PipeUnblocker unblocker(path);
        opened = open(m.cmdCalcs, "frmCalcs", "cmdClose");
        EXPECT_FALSE(unblocker.finish()) << "the pipe was opened and waited on";
    }
    expectShown(opened, c, path, QStringLiteral("calculations document"));
    expectTheProgramGoesOn(m.cmdCalcs, "frmCalcs", "cmdClose", path);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class HostilePage : public MainWindowFixture {};

// A damaged page that is also cut short for its size says both.
TEST_F(HostilePage, DamagedAndTooLargeToShowWholeSaysBoth)
{
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/HelpFile"));
    const QString path = prog.runtimeFile(QStringLiteral("\\HelpFile\\General.rtf"));
    writeFile(path, kHead + "Start}}" + QByteArray("word ").repeated(100000) + "}");
    QString page;
    desktop.onShow("frmHelpLarge", [&](Window& w) {
        page = static_cast<HelpViewerWindow&>(w).RichTextBox1->toPlainText();
        w.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    main().cmdHelp->click();
    flushDeletes();
    const QStringList lines = page.split(u'\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("Start"));
    EXPECT_EQ(lines[lines.size() - 3], "The help page is damaged; what could be read of it is shown above: " + path);
    EXPECT_TRUE(lines[lines.size() - 2].contains("unbalanced braces")) << lines[lines.size() - 2].toStdString();
    EXPECT_EQ(lines.last(), "The help page is too large to be shown whole; only its first part is shown above: " + path);
}

// For a look by eye (screenshots/help/): the end of a damaged page and of one too large to be
// shown whole, with the lines that say so.
TEST_F(HostilePage, RenderTheEndOfADamagedAndOfACutPage)
{
    InstallFontSubstitutions();
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/HelpFile"));
    const QString path = prog.runtimeFile(QStringLiteral("\\HelpFile\\General.rtf"));
    const QByteArray general = shippedPage("General.rtf");
    const struct {
        const char* picture;
        QByteArray page;
        const char* lastLine;
    } cases[] = {
        {"frmHelpLarge-damaged", general.left(general.size() * 3 / 4), "(truncated?)"},
        {"frmHelpLarge-too-large", kHead + QByteArray("{\\b a}b").repeated(50000) + "}", "is shown above: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        QFile::remove(path);
        writeFile(path, c.page);
        prog.st.HelpKey = "MAIN";
        frmHelpLarge& viewer = prog.forms.frmHelpLarge.get();
        EXPECT_TRUE(viewer.RichTextBox1->toPlainText().contains(QString::fromLatin1(c.lastLine)));
        viewer.RichTextBox1->moveCursor(QTextCursor::End);
        SaveWindowPicture(viewer, QStringLiteral("help"), c.picture);
        prog.forms.frmHelpLarge.destroy();
        flushDeletes();
    }
    prog.st.HelpKey.clear();
}

}  // namespace
}  // namespace zorv::testing
