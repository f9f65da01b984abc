// The calculations viewer: its document, its place, printing the selection or the whole
// document through the printer, a failed or diverted print told to the user, and Close.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "core/frmCalcs.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"
#include "support/ProgramFixture.h"

namespace zorv {
namespace {

const QByteArray kDocument =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Fugacity capacities of the phases\\par "
    "Mass balance over the soil layer\\par Loss rates and half-lives\\par}";

class CalcsViewer : public ProgramFixture {
protected:
    // Shows the viewer as the main window does, running the driver while it is up.
    void showViewer(std::function<void(frmCalcs&)> drive)
    {
        bool ran = false;
        desktop.onShow("frmCalcs", [&](Window& w) {
            ran = true;
            drive(static_cast<frmCalcs&>(w));
        });
        desktop.showModal(prog.forms.frmCalcs.get());
        flushDeletes();
        EXPECT_TRUE(ran);
    }
};

TEST_F(CalcsViewer, ShowsTheDocumentCentredFromItsStart)
{
    writeRuntimeFile("HelpFile/Calcs.rtf", kDocument);
    desktop.setScreenSize({1280, 1024});
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        showViewer([&](frmCalcs& v) {
            EXPECT_EQ(v.Label1->text(), "Zorv Model Calculations");
            EXPECT_EQ(v.size(), QSize(600, 383));  // 9000 x 5745 twips
            EXPECT_EQ(v.pos(), QPoint((1280 - 600) / 2, (1024 - 383) / 2));
            EXPECT_TRUE(v.RichTextBox1->toPlainText().startsWith("Fugacity capacities of the phases"));
            EXPECT_EQ(v.RichTextBox1->textCursor().position(), 0);
            EXPECT_EQ(v.RichTextBox1->verticalScrollBar()->value(), 0);
            EXPECT_EQ(backColour(v.RichTextBox1), WindowBackgroundColour());
            EXPECT_TRUE(v.cmdClose->isEnabledTo(&v));
            EXPECT_TRUE(v.cmdPrint->isEnabledTo(&v));
            EXPECT_EQ(v.cmdClose->text(), "&Close");
            EXPECT_EQ(v.cmdPrint->text(), "&Print");
            // Scroll away and select, so the second opening shows it is built afresh.
            QTextCursor c = v.RichTextBox1->textCursor();
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            v.RichTextBox1->setTextCursor(c);
            v.cmdClose->click();
        });
        EXPECT_FALSE(prog.forms.frmCalcs.exists());
    }
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

// Every control at its design place and size, with its font: Close bold 9.75 point, Print bold
// 8.25 point, the band white bold 9.75 point, centred, on the band colour.
TEST_F(CalcsViewer, ControlsSitAtTheirDesignPlacesWithTheirFonts)
{
    frmCalcs& v = prog.forms.frmCalcs.get();
    const struct {
        const char* name;
        int left, top, width, height;
        double points;  // 0: the control sets no font of its own
    } cases[] = {
        {"Label1", 0, 0, 9045, 255, 9.75},
        {"RichTextBox1", 0, 240, 8980, 4935, 0},
        {"cmdClose", 3240, 5280, 1095, 375, 9.75},
        {"cmdPrint", 4560, 5280, 1095, 375, 8.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* widget = v.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), &v);
        EXPECT_EQ(widget->geometry(), QRect(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width),
                                            twipsToPixels(c.height)));
        if (c.points == 0)
            continue;
        EXPECT_EQ(widget->font().family(), "MS Sans Serif");
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), c.points);
        EXPECT_TRUE(widget->font().bold());
    }
    EXPECT_EQ(v.Label1->alignment(), Qt::AlignCenter);
    EXPECT_EQ(v.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(v.Label1->backColour(), TitleBandColour);
    EXPECT_TRUE(v.RichTextBox1->isReadOnly());
}

TEST_F(CalcsViewer, PrintsTheSelectionOrTheWholeDocument)
{
    writeRuntimeFile("HelpFile/Calcs.rtf", kDocument);
    const struct {
        const char* name;
        int selectFrom;
        int selectTo;  // equal to selectFrom: nothing selected
        const char* printed;
    } cases[] = {
        {"nothing selected", 0, 0,
         "Fugacity capacities of the phases\nMass balance over the soil layer\nLoss rates and half-lives"},
        {"cursor moved, nothing selected", 40, 40,
         "Fugacity capacities of the phases\nMass balance over the soil layer\nLoss rates and half-lives"},
        {"a word", 0, 8, "Fugacity"},
        {"across lines", 27, 46, "phases\nMass balance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.recordingPrinter().clear();
        showViewer([&](frmCalcs& v) {
            QTextCursor cursor(v.RichTextBox1->document());
            cursor.setPosition(c.selectFrom);
            cursor.setPosition(c.selectTo, QTextCursor::KeepAnchor);
            v.RichTextBox1->setTextCursor(cursor);
            v.cmdPrint->click();
            EXPECT_FALSE(v.isHidden());  // the viewer stays open after printing
            v.cmdClose->click();
        });
        ASSERT_EQ(desktop.recordingPrinter().jobs().size(), 1u);
        const PrintJob& job = desktop.recordingPrinter().lastJob();
        EXPECT_TRUE(job.ended);
        EXPECT_FALSE(job.failed);
        EXPECT_EQ(job.documentText.trimmed(), QString::fromLatin1(c.printed));
        EXPECT_TRUE(desktop.messages().empty());  // a print on a printer is not announced
    }
}

// The text is selected with the keyboard as well as the mouse, stays read-only, and Print prints
// what the keyboard selected.
TEST_F(CalcsViewer, TextIsSelectedWithTheKeyboardAndPrintsThatPart)
{
    writeRuntimeFile("HelpFile/Calcs.rtf", kDocument);
    const auto press = [](QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                          const QString& text = QString()) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(w, &up);
    };
    showViewer([&](frmCalcs& v) {
        QTextEdit* box = v.RichTextBox1;
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        box->setFocus();
        // Shift+Right eight times from the start: "Fugacity".
        for (int i = 0; i < 8; ++i)
            press(box, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(box->textCursor().selectedText(), "Fugacity");
        // Shift+Down reaches into the next line; Shift+Up brings the selection back.
        press(box, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_TRUE(box->textCursor().selectedText().startsWith(QStringLiteral("Fugacity capacities of the phases\u2029")))
            << box->textCursor().selectedText().toStdString();
        press(box, Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(box->textCursor().selectedText(), "Fugacity");
        // Typing and deleting change nothing.
        press(box, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        press(box, Qt::Key_Backspace);
        press(box, Qt::Key_Delete);
        EXPECT_TRUE(box->toPlainText().startsWith("Fugacity capacities of the phases\n"));
        EXPECT_EQ(box->textCursor().selectedText(), "Fugacity");
        v.cmdPrint->click();
        v.cmdClose->click();
    });
    ASSERT_EQ(desktop.recordingPrinter().jobs().size(), 1u);
    EXPECT_EQ(desktop.recordingPrinter().lastJob().documentText.trimmed(), "Fugacity");
}

TEST_F(CalcsViewer, FailedPrintIsReportedAndTheViewerStaysOpen)
{
    writeRuntimeFile("HelpFile/Calcs.rtf", kDocument);
    desktop.recordingPrinter().failWith("The printer is off line.");
    showViewer([&](frmCalcs& v) {
        v.cmdPrint->click();
        EXPECT_FALSE(v.isHidden());
        v.cmdClose->click();
    });
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_TRUE(desktop.messages()[0].prompt.contains("The printer is off line.")) << desktop.messages()[0].prompt.toStdString();
    EXPECT_EQ(desktop.messages()[0].style, StyleWarn);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

TEST_F(CalcsViewer, MissingDocumentIsNamedAndPrintingStillWorks)
{
    const QString path = prog.runtimeFile("/HelpFile/Calcs.rtf");
    showViewer([&](frmCalcs& v) {
        EXPECT_EQ(v.RichTextBox1->toPlainText(), "The calculations document could not be found: " + path);
        v.cmdPrint->click();
        v.cmdClose->click();
    });
    EXPECT_EQ(desktop.recordingPrinter().jobs().size(), 1u);
}

TEST_F(CalcsViewer, EscapeAndTheWindowManagerCloseActAsClose)
{
    writeRuntimeFile("HelpFile/Calcs.rtf", kDocument);
    showViewer([](frmCalcs& v) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&v, &escape);
    });
    EXPECT_FALSE(prog.forms.frmCalcs.exists());
    showViewer([](frmCalcs& v) { v.close(); });
    EXPECT_FALSE(prog.forms.frmCalcs.exists());
}

}  // namespace
}  // namespace zorv
