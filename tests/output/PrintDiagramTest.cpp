// The diagram print: the three print choices as operation sequences, the diagram refilled from
// the current simulation before every image print, its print-only labels and buttons, and the
// window's screen look restored after a print that failed, on the recording printer and on a
// full disk, the PDF printer in a folder that takes no locks, and in the home folder where the
// program's folder cannot be written.

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

#include "core/model/FormatNum.h"
#include "output/DiagramPictures.h"
#include "output/DiagramTestSupport.h"
#include "output/frmPrint.h"
#include "platform/QtPrinter.h"
#include "support/FileFaults.h"
#include "support/HomeFolder.h"
#include "support/InstalledPrinter.h"
#include "PrintTestSupport.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class DiagramPrint : public DiagramFixture {
protected:
    DiagramPrint()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        desktop.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
    ~DiagramPrint() override { QLocale::setDefault(QLocale::system()); }

    // Print Simulation, the choice, the stamp, Print; the dialog must close.
    void print(int option, bool dateStamp = true, const QString& simId = QStringLiteral("Field 7"))
    {
        desktop.onShow("frmPrint", [&](Window& w) {
            auto& d = static_cast<frmPrint&>(w);
            d.txtSimID->setText(simId);
            d.txtComments->setText(QStringLiteral("spring"));
            d.chkDate->setChecked(dateStamp);
            d.OptPrint[option]->click();
            d.Command1->click();
        });
        main().cmdPrint->click();
        flushDeletes();
    }

    // What a page holds: the report's first or second page, the diagram at its place, or other.
    static QString pageKind(const PrintedPage& page)
    {
        if (page.texts.empty())
            return QStringLiteral("empty");
        const PrintedText& first = page.texts.front();
        if (first.text == QLatin1String("Zorv Model"))
            return QStringLiteral("report page 1");
        if (first.text == QLatin1String("Phase Properties"))
            return QStringLiteral("report page 2");
        if (const PrintedText* label = page.find(QStringLiteral("Chemical:"))) {
            // The left-aligned label "Chemical:" stands at 1560,120 in the window.
            return QStringLiteral("diagram at %1,%2 %3")
                .arg(std::lround(label->position.x() - 1560))
                .arg(std::lround(label->top - 120))
                .arg(page.find(QStringLiteral("Simulation ID:")) ? "with identifier" : "without identifier");
        }
        return QStringLiteral("other: ") + first.text;
    }

    static QStringList sequence(const PrintJob& job)
    {
        QStringList kinds;
        for (const PrintedPage& page : job.pages)
            kinds += pageKind(page);
        if (job.ended)
            kinds += QStringLiteral("end");
        return kinds;
    }

    // The diagram looks as on screen: both buttons, neither print-only label.
    void expectScreenLook()
    {
        ASSERT_TRUE(prog.forms.frmDiagram.exists());
        frmDiagram& d = diagram();
        EXPECT_TRUE(d.isHidden());
        EXPECT_FALSE(d.cmdDiag_OK->isHidden());
        EXPECT_FALSE(d.cmdDiag_Help->isHidden());
        EXPECT_TRUE(d.lblSimID->isHidden());
        EXPECT_TRUE(d.lblDate->isHidden());
    }
};

TEST_F(DiagramPrint, TheThreeChoicesAsPageSequences)
{
    const struct {
        int option;
        QStringList pages;
    } cases[] = {
        {0, {"report page 1", "report page 2", "end"}},
        {1, {"diagram at 0,0 with identifier", "end"}},
        {2, {"report page 1", "report page 2", "diagram at 0,750 with identifier", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        desktop.recordingPrinter().clear();
        print(c.option);
        ASSERT_EQ(desktop.recordingPrinter().jobs().size(), 1u);
        const PrintJob& job = desktop.recordingPrinter().lastJob();
        EXPECT_EQ(sequence(job), c.pages);
        EXPECT_TRUE(desktop.messages().empty());
        EXPECT_EQ(main().focusWidget(), main().cmdFile);
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        if (c.option != 0)
            expectScreenLook();
        else
            EXPECT_FALSE(prog.forms.frmDiagram.exists());  // the tables alone build no diagram
    }
}

// On paper: the identifier and comments label and the date label, no buttons; at its twips size.
TEST_F(DiagramPrint, TheImageShowsThePrintOnlyLabelsAndNoButtons)
{
    for (bool dateStamp : {true, false}) {
        SCOPED_TRACE(dateStamp);
        desktop.recordingPrinter().clear();
        print(1, dateStamp);
        const PrintedPage& page = desktop.recordingPrinter().lastJob().pages.at(0);
        const QString text = page.text();
        EXPECT_TRUE(text.contains("Simulation ID:  Field 7")) << text.toStdString();
        EXPECT_TRUE(text.contains("Additional Comments:  spring")) << text.toStdString();
        EXPECT_EQ(text.contains("Date:  3/5/24   Time:  2:30:15 PM"), dateStamp) << text.toStdString();
        EXPECT_FALSE(text.contains("OK")) << text.toStdString();
        EXPECT_FALSE(text.contains("Help")) << text.toStdString();
        EXPECT_TRUE(page.images.empty() || page.shapes > 0);
        for (const PrintedText& t : page.texts) {
            EXPECT_LE(t.position.x(), 9000) << t.text.toStdString();
            EXPECT_LE(t.top, 6585) << t.text.toStdString();
        }
        expectScreenLook();
    }
}

// Print the diagram, compute another simulation, print again: the new names and values show,
// not those of the window the first print left built and hidden.
TEST_F(DiagramPrint, ASecondPrintShowsTheCurrentSimulation)
{
    print(1, true, QStringLiteral("first run"));
    const QString first = desktop.recordingPrinter().lastJob().pages.at(0).text();
    EXPECT_TRUE(first.contains("atrazine"));
    compute(chemicals().at(1), soils().at(2));
    desktop.setNow(QDateTime(QDate(2024, 3, 5), QTime(16, 0, 0)));
    ASSERT_TRUE(prog.forms.frmDiagram.exists());
    print(2, true, QStringLiteral("second run"));
    const PrintJob& job = desktop.recordingPrinter().lastJob();
    ASSERT_EQ(job.pages.size(), 3u);
    const QString second = job.pages[2].text();
    const QString volatilization = QString::fromStdString(FormatNum(prog.st.GVolatDay)) + " g/day";
    for (const QString& now : {QStringLiteral("lindane"), QStringLiteral("clay"), QStringLiteral("second run"),
                               QStringLiteral("Time:  4:00:00 PM"), volatilization}) {
        EXPECT_TRUE(second.contains(now)) << now.toStdString() << " in\n" << second.toStdString();
    }
    for (const QString& old : {QStringLiteral("atrazine"), QStringLiteral("first run"), QStringLiteral("2:30:15 PM")})
        EXPECT_FALSE(second.contains(old)) << old.toStdString();
    // The tables of the same print agree with the diagram.
    EXPECT_TRUE(job.pages[0].text().contains("lindane"));
}

// One print plays the picture twice, for its page's rehearsal and for the page, whatever the
// picture and whether the window was built by the print or stands shown; the window painted
// again afterwards copies the image it keeps.
TEST_F(DiagramPrint, APrintPlaysThePictureForItsRehearsalAndItsPageOnly)
{
    const QByteArray shipped = [] {
        QFile f(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(shipped.isEmpty());
    const struct {
        const char* name;
        QByteArray picture;
    } pictures[] = {{"shipped", shipped}, {"far-reaching shapes in a small frame", farReachingShapesWmf()}};
    for (const auto& p : pictures) {
        writeRuntimeFile("Images/ZorvDiag.wmf", p.picture);
        for (int option : {1, 2}) {
            for (bool shown : {false, true}) {
                SCOPED_TRACE(::testing::Message() << p.name << ", option " << option << (shown ? ", shown" : ", hidden"));
                prog.forms.frmDiagram.destroy();
                flushDeletes();
                frmDiagram& d = diagram();
                ASSERT_TRUE(d.hasPicture());
                if (shown) {
                    d.show();
                    QCoreApplication::processEvents();  // exposed and painted
                    ASSERT_EQ(d.pictureReplays(), 1);
                }
                const int before = d.pictureReplays();
                print(option);
                QCoreApplication::processEvents();
                if (shown) {
                    d.repaint();
                    d.hide();
                }
                EXPECT_EQ(d.pictureReplays() - before, 2);
                EXPECT_EQ(desktop.recordingPrinter().lastJob().pages.size(), option == 1 ? 1u : 3u);
            }
        }
    }
}

// The page shows what the window shows, in both prints of the diagram, whether the print builds
// the window or it stands shown: a picture the window refuses on screen (too much work there,
// though a page would take it) is left off the page, which is then that of a window without its
// picture, labels and all; a picture the window draws is on the page, however large its texts.
TEST_F(DiagramPrint, ThePageShowsThePictureWhereTheWindowShowsIt)
{
    const QString path = folder.filePath(QStringLiteral("Images/ZorvDiag.wmf"));
    QFile shippedFile(path);
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shipped = shippedFile.readAll();
    shippedFile.close();
    const auto diagramPage = [&](int option) -> PrintedPage {
        print(option);
        const PrintJob& job = desktop.recordingPrinter().lastJob();
        return job.pages.size() == (option == 1 ? 1u : 3u) ? job.pages.back() : PrintedPage{};
    };
    ASSERT_TRUE(QFile::remove(path));
    const PrintedPage without[] = {{}, diagramPage(1), diagramPage(2)};
    ASSERT_FALSE(without[1].texts.empty());

    const struct {
        const char* name;
        QByteArray picture;
        const char* word;  // a text of the picture's own
        bool onScreen;
    } pictures[] = {
        {"shipped", shipped, "Volatilization", true},
        {"20 texts at a 3,000-unit font", largeTextsWmf(20, 3000), "Zorv@@@@", true},
        {"100 texts at a 1,000-unit font", largeTextsWmf(100, 1000), "Zorv@@@@", false},
    };
    for (const auto& p : pictures) {
        // The row is what it says: drawn or refused on the window's screen, drawn on a page.
        ASSERT_EQ(drawOn(p.picture).drawn, p.onScreen) << p.name;
        ASSERT_TRUE(drawOn(p.picture, On::Pdf).drawn) << p.name;
        writeRuntimeFile("Images/ZorvDiag.wmf", p.picture);
        for (int option : {1, 2}) {
            for (bool shown : {false, true}) {
                SCOPED_TRACE(::testing::Message() << p.name << ", option " << option << (shown ? ", shown" : ", hidden"));
                prog.forms.frmDiagram.destroy();
                flushDeletes();
                frmDiagram& d = diagram();
                ASSERT_TRUE(d.hasPicture());
                if (shown) {
                    d.show();
                    QCoreApplication::processEvents();  // exposed and painted
                }
                const PrintedPage page = diagramPage(option);
                ASSERT_FALSE(page.texts.empty());
                EXPECT_EQ(page.find(QString::fromLatin1(p.word)) != nullptr, p.onScreen) << page.text().toStdString();
                if (!p.onScreen) {
                    EXPECT_EQ(page.text(), without[option].text());
                    EXPECT_EQ(page.shapes, without[option].shapes);
                }
                if (shown)
                    d.hide();
            }
        }
    }
}

// A picture whose rehearsal is not drawn whole within the page's drawing time is left off the
// page, not drawn half: the page is that of a window without its picture, labels and all.
TEST_F(DiagramPrint, APictureGivenUpInItsRehearsalIsLeftOffThePage)
{
    const QString path = folder.filePath(QStringLiteral("Images/ZorvDiag.wmf"));
    const auto printedPage = [&](std::function<void(frmDiagram&)> prepare) {
        prog.forms.frmDiagram.destroy();
        flushDeletes();
        prepare(diagram());
        print(1);
        return desktop.recordingPrinter().lastJob().pages.at(0);
    };
    const PrintedPage drawn = printedPage([](frmDiagram&) {});
    const PrintedPage givenUp = printedPage([&](frmDiagram&) { desktop.setSteadyClock(everyDeadlinePassed()); });
    desktop.setSteadyClock({});
    ASSERT_TRUE(QFile::remove(path));
    const PrintedPage without = printedPage([](frmDiagram& d) { EXPECT_FALSE(d.hasPicture()); });

    EXPECT_NE(drawn.find(QStringLiteral("Volatilization")), nullptr);  // the picture's own text
    EXPECT_GT(drawn.shapes, without.shapes + 100);
    EXPECT_EQ(givenUp.text(), without.text());
    EXPECT_EQ(givenUp.shapes, without.shapes);
    EXPECT_TRUE(givenUp.images.empty());
    EXPECT_NE(givenUp.find(QStringLiteral("Simulation ID:  Field 7")), nullptr);
    EXPECT_NE(givenUp.find(QStringLiteral("1.98 g/day")), nullptr);
}

// A print that fails while the diagram is prepared leaves the window as the user sees it.
TEST_F(DiagramPrint, AFailedDiagramPrintRestoresTheWindowAndKeepsTheDialogOpen)
{
    const struct {
        const char* name;
        int option;
        std::function<void(RecordingPrinter&)> fail;
    } cases[] = {
        {"no printer, diagram", 1, [](RecordingPrinter& p) { p.failWith("No printer is installed."); }},
        {"page break refused before the diagram", 2, [](RecordingPrinter& p) { p.failAtPage(3); }},
        {"every page drawn, the file found incomplete at the end", 2,
         [](RecordingPrinter& p) { p.failAtEnd("The PDF file cannot be written: the disk is full."); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter& printer = desktop.recordingPrinter();
        printer.clear();
        c.fail(printer);
        bool stayedOpen = false;
        const size_t messagesBefore = desktop.messages().size();
        desktop.onShow("frmPrint", [&](Window& w) {
            auto& d = static_cast<frmPrint&>(w);
            d.OptPrint[c.option]->click();
            d.Command1->click();
            stayedOpen = !d.isHidden();
            expectScreenLook();
            d.Command2->click();
        });
        main().cmdPrint->click();
        flushDeletes();
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(desktop.messages().size(), messagesBefore + 1);
        EXPECT_TRUE(desktop.messages().back().prompt.startsWith("The simulation could not be printed"));
        printer.failWith({});
        printer.failAtPage(0);
        printer.failAtEnd({});
    }
}

// The real PDF printer on a full disk (a tmpfs of 64 KB): each of the three choices is told as a
// failure with its reason, leaves no PDF file, puts the diagram back as on screen, and keeps the
// dialog up with what was typed.
TEST_F(DiagramPrint, OnAFullDiskEachChoiceIsAFailureThatLeavesNoFile)
{
    if (QtPrinter::hasDefaultPrinter())
        GTEST_SKIP() << test::kPrinterInstalled;
    for (int option = 0; option < 3; ++option) {
        SCOPED_TRACE(option);
        test::ScratchMount disk(64);
        if (!disk.mounted()) {
            GTEST_SKIP() << disk.why();
        }
        ASSERT_TRUE(disk.fill());
        const QString folder = QString::fromStdString(disk.path());
        QtPrinter pdf(folder, [this] { return desktop.now(); });
        desktop.usePrinter(&pdf);
        const size_t messagesBefore = desktop.messages().size();
        bool stayedOpen = false;
        desktop.onShow("frmPrint", [&](Window& w) {
            auto& d = static_cast<frmPrint&>(w);
            d.txtSimID->setText(QStringLiteral("Field 7"));
            d.OptPrint[option]->click();
            d.Command1->click();
            stayedOpen = !d.isHidden() && d.txtSimID->text() == QLatin1String("Field 7");
            if (option > 0)
                expectScreenLook();
            d.Command2->click();
        });
        main().cmdPrint->click();
        flushDeletes();
        desktop.usePrinter(nullptr);

        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(desktop.messages().size(), messagesBefore + 1);
        const MessageRecord& m = desktop.messages().back();
        EXPECT_EQ(m.title, "Print Simulation");
        EXPECT_EQ(m.prompt, "The simulation could not be printed: nothing or only part of it was printed.\r\n"
                            "The PDF file "
                                + folder + "/Zorv print 2024-03-05 14-30-15.pdf cannot be written: the disk is full.");
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    }
}

// The real PDF printer in a folder that takes no locks (flock fails there as on a network folder
// whose lock service is not running, or a file system that has none): each of the three choices
// is printed to its PDF file, the user is told where, and no temporary stays.
TEST_F(DiagramPrint, InAFolderWithoutLocksEachChoiceIsPrinted)
{
    if (QtPrinter::hasDefaultPrinter())
        GTEST_SKIP() << test::kPrinterInstalled;
    const struct {
        int option;
        int error;
        const char* pdfName;
    } cases[] = {
        {0, ENOLCK, "Zorv print 2024-03-05 14-30-15.pdf"},
        {1, EOPNOTSUPP, "Zorv print 2024-03-05 14-30-15 (2).pdf"},
        {2, ENOSYS, "Zorv print 2024-03-05 14-30-15 (3).pdf"},
    };
    QTemporaryDir pdfFolder;
    ASSERT_TRUE(pdfFolder.isValid());
    QtPrinter pdf(pdfFolder.path(), [this] { return desktop.now(); });
    desktop.usePrinter(&pdf);
    QStringList printed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const test::RefusedCall noLocks(test::Call::Lock, QFile::encodeName(pdfFolder.path()).toStdString(), c.error);
        const size_t messagesBefore = desktop.messages().size();
        print(c.option);
        ASSERT_EQ(desktop.messages().size(), messagesBefore + 1);
        const QString path = pdfFolder.path() + u'/' + QLatin1String(c.pdfName);
        EXPECT_EQ(desktop.messages().back().prompt, "The printout was saved as a PDF file:\r\n" + path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().trimmed().endsWith("%%EOF"));
        printed << QLatin1String(c.pdfName);
        printed.sort();
        EXPECT_EQ(QDir(pdfFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u'|'),
                  printed.join(u'|'));
        EXPECT_GE(noLocks.refused(), 1);
        if (c.option > 0)
            expectScreenLook();
    }
    desktop.usePrinter(nullptr);
}

// The real PDF printer where the program's folder is read-only (a scratch mount): the tables go
// to a PDF file in the home folder and the user is told that file; where the home folder is
// read-only too, the print is told as a failure that names the file there, and the dialog stays.
TEST_F(DiagramPrint, WhereTheProgramFolderIsReadOnlyThePrintoutGoesHome)
{
    if (QtPrinter::hasDefaultPrinter())
        GTEST_SKIP() << test::kPrinterInstalled;
    const struct {
        const char* name;
        bool homeReadOnly;
    } cases[] = {
        {"the home folder can be written", false},
        {"the home folder is read-only too", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramAndHomeDisks disks;
        if (!disks.mounted())
            GTEST_SKIP() << disks.why();
        const QString program = disks.programPath();
        const QString home = disks.homePath();
        ASSERT_TRUE(disks.setReadOnly(true, c.homeReadOnly));
        QtPrinter pdf(program, [this] { return desktop.now(); });
        desktop.usePrinter(&pdf);
        const size_t messagesBefore = desktop.messages().size();
        bool stayedOpen = false;
        desktop.onShow("frmPrint", [&](Window& w) {
            auto& d = static_cast<frmPrint&>(w);
            d.OptPrint[0]->click();
            d.Command1->click();
            stayedOpen = !d.isHidden();
            if (stayedOpen)
                d.Command2->click();
        });
        main().cmdPrint->click();
        flushDeletes();
        desktop.usePrinter(nullptr);

        const QString path = home + QStringLiteral("/Zorv print 2024-03-05 14-30-15.pdf");
        ASSERT_EQ(desktop.messages().size(), messagesBefore + 1);
        const MessageRecord& m = desktop.messages().back();
        if (c.homeReadOnly) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(m.title, "Print Simulation");
            EXPECT_EQ(m.prompt.toStdString(),
                      ("The simulation could not be printed: nothing or only part of it was printed.\r\n"
                       "The PDF file " + path + " cannot be created: the disk is read-only.").toStdString());
            EXPECT_EQ(QDir(home).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
        } else {
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(m.title, "Print");
            EXPECT_EQ(m.prompt.toStdString(), ("The printout was saved as a PDF file:\r\n" + path).toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().trimmed().endsWith("%%EOF"));
        }
        EXPECT_EQ(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    }
}

}  // namespace
}  // namespace zorv
