// The diagram window: its texts for a computed simulation, the load step at every activation
// inside the program (shown, back from its help window) and not on an application switch, the
// opener's pointer and focus, a missing or damaged picture, the hidden window a print leaves,
// New Simulation, the keyboard and the print of its image.

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QKeyEvent>
#include <QExposeEvent>
#include <QWindow>
#include <QLocale>
#include <QPushButton>

#include "DiagramTestSupport.h"
#include "tests/platform/wmf/WmfTestSupport.h"
#include "core/frmHelpSmall.h"
#include "platform/TitleBand.h"

namespace zorv::testing {
namespace {

constexpr Pointer B = Pointer::Busy;
constexpr Pointer N = Pointer::Normal;

void press(QWidget& target, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

class DiagramWindow : public DiagramFixture {
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        desktop.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
        prog.st.SimID = "North plot 7";
        prog.st.SimComments.clear();
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        DiagramFixture::TearDown();
    }

    QPoint centred(const QWidget& w) const
    {
        const QSize screen{1920, 1080};
        return {(screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2};
    }
};

// Every text of the window for atrazine in a loam (the model's fixture state), as the window
// shows it: values through the display format, units joined without blanks but those given.
TEST_F(DiagramWindow, SetFormFillsEveryLabelFromTheComputedState)
{
    frmDiagram& d = diagram();
    const std::vector<std::pair<PictureLabel*, QString>> expected = {
        {d.Label10, "Version 3.00"},
        {d.Label9, "atrazine"},
        {d.Label15, "loam"},
        {d.Label3, "0.0159 g/day"},
        {d.Label4, "1.98 g/day"},
        {d.Label5, "17.3 g/day"},
        {d.lblConc[1], "2.01E-08 g/m\u00B3"},
        {d.lblConc[2], "0.198 g/m\u00B3"},
        {d.lblConc[3], "11.1 g/m\u00B3"},
        {d.lblConc[4], "0.495 g/m\u00B3"},
        {d.lblConc[5], "0.807 g/m\u00B3"},
        // Seven lines joined by line feeds alone, two of them empty; two blanks before "g".
        {d.Label2, "Fugacity = 0.231 \u00B5Pa\n\nMass in System = 1500  g\n\nMass in Soil = 1484  g\n"
                   "Conc in Soil = 0.749 g/m\u00B3\nConc in Soil = 0.638 \u00B5g/g of dry soil"},
        {d.lblDate, "Date:  3/5/24   Time:  2:30:15 PM"},
        // Empty comments: still two lines, CR LF between them.
        {d.lblSimID, "Simulation ID:  North plot 7\r\nAdditional Comments:  "},
        {d.Label11, "ZORV"},
        {d.Label13, "Environment:"},
        {d.Label14, "Chemical:"},
    };
    for (const auto& [label, text] : expected)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
    EXPECT_FALSE(d.Label2->text().contains(u'\r'));
    EXPECT_EQ(d.lblSimID->shownLines(), (QStringList{"Simulation ID:  North plot 7", "Additional Comments:  "}));
}

TEST_F(DiagramWindow, ValuesShowAsTheDisplayFormatWritesThem)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.0f, "0"}, {-1.5f, "-1.50"}, {240000.0f, "2.40E+05"}, {99.99999f, "100.0"}, {0.005f, "5.00E-03"}};
    for (const Case& c : cases) {
        prog.st.GReactDay = c.value;
        prog.st.ConcG[3] = c.value;
        prog.st.ChemMass = c.value;
        diagram().SetForm();
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(diagram().Label5->text(), t + " g/day");
        EXPECT_EQ(diagram().lblConc[3]->text(), t + " g/m\u00B3");
        EXPECT_TRUE(diagram().Label2->text().contains("\nMass in System = " + t + "  g\n")) << c.text;
    }
}

TEST_F(DiagramWindow, OpenerRunsTheLoadStepAtBuildAndAtShowThenOkFocusesDisplay)
{
    bool driven = false;
    const std::size_t before = desktop.pointerHistory().size();
    auto sinceClick = [&] {
        return std::vector<Pointer>(desktop.pointerHistory().begin() + std::ptrdiff_t(before),
                                    desktop.pointerHistory().end());
    };
    openDiagram([&](frmDiagram& d) {
        driven = true;
        // The opener's busy pointer, the load step when built, the load step when shown.
        EXPECT_EQ(sinceClick(), (std::vector<Pointer>{B, B, N, B, N}));
        EXPECT_TRUE(d.hasPicture());
        EXPECT_EQ(d.pos(), centred(d));
        EXPECT_EQ(d.size(), QSize(twipsToPixels(9000), twipsToPixels(6585)));
        EXPECT_TRUE(d.lblSimID->isHidden());
        EXPECT_TRUE(d.lblDate->isHidden());
        EXPECT_FALSE(d.cmdDiag_OK->isHidden());
        EXPECT_FALSE(d.cmdDiag_Help->isHidden());
        EXPECT_TRUE(d.cmdDiag_OK->isDefault());
        EXPECT_EQ(d.focusWidget(), d.cmdDiag_OK);
        EXPECT_EQ(d.Label3->text(), "0.0159 g/day");
        d.cmdDiag_OK->click();
    });
    EXPECT_TRUE(driven);
    EXPECT_EQ(sinceClick(), (std::vector<Pointer>{B, B, N, B, N, N}));
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmDiagram.exists());
    EXPECT_EQ(main().focusWidget(), main().cmdCalcs);

    // The next opening builds the window afresh.
    QPointer<frmDiagram> second;
    openDiagram([&](frmDiagram& d) {
        second = &d;
        d.cmdDiag_OK->click();
    });
    EXPECT_FALSE(second.isNull());
    flushDeletes();
    EXPECT_TRUE(second.isNull());
}

TEST_F(DiagramWindow, ReturnFromHelpRunsTheLoadStepAgain)
{
    openDiagram([&](frmDiagram& d) {
        d.move(10, 10);
        const std::size_t pointersBefore = desktop.pointerHistory().size();
        desktop.onShow("frmHelpSmall", [&](Window& w) {
            auto& help = static_cast<frmHelpSmall&>(w);
            EXPECT_EQ(prog.st.HelpKey, "DIAG");
            EXPECT_EQ(help.Label1->text(), "Help  -  Diagram");
            desktop.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 41, 2)));
            help.Command1->click();
        });
        d.cmdDiag_Help->click();
        EXPECT_TRUE(prog.st.HelpKey.empty());
        EXPECT_FALSE(d.isHidden());
        // Centred and refilled again: the hidden date label holds the time of the return.
        EXPECT_EQ(d.pos(), centred(d));
        EXPECT_EQ(d.lblDate->text(), "Date:  3/5/24   Time:  2:41:02 PM");
        const std::vector<Pointer> after(desktop.pointerHistory().begin() + std::ptrdiff_t(pointersBefore),
                                         desktop.pointerHistory().end());
        EXPECT_EQ(after.back(), N);
        EXPECT_GE(std::count(after.begin(), after.end(), B), 2);  // the viewer's and the diagram's load steps
        d.cmdDiag_OK->click();
    });
}

TEST_F(DiagramWindow, ComingBackFromAnotherApplicationDoesNotReload)
{
    openDiagram([&](frmDiagram& d) {
        const std::size_t pointers = desktop.pointerHistory().size();
        desktop.setNow(QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0)));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&d, &activate);
        EXPECT_EQ(desktop.pointerHistory().size(), pointers);
        EXPECT_EQ(d.lblDate->text(), "Date:  3/5/24   Time:  2:30:15 PM");
        d.cmdDiag_OK->click();
    });
}

// The window keeps its ground as an image: painting it again, an expose and a move copy that
// image. The picture is played again for a load step, a new size, or a white-ground label shown
// or hidden over it (the window's own painting leaves out what such a label covers).
TEST_F(DiagramWindow, ThePictureIsPlayedOnceForEveryPaintUntilTheNextLoadOrSize)
{
    openDiagram([&](frmDiagram& d) {
        const QPoint inPicture(twipsToPixels(8000), twipsToPixels(3000));
        d.repaint();
        d.repaint();
        const QImage painted = d.grab().toImage();
        EXPECT_NE(painted.pixel(inPicture), qRgb(255, 255, 255));
        QExposeEvent expose(QRegion(d.rect()));
        QCoreApplication::sendEvent(d.windowHandle(), &expose);
        QCoreApplication::processEvents();
        d.move(d.pos() + QPoint(40, 30));
        QCoreApplication::processEvents();
        d.update();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.pictureReplays(), 1);

        // Read again with the identifier label shown, then the label hidden: no hole is left.
        d.lblSimID->show();
        d.Form_Activate();
        d.repaint();
        d.repaint();
        EXPECT_EQ(d.pictureReplays(), 2);
        d.lblSimID->hide();
        d.repaint();
        d.repaint();
        EXPECT_EQ(d.pictureReplays(), 3);
        EXPECT_TRUE(d.grab().toImage() == painted) << "the ground under the label stayed empty";

        d.setFixedSize(d.size() + QSize(30, 20));
        d.repaint();
        d.repaint();
        EXPECT_EQ(d.pictureReplays(), 4);
        EXPECT_EQ(d.grab().toImage().pixel(inPicture), painted.pixel(inPicture));
        d.cmdDiag_OK->click();
    });
}

// A picture not drawn whole within the screen's drawing time is taken as damaged: the window
// looks as one without its picture, labels and all, and the picture is not played again before
// the next load step.
TEST_F(DiagramWindow, APictureGivenUpOnScreenLeavesTheGroundWhiteUntilTheNextLoad)
{
    diagram();
    desktop.setSteadyClock(everyDeadlinePassed());
    openDiagram([&](frmDiagram& d) {
        const QPoint inPicture(twipsToPixels(8000), twipsToPixels(3000));
        QCoreApplication::processEvents();
        const QImage givenUp = d.grab().toImage();
        QExposeEvent expose(QRegion(d.rect()));
        QCoreApplication::sendEvent(d.windowHandle(), &expose);
        QCoreApplication::processEvents();
        d.repaint();
        const QSize size = d.size();
        d.setFixedSize(size + QSize(30, 20));  // a new image, still without the picture
        d.repaint();
        d.setFixedSize(size);
        d.repaint();
        EXPECT_EQ(d.pictureReplays(), 1);
        EXPECT_EQ(givenUp.pixel(inPicture), qRgb(255, 255, 255));
        const QRect summary = d.Label2->geometry();
        int written = 0;
        for (int y = summary.top(); y <= summary.bottom(); ++y)
            for (int x = summary.left(); x <= summary.right(); ++x)
                written += givenUp.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(written, 200) << "the summary's text is not drawn";

        // Read again, given up again; then without the picture at all the window looks the same.
        d.Form_Activate();
        d.repaint();
        EXPECT_EQ(d.pictureReplays(), 2);
        QFile::remove(folder.filePath(QStringLiteral("Images/ZorvDiag.wmf")));
        d.Form_Activate();
        d.repaint();
        EXPECT_FALSE(d.hasPicture());
        EXPECT_TRUE(d.grab().toImage() == givenUp) << "not the look of a window without its picture";

        // With time to draw it (a clock that stands still), the picture shows again.
        copyRuntimeFile(QStringLiteral("Images/ZorvDiag.wmf"));
        desktop.setSteadyClock(SteppingClock(std::chrono::hours(0)).reading());
        d.Form_Activate();
        d.repaint();
        EXPECT_EQ(d.pictureReplays(), 3);
        EXPECT_NE(d.grab().toImage().pixel(inPicture), qRgb(255, 255, 255));
        d.cmdDiag_OK->click();
    });
}

// A picture given up on screen by the count that precedes its play, though it draws nothing:
// the clock is read at every record of the count, whatever was drawn.
TEST_F(DiagramWindow, APictureThatDrawsNothingIsGivenUpOnScreenAtItsDeadline)
{
    writeRuntimeFile("Images/ZorvDiag.wmf", fontSizesWmf(60, false));
    const SteppingClock clock(std::chrono::nanoseconds(WmfPicture::ScreenDrawingTime) / 100);
    diagram();
    desktop.setSteadyClock(clock.reading());
    openDiagram([&](frmDiagram& d) {
        ASSERT_TRUE(d.hasPicture());
        d.grab();
        EXPECT_EQ(d.pictureReplays(), 1);
        EXPECT_GE(clock.readings(), 100);
        EXPECT_LE(clock.readings(), 104);
        // Given up, so taken as damaged: a new size does not play it again.
        d.setFixedSize(d.size() + QSize(30, 20));
        d.grab();
        EXPECT_EQ(d.pictureReplays(), 1);
        d.cmdDiag_OK->click();
    });
}

TEST_F(DiagramWindow, EnterPressesOkAndEscapeDoesNothing)
{
    openDiagram([&](frmDiagram& d) {
        press(d, Qt::Key_Escape);
        EXPECT_FALSE(d.isHidden());
        press(*d.cmdDiag_OK, Qt::Key_Return);
        EXPECT_TRUE(d.isHidden());
    });
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmDiagram.exists());
    EXPECT_EQ(main().focusWidget(), main().cmdCalcs);
}

// A picture that cannot be read leaves the window's ground empty; the window still opens, shows
// every label and closes, and nothing is asked of the user.
TEST_F(DiagramWindow, MissingOrDamagedPictureLeavesTheGroundEmpty)
{
    QFile shipped(QStringLiteral(ZORV_SOURCE_DIR "/Images/ZorvDiag.wmf"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray good = shipped.readAll();
    const QString path = folder.filePath(QStringLiteral("Images/ZorvDiag.wmf"));
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"missing", [&] { QFile::remove(path); }},
        {"empty", [&] { writeRuntimeFile("Images/ZorvDiag.wmf", {}); }},
        {"cut in half", [&] { writeRuntimeFile("Images/ZorvDiag.wmf", good.left(good.size() / 2)); }},
        {"not a metafile", [&] { writeRuntimeFile("Images/ZorvDiag.wmf", QByteArray(4000, 'x')); }},
        {"a folder", [&] { QFile::remove(path); QDir().mkpath(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        openDiagram([&](frmDiagram& d) {
            EXPECT_FALSE(d.hasPicture());
            EXPECT_EQ(d.Label4->text(), "1.98 g/day");
            const QImage image = d.grab().toImage();
            // The ground is white where the picture would be (beside the labels).
            EXPECT_EQ(image.pixel(twipsToPixels(8000), twipsToPixels(3000)), qRgb(255, 255, 255));
            d.cmdDiag_OK->click();
        });
        flushDeletes();
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
    EXPECT_TRUE(desktop.messages().empty());
}

// A diagram print builds the window hidden and leaves it built with the values of that moment;
// pressing Diagram then shows the same window refilled from the current state, on screen
// without the print-only labels.
TEST_F(DiagramWindow, HiddenWindowLeftByAPrintIsReusedAndRefilled)
{
    frmDiagram& built = diagram();
    built.cmdDiag_OK->hide();
    built.cmdDiag_Help->hide();
    built.lblSimID->show();
    built.lblDate->show();
    EXPECT_EQ(built.Label9->text(), "atrazine");

    compute(chemicals().at(1), soils().at(2));
    desktop.setNow(QDateTime(QDate(2024, 3, 7), QTime(8, 5, 0)));
    openDiagram([&](frmDiagram& d) {
        EXPECT_EQ(&d, &built);
        EXPECT_EQ(d.Label9->text(), "lindane");
        EXPECT_EQ(d.Label15->text(), "clay");
        EXPECT_EQ(d.lblDate->text(), "Date:  3/7/24   Time:  8:05:00 AM");
        EXPECT_TRUE(d.lblSimID->isHidden());
        EXPECT_TRUE(d.lblDate->isHidden());
        EXPECT_FALSE(d.cmdDiag_OK->isHidden());
        EXPECT_FALSE(d.cmdDiag_Help->isHidden());
        d.cmdDiag_OK->click();
    });
}

TEST_F(DiagramWindow, NewSimulationDestroysADiagramLeftHidden)
{
    QPointer<frmDiagram> built = &diagram();
    main().setOutputsAndToolsEnabled(true);
    desktop.answerNext(AnswerOK);
    main().cmdNewSm->click();
    EXPECT_FALSE(prog.forms.frmDiagram.exists());
    flushDeletes();
    EXPECT_TRUE(built.isNull());
}

TEST_F(DiagramWindow, FailedComputeLeavesDiagramClosed)
{
    acceptAllSteps();
    prog.st.Depth = 0;  // a zero volume: the model cannot finish
    desktop.answerNext(AnswerOK);
    main().cmdRunSm->click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_FALSE(ownEnabled(main().cmdDiag));
    EXPECT_FALSE(prog.forms.frmDiagram.exists());
}

// The print paints the picture as vectors and the visible labels as text, at the window's twips
// size from the place given.
TEST_F(DiagramWindow, PrintFormDrawsPictureAndVisibleLabelsInTwips)
{
    frmDiagram& d = diagram();
    d.cmdDiag_OK->hide();
    d.cmdDiag_Help->hide();
    d.lblSimID->show();
    RecordingPrinter& printer = desktop.recordingPrinter();
    ASSERT_TRUE(printer.begin(QStringLiteral("diagram")));
    d.PrintForm(printer, QPointF(1000, 2000));
    printer.end();
    ASSERT_EQ(printer.lastJob().pages.size(), 1u);
    const PrintedPage& page = printer.lastJob().pages.front();
    EXPECT_TRUE(page.images.empty());  // no bitmap: the picture is drawn as shapes
    EXPECT_GT(page.shapes, 100);
    // Labels at their twips place (the baseline lies one ascent below the top).
    const PrintedText* id = page.find(QStringLiteral("Simulation ID:  North plot 7"));
    ASSERT_NE(id, nullptr);
    EXPECT_NEAR(id->position.x(), 1000 + 5160, 20);
    EXPECT_GT(id->position.y(), 2000 + 5640);
    EXPECT_LT(id->position.y(), 2000 + 5640 + 255);
    EXPECT_NE(page.find(QStringLiteral("Additional Comments:  ")), nullptr);
    EXPECT_NE(page.find(QStringLiteral("0.0159 g/day")), nullptr);
    EXPECT_NE(page.find(QStringLiteral("Volatilization")), nullptr);  // the picture's own text
    EXPECT_EQ(page.find(QStringLiteral("O&K")), nullptr);
    EXPECT_EQ(page.find(QStringLiteral("Date:")), nullptr);  // hidden
    // The summary's lines are as far apart on paper as on screen, in twips (8.25-point text).
    const PrintedText* soil = page.find(QStringLiteral("Mass in Soil = "));
    const PrintedText* conc = page.find(QStringLiteral("Conc in Soil = 0.749"));
    ASSERT_NE(soil, nullptr);
    ASSERT_NE(conc, nullptr);
    const double lineTwips = pixelsToTwips(QFontMetrics(d.Label2->shownFont()).lineSpacing());
    EXPECT_NEAR(conc->position.y() - soil->position.y(), lineTwips, 20);
    EXPECT_GT(lineTwips, 170);
    EXPECT_LT(lineTwips, 230);
}

// A picture given up on the page itself, its rehearsal drawn whole, is covered by the ground
// again: the page looks as that of a window without its picture. The readings of a print that
// stands still show where the page's play begins (it is the last walk, a reading a record); a
// clock that jumps an hour half way through it gives the page up there. Both prints take the
// picture read by the one before them, with its counts: they walk the same records.
TEST_F(DiagramWindow, APictureGivenUpOnItsPageIsCoveredByTheGround)
{
    const QString path = folder.filePath(QStringLiteral("Images/ZorvDiag.wmf"));
    WmfPicture shipped;
    ASSERT_TRUE(LoadWmfFile(path, shipped, kUntimed).ok);
    const auto printed = [&](std::function<frmDiagram::DrawingClock::time_point()> clock) {
        frmDiagram& d = diagram();
        d.Form_Load();
        desktop.setSteadyClock(std::move(clock));
        QImage image(d.size(), QImage::Format_RGB32);
        QPainter p(&image);
        d.paintClientArea(p);
        return image;
    };
    printed(SteppingClock(std::chrono::hours(0)).reading());
    const SteppingClock still(std::chrono::hours(0));
    const QImage drawn = printed(still.reading());
    const int readings = still.readings();
    const int jump = readings - shipped.recordCount() / 2;
    const QImage givenUp = printed([count = std::make_shared<int>(0), jump] {
        return frmDiagram::DrawingClock::time_point() + std::chrono::hours(++*count > jump ? 1 : 0);
    });
    ASSERT_TRUE(QFile::remove(path));
    const QImage without = printed(still.reading());
    EXPECT_FALSE(diagram().hasPicture());
    EXPECT_FALSE(drawn == without);
    EXPECT_TRUE(givenUp == without) << "what was drawn of the picture shows";
}

}  // namespace
}  // namespace zorv::testing

namespace zorv::testing {
namespace {

// No user text is cut off: long names, identifier and comments are shown whole inside the
// window; texts that fit keep the layout's box and font.
TEST_F(DiagramWindow, LongUserTextsShowWholeInsideTheWindow)
{
    prog.st.CurChemName = "2,2',4,4',5,5'-Hexachlorobiphenyl (PCB 153)";
    prog.st.CurEnvName = "User defined - Default - version 2.00";
    prog.st.SimID = "Spring application on the north plot, second year";
    prog.st.SimComments = "Rain on the third day; the sprayer was calibrated again before the second pass";
    frmDiagram& d = diagram();
    d.SetForm();
    const QRect window = d.rect();
    for (PictureLabel* label : d.findChildren<PictureLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QFontMetricsF m(label->shownFont());
        QString shown = label->shownLines().join(QString());
        QString text = label->text();
        shown.remove(u' ');
        text.remove(u' ').remove(u'\r').remove(u'\n');
        EXPECT_EQ(shown, text);
        for (const QString& line : label->shownLines())
            EXPECT_LE(m.horizontalAdvance(line), label->width());
        const double room = std::max<double>(label->height(), QFontMetricsF(label->designFont()).lineSpacing());
        EXPECT_LE(label->shownLines().size() * m.lineSpacing(), room + 0.5);
        EXPECT_TRUE(window.contains(label->geometry())) << "reaches outside the window";
    }
    // The identifier label ends at the window's right edge.
    EXPECT_EQ(d.lblSimID->geometry().right(), window.right());
    // The environment name no longer fits one line of 12 points: it is wrapped and stepped down.
    EXPECT_LT(d.Label15->shownFont().pixelSize(), d.Label15->designFont().pixelSize());
    EXPECT_EQ(d.Label15->geometry(), d.Label15->designGeometry());
    // Short names keep the design font.
    prog.st.CurChemName = "Atrazine";
    d.SetForm();
    EXPECT_EQ(d.Label9->shownFont().pixelSize(), d.Label9->designFont().pixelSize());
    EXPECT_EQ(d.Label9->shownLines(), QStringList{"Atrazine"});
}

}  // namespace
}  // namespace zorv::testing
