// The print dialog: its controls, what every opening fills in, Print and Cancel with the
// identifier and comments, the tables print, a failing printer, Help, the keyboard, and New
// Simulation building it afresh.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "core/DialogTestSupport.h"
#include "app/MainWindowTestSupport.h"
#include "app/frmMain.h"
#include "output/frmPrint.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "support/Screenshots.h"
#include "PrintTestSupport.h"

namespace zorv {
namespace {

using namespace zorv::testing;

class PrintDialog : public PrintFixture {
protected:
    void SetUp() override
    {
        // The screen size is set before the main window is built, so the dialog's expected
        // position can be worked out from 1280 by 1024.
        desktop.setScreenSize({1280, 1024});
        // Calling main() builds the main window before the simulation is computed and its output
        // buttons are enabled.
        main();
        computeFixtureSimulation(prog.st);
        // Print Simulation is reached through cmdPrint, so every test needs the outputs enabled
        // before openPrint can click it.
        main().setOutputsAndToolsEnabled(true);
    }

    // Every test reaches the main window through this accessor, which returns it from prog.forms.
    frmMain& main() { return prog.forms.frmMain.get(); }

    // Presses Print Simulation on the main window with a driver for the dialog.
    void openPrint(std::function<void(frmPrint&)> drive)
    {
        // The driver runs inside the onShow callback, while the dialog is on screen. The flag
        // catches a click that never showed frmPrint.
        bool ran = false;
        desktop.onShow("frmPrint", [&](Window& w) {
            ran = true;
            drive(static_cast<frmPrint&>(w));
        });
        main().cmdPrint->click();
        // Deferred deletions are flushed before the caller looks at the state, so checks such as
        // exists() see the result of closing.
        flushDeletes();
        EXPECT_TRUE(ran);
    }
};

TEST_F(PrintDialog, ControlsSitAtTheirDesignPlaces)
{
    // get() builds the dialog without showing it, so its geometry and parentage can be checked
    // directly.
    frmPrint& d = prog.forms.frmPrint.get();
    // The design size in twips is converted to pixels. The position is centred: for a dialog w
    // pixels wide, x is (1280 - w) / 2.
    EXPECT_EQ(d.size(), QSize(twipsToPixels(6795), twipsToPixels(6045)));
    EXPECT_EQ(d.pos(), QPoint((1280 - d.width()) / 2, (1024 - d.height()) / 2));
    // Entries are design twips. Controls inside Frame1 and Frame2 are placed relative to their
    // frame, which is why txtSimID sits at 240,600 rather than at dialog coordinates.
    expectPlacements(&d, {{"lblTitle", 0, 0, 6975, 255},
                          {"Label3", 1440, 480, 4095, 255},
                          {"Label2", 1440, 960, 4095, 255},
                          {"Frame1", 600, 1440, 5655, 2415},
                          {"Label1_2", 240, 240, 2895, 255},
                          {"txtSimID", 240, 600, 5055, 285},
                          {"Label1_1", 240, 1080, 2895, 255},
                          {"txtComments", 240, 1440, 5055, 285},
                          {"chkDate", 240, 1800, 4935, 495},
                          {"Frame2", 600, 4080, 5655, 855},
                          {"OptPrint_0", 720, 360, 855, 255},
                          {"OptPrint_1", 2040, 360, 1095, 255},
                          {"OptPrint_2", 3480, 360, 2055, 255},
                          {"Command1", 2520, 5280, 1095, 375},
                          {"Command2", 3840, 5280, 1095, 375},
                          {"cmdPS_Help", 5160, 5280, 1095, 375}});
    // These five are expected to be children of Frame1, and the three options children of Frame2,
    // which makes the relative placements above hold.
    for (QWidget* inFirst : std::initializer_list<QWidget*>{d.Label1[2], d.txtSimID, d.Label1[1], d.txtComments, d.chkDate})
        EXPECT_EQ(inFirst->parentWidget(), d.Frame1) << inFirst->objectName().toStdString();
    for (QRadioButton* option : d.OptPrint)
        EXPECT_EQ(option->parentWidget(), d.Frame2);

    EXPECT_EQ(d.lblTitle->text(), "Print Simulation");
    EXPECT_EQ(d.lblTitle->backColour(), TitleBandColour);
    EXPECT_EQ(d.Label1[2]->text(), "Simulation Identifier");
    EXPECT_EQ(d.Label1[1]->text(), "Additional Comments");
    EXPECT_EQ(d.Frame1->title(), "");
    EXPECT_EQ(d.Frame2->title(), "Print");
    EXPECT_EQ(d.OptPrint[0]->text(), "Tables");
    EXPECT_EQ(d.OptPrint[1]->text(), "Diagram");
    EXPECT_EQ(d.OptPrint[2]->text(), "Tables and Diagrams");
    EXPECT_EQ(d.Command1->text(), "&Print");
    EXPECT_EQ(d.Command2->text(), "&Cancel");
    EXPECT_EQ(d.cmdPS_Help->text(), "&Help");
    // Command1 is the default button, which is what lets Enter in a text box print in a later
    // test.
    EXPECT_TRUE(d.Command1->isDefault());
    for (QWidget* bold : std::initializer_list<QWidget*>{d.Label3, d.Label2, d.Frame1, d.Frame2, d.Command1, d.Command2, d.cmdPS_Help}) {
        EXPECT_TRUE(bold->font().bold()) << bold->objectName().toStdString();
        EXPECT_EQ(bold->font().family(), "MS Sans Serif");
    }
    // Only the two sizes that differ are pinned, 9.75 for Label3 and 8.25 for Frame2.
    EXPECT_DOUBLE_EQ(d.Label3->font().pointSizeF(), 9.75);
    EXPECT_DOUBLE_EQ(d.Frame2->font().pointSizeF(), 8.25);
    EXPECT_FALSE(d.txtSimID->font().bold());
    EXPECT_FALSE(d.OptPrint[0]->font().bold());
    // A picture of the built dialog is saved under the name print, as frmPrint.
    SaveWindowPicture(d, QStringLiteral("print"), "frmPrint");
}

// Every opening starts from the state, the stamp ticked and Tables chosen; the dialog is built
// once, so its caption keeps the time of the build.
TEST_F(PrintDialog, EveryOpeningFillsTheBoxesTicksTheStampAndChoosesTables)
{
    // The state is set before the first opening, so the boxes can only show these values if the
    // dialog reads the state when it opens.
    prog.st.SimID = "Field 7";
    prog.st.SimComments = "spring";
    // The stamp's time comes from the desktop clock when the dialog is built. The second opening
    // moves the clock and still expects this exact caption.
    const QString caption = "Print Date and Time Stamp   (3/5/24; 2:30:15 PM)";
    // This keeps the first dialog's address, so the second opening can prove it reuses the same
    // object.
    frmPrint* built = nullptr;
    openPrint([&](frmPrint& d) {
        built = &d;
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        EXPECT_EQ(d.Label3->text(), "Atrazine");
        EXPECT_EQ(d.Label2->text(), "Loam with roots");
        EXPECT_EQ(d.txtSimID->text(), "Field 7");
        EXPECT_EQ(d.txtComments->text(), "spring");
        EXPECT_TRUE(d.chkDate->isChecked());
        EXPECT_EQ(d.chkDate->text(), caption);
        // Option 0 is Tables, the choice made at every opening.
        EXPECT_EQ(d.chosenOption(), 0);
        // The user changes everything, then cancels.
        d.txtSimID->setText("typed");
        d.txtComments->setText("typed too");
        d.chkDate->setChecked(false);
        d.OptPrint[2]->click();
        d.Command2->click();
    });
    // Cancel only hides the dialog, so the object and its build-time caption survive to the next
    // opening.
    EXPECT_TRUE(prog.forms.frmPrint.exists());  // hidden, not destroyed
    EXPECT_EQ(prog.st.SimID, "Field 7");
    EXPECT_EQ(prog.st.SimComments, "spring");
    // Closing the dialog leaves focus on cmdFile of the main window.
    EXPECT_EQ(main().focusWidget(), main().cmdFile);

    // The clock moves to 3:00 PM on the same day, but the reused dialog keeps the 2:30:15 PM
    // caption.
    desktop.setNow(QDateTime(QDate(2024, 3, 5), QTime(15, 0, 0)));
    prog.st.CurChemName = "Lindane";  // a later simulation
    openPrint([&](frmPrint& d) {
        EXPECT_EQ(&d, built);
        EXPECT_EQ(d.Label3->text(), "Lindane");
        // Cancel discarded the typed texts, so the boxes refill from the state, and the stamp and
        // Tables come back even though the user had changed them.
        EXPECT_EQ(d.txtSimID->text(), "Field 7");
        EXPECT_EQ(d.txtComments->text(), "spring");
        EXPECT_TRUE(d.chkDate->isChecked());
        EXPECT_EQ(d.chosenOption(), 0);
        EXPECT_EQ(d.chkDate->text(), caption);
        d.Command2->click();
    });
}

TEST_F(PrintDialog, NewSimulationDestroysItAndTheNextOpeningIsBuiltAfresh)
{
    // Opening and cancelling once leaves a built dialog for New Simulation to destroy.
    openPrint([](frmPrint& d) { d.Command2->click(); });
    // New Simulation asks for confirmation, and AnswerOK accepts it.
    desktop.answerNext(AnswerOK);
    main().cmdNewSm->click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmPrint.exists());
    desktop.setNow(QDateTime(QDate(2024, 3, 6), QTime(8, 15, 0)));
    // The outputs are enabled again before reopening, so cmdPrint can be used.
    main().setOutputsAndToolsEnabled(true);
    prog.st.SimID = "second";
    openPrint([](frmPrint& d) {
        // A fresh build reads the new clock, so 08:15 shows as 8:15:00 AM.
        EXPECT_EQ(d.chkDate->text(), "Print Date and Time Stamp   (3/6/24; 8:15:00 AM)");
        EXPECT_EQ(d.txtSimID->text(), "second");
        d.Command2->click();
    });
}

// Print stores what the boxes hold (empty included) and prints it; Cancel and Escape store nothing.
TEST_F(PrintDialog, PrintStoresTheIdentifierAndCommentsCancelDoesNot)
{
    // Each case closes the dialog in its own way and says whether the boxes should reach the state
    // and a job should be printed.
    const struct {
        const char* name;
        std::function<void(frmPrint&)> close;
        bool stored;
    } cases[] = {
        {"Print", [](frmPrint& d) { d.Command1->click(); }, true},
        {"Enter in the comments box", [](frmPrint& d) { pressKey(d.txtComments, Qt::Key_Return); }, true},
        {"Cancel", [](frmPrint& d) { d.Command2->click(); }, false},
        {"Escape", [](frmPrint& d) { pressKey(d.txtSimID, Qt::Key_Escape); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prog.st.SimID = "old id";
        prog.st.SimComments = "old comments";
        // The printer is cleared for each case, so the job count refers to that case alone.
        desktop.recordingPrinter().clear();
        // Focus starts on cmdPrint, and every way of closing is expected to move it to cmdFile.
        main().cmdPrint->setFocus();
        openPrint([&](frmPrint& d) {
            d.txtSimID->setText("new id");
            // Emptying the comments checks that an empty text is stored as empty rather than
            // skipped.
            d.txtComments->setText("");
            c.close(d);
            EXPECT_TRUE(d.isHidden());
        });
        EXPECT_EQ(prog.st.SimID, c.stored ? "new id" : "old id");
        EXPECT_EQ(prog.st.SimComments, c.stored ? "" : "old comments");
        EXPECT_EQ(main().focusWidget(), main().cmdFile);
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        EXPECT_TRUE(desktop.messages().empty());
        // This is an assertion, so lastJob is never read when no job was recorded.
        ASSERT_EQ(desktop.recordingPrinter().jobs().size(), c.stored ? 1u : 0u);
        if (!c.stored)
            continue;
        const PrintJob& job = desktop.recordingPrinter().lastJob();
        EXPECT_TRUE(job.ended);
        ASSERT_EQ(job.pages.size(), 2u);
        EXPECT_TRUE(job.pages[0].text().contains("Simulation ID:  new id"));
        // With empty comments, the first page carries no Comments line.
        EXPECT_FALSE(job.pages[0].text().contains("Comments"));
        // The next opening shows what Print stored.
        openPrint([](frmPrint& d) {
            EXPECT_EQ(d.txtSimID->text(), "new id");
            EXPECT_EQ(d.txtComments->text(), "");
            d.Command2->click();
        });
    }
}

// "Tables": the two report pages and the end of the document, the same as the report alone.
TEST_F(PrintDialog, TablesPrintsTheTwoReportPagesAndEndsTheDocument)
{
    // Print is pressed with the opening's default choice, Tables.
    openPrint([](frmPrint& d) { d.Command1->click(); });
    ASSERT_EQ(desktop.recordingPrinter().jobs().size(), 1u);
    const PrintJob& job = desktop.recordingPrinter().lastJob();
    EXPECT_TRUE(job.ended);
    ASSERT_EQ(job.pages.size(), 2u);
    // Tables draws only text, so neither page has images.
    EXPECT_TRUE(job.pages[0].images.empty());
    EXPECT_TRUE(job.pages[1].images.empty());
    EXPECT_EQ(job.pages[0].texts.front().text, "Zorv Model");
    EXPECT_EQ(job.pages[1].texts.back().text, "77.6");
    // Busy while printing, normal at the end.
    const std::vector<Pointer>& pointers = desktop.pointerHistory();
    ASSERT_GE(pointers.size(), 2u);
    EXPECT_EQ(pointers[pointers.size() - 2], Pointer::Busy);
    EXPECT_EQ(pointers.back(), Pointer::Normal);
}

// A failed print is told, nothing is pretended: the dialog stays up with its texts for another try.
TEST_F(PrintDialog, AFailingPrinterIsToldAndTheDialogStaysOpen)
{
    // Each case makes the printer fail at a different point and gives the number of pages the
    // failed job keeps.
    const struct {
        const char* name;
        std::function<void(RecordingPrinter&)> fail;
        const char* reason;
        size_t pagesPrinted;
    } cases[] = {
        {"no printer", [](RecordingPrinter& p) { p.failWith("No printer is installed."); }, "No printer is installed.", 0},
        {"off line after the first page", [](RecordingPrinter& p) { p.failAtPage(2, "The printer went off line."); },
         "The printer went off line.", 1},
        {"both pages drawn, the file found incomplete at the end",
         [](RecordingPrinter& p) { p.failAtEnd("The PDF file /x/Zorv print.pdf cannot be written: the disk is full."); },
         "The PDF file /x/Zorv print.pdf cannot be written: the disk is full.", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter& printer = desktop.recordingPrinter();
        printer.clear();
        c.fail(printer);
        main().cmdPrint->setFocus();
        // Messages are counted first, so exactly one warning must be added by the failed print.
        const size_t messagesBefore = desktop.messages().size();
        openPrint([&](frmPrint& d) {
            d.txtSimID->setText("retry me");
            d.Command1->click();
            // After the failure the dialog stays shown, with the typed identifier still in its
            // box.
            EXPECT_FALSE(d.isHidden());
            EXPECT_EQ(d.txtSimID->text(), "retry me");
            EXPECT_EQ(desktop.pointer(), Pointer::Normal);
            ASSERT_EQ(desktop.messages().size(), messagesBefore + 1);
            const MessageRecord& m = desktop.messages().back();
            EXPECT_EQ(m.style, StyleWarn);
            EXPECT_EQ(m.title, "Print Simulation");
            // The prompt is a fixed sentence, then CRLF, then the printer's own reason.
            EXPECT_EQ(m.prompt, QStringLiteral("The simulation could not be printed: nothing or only part of it was "
                                               "printed.\r\n")
                                    + c.reason);
            // The printer back, the same dialog prints.
            printer.failWith({});
            printer.failAtPage(0);
            printer.failAtEnd({});
            d.Command1->click();
            EXPECT_TRUE(d.isHidden());
        });
        // The failed attempt and the good one are two jobs. The first keeps only the pages drawn
        // before the failure.
        ASSERT_EQ(printer.jobs().size(), 2u);
        EXPECT_EQ(printer.jobs()[0].pages.size(), c.pagesPrinted);
        EXPECT_EQ(printer.jobs()[1].pages.size(), 2u);
        // The identifier reaches the state only through the successful print.
        EXPECT_EQ(prog.st.SimID, "retry me");
        EXPECT_EQ(main().focusWidget(), main().cmdFile);
    }
}

TEST_F(PrintDialog, HelpGreysTheBandAndShowsThePrintPage)
{
    // A short RTF help page is written where the help window reads it.
    writeRuntimeFile("HelpFile/Print.rtf", "{\\rtf1\\ansi Printing a simulation\\par}");
    openPrint([&](frmPrint& d) {
        QColor bandWhileShown;
        std::string keyWhileShown;
        // A nested onShow records the band colour and help key while help is up, then closes the
        // help window through its cmdClose button.
        desktop.onShow("frmHelpLarge", [&](Window& help) {
            bandWhileShown = d.lblTitle->backColour();
            keyWhileShown = prog.st.HelpKey;
            QPushButton* close = help.findChild<QPushButton*>("cmdClose");
            ASSERT_NE(close, nullptr);
            close->click();
        });
        d.cmdPS_Help->click();
        flushDeletes();
        // While help is shown the band is grey and HelpKey is PRINT. Afterwards the band colour
        // comes back, the key is emptied and the dialog stays open.
        EXPECT_EQ(bandWhileShown, TitleBandGreyColour);
        EXPECT_EQ(keyWhileShown, "PRINT");
        EXPECT_EQ(d.lblTitle->backColour(), TitleBandColour);
        EXPECT_EQ(prog.st.HelpKey, "");
        EXPECT_FALSE(d.isHidden());
        d.Command2->click();
    });
    // Only the dialog and the help window were shown, in that order.
    EXPECT_EQ(desktop.shown(), (QStringList{"frmPrint", "frmHelpLarge"}));
}

// Tab runs from the identifier down the dialog and along the buttons; the print choice is one
// stop, on the chosen option (Tables at every opening).
TEST_F(PrintDialog, TabRunsDownTheDialogAndAlongTheButtons)
{
    frmPrint& d = prog.forms.frmPrint.get();
    QStringList chain;
    // The walk follows the focus chain from txtSimID until it comes back to the start or reaches
    // null. It keeps only visible widgets that accept Tab, and leaves out the dialog itself.
    QWidget* w = d.txtSimID;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&d) && w != &d)
            chain += w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != d.txtSimID);
    // OptPrint_0 is the only option in the chain, because the print choice is one stop on the
    // chosen option.
    EXPECT_EQ(chain, (QStringList{"txtSimID", "txtComments", "chkDate", "OptPrint_0", "Command1", "Command2",
                                  "cmdPS_Help"}));
}

}  // namespace
}  // namespace zorv
