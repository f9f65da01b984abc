// The two help viewers driven through the scripted desktop: which viewer knows which key, the
// band text and page of each, the opener's band while the viewer is up and after it closes,
// HelpKey after Close, and what a viewer shows when its page is missing or unreadable.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "core/HelpKeys.h"
#include "core/HelpViewers.h"
#include "core/frmConc.h"
#include "core/frmHelpLarge.h"
#include "core/frmHelpSmall.h"
#include "core/frmSimID.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"
#include "support/ProgramFixture.h"

namespace zorv {
namespace {

struct KeyCase {
    const char* key;
    HelpViewer viewer;
    const char* band;
    const char* pageFile;  // under HelpFile
};

// Written out here rather than read back from the table, so a wrong entry there shows up.
const KeyCase kKeys[] = {
    {"MAIN", HelpViewer::Large, "Help  -  General Program Information", "General.rtf"},
    {"CHEMPROP", HelpViewer::Large, "Help  -  Chemical Properties", "ChProp.rtf"},
    {"ENVPARM", HelpViewer::Large, "Help - Environment Properties", "EnvProp.rtf"},
    {"NEWCHEM", HelpViewer::Large, "Help  -  New Chemical", "NewChem.rtf"},
    {"NEWENV", HelpViewer::Large, "Help - New Environment", "NewEnv.rtf"},
    {"PRINT", HelpViewer::Large, "Help  -  Print Simulation", "Print.rtf"},
    {"DBMessS", HelpViewer::Large, "Help  -  Database Message (Save)", "DBMessS.rtf"},
    {"DBMessD", HelpViewer::Large, "Help  -  Database Message (Delete)", "DBMessD.rtf"},
    {"ENVDBMessS", HelpViewer::Large, "Help  -  Database Message (Save)", "EnvDBMessS.rtf"},
    {"ENVDBMessD", HelpViewer::Large, "Help  -  Database Message (Delete)", "EnvDBMessD.rtf"},
    {"DB_OP", HelpViewer::Large, "Help  -  Database Addition/Change/Deletion", "DBOps.rtf"},
    {"ENVDB_OP", HelpViewer::Large, "Help  -  Database Addition/Change/Deletion", "EnvDB_OP.rtf"},
    {"CHEMPARA", HelpViewer::Large, "Help  -  Chemical Parameters", "ChemPara.rtf"},
    {"NEWFEAT", HelpViewer::Large, "New Features", "NewFeatures.rtf"},
    {"USERID", HelpViewer::Small, "Help  -  Simulation ID", "SimID.rtf"},
    {"ENVPARA", HelpViewer::Small, "Help  -  Environment Parameters", "EnvPara.rtf"},
    {"RESULTS", HelpViewer::Small, "Help  -  Results", "Results.rtf"},
    {"DIAG", HelpViewer::Small, "Help  -  Diagram", "Diag.rtf"},
    {"CONCENTRATION", HelpViewer::Small, "Help - Concentrations", "Conc.rtf"},
};

const char* viewerName(HelpViewer viewer)
{
    return viewer == HelpViewer::Large ? "frmHelpLarge" : "frmHelpSmall";
}

QByteArray pageRtf(const QString& marker)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + marker.toLatin1() + "\\par}";
}

// What a viewer showed while it was up.
struct Seen {
    bool shown = false;
    QString band;
    QString page;
    QPoint position;
    QSize size;
    int cursor = -1;
    bool closeHasFocus = false;
    bool closeIsDefault = false;
    QColor openerBand;
};

enum class CloseBy { Button, Escape, WindowManager };

class HelpViewers : public ProgramFixture {
protected:
    // Registers a driver for the viewer that records what it shows and closes it the given way.
    void closeViewerWhenShown(HelpViewer viewer, Seen& seen, CloseBy how = CloseBy::Button,
                              TitleBand* openerBand = nullptr)
    {
        desktop.onShow(viewerName(viewer), [&seen, how, openerBand](Window& w) {
            auto& v = static_cast<HelpViewerWindow&>(w);
            QPushButton* close = w.findChild<QPushButton*>(
                QString::fromLatin1(w.objectName() == "frmHelpLarge" ? "cmdClose" : "Command1"));
            ASSERT_NE(close, nullptr);
            seen.shown = true;
            seen.band = v.Label1->text();
            seen.page = v.RichTextBox1->toPlainText();
            seen.cursor = v.RichTextBox1->textCursor().position();
            seen.position = w.pos();
            seen.size = w.size();
            seen.closeHasFocus = w.focusWidget() == close;
            seen.closeIsDefault = close->isDefault();
            if (openerBand != nullptr)
                seen.openerBand = openerBand->backColour();
            switch (how) {
            case CloseBy::Button:
                close->click();
                break;
            case CloseBy::Escape: {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(&w, &escape);
                break;
            }
            case CloseBy::WindowManager:
                w.close();
                break;
            }
        });
    }

    Seen open(HelpViewer viewer, const std::string& key)
    {
        Seen seen;
        closeViewerWhenShown(viewer, seen);
        prog.st.HelpKey = key;
        ShowHelp(prog, viewer);
        flushDeletes();
        return seen;
    }
};

TEST_F(HelpViewers, EveryKeyOpensItsOwnViewerWithItsBandAndPage)
{
    for (const KeyCase& c : kKeys)
        writeRuntimeFile(QStringLiteral("HelpFile/") + c.pageFile, pageRtf(QStringLiteral("Page of %1").arg(c.key)));

    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.key);
        const Seen own = open(c.viewer, c.key);
        ASSERT_TRUE(own.shown);
        EXPECT_EQ(own.band, QString::fromLatin1(c.band));
        EXPECT_EQ(own.page.trimmed(), QStringLiteral("Page of %1").arg(c.key));
        EXPECT_TRUE(prog.st.HelpKey.empty());
        EXPECT_FALSE(prog.forms.frmHelpLarge.exists());
        EXPECT_FALSE(prog.forms.frmHelpSmall.exists());

        // The other viewer does not know the key: empty band, empty page.
        const HelpViewer other = c.viewer == HelpViewer::Large ? HelpViewer::Small : HelpViewer::Large;
        const Seen foreign = open(other, c.key);
        ASSERT_TRUE(foreign.shown);
        EXPECT_EQ(foreign.band, QString());
        EXPECT_EQ(foreign.page, QString());
        EXPECT_TRUE(prog.st.HelpKey.empty());
    }
    EXPECT_EQ(helpTopics().size(), std::size(kKeys));
}

TEST_F(HelpViewers, ShippedPagesOpenForEveryKey)
{
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.key);
        copyRuntimeFile(QStringLiteral("HelpFile/") + c.pageFile);
        const Seen seen = open(c.viewer, c.key);
        EXPECT_FALSE(seen.page.trimmed().isEmpty());
        EXPECT_FALSE(seen.page.startsWith("The help page could not")) << seen.page.toStdString();
    }
}

TEST_F(HelpViewers, KeysAreComparedExactly)
{
    writeRuntimeFile("HelpFile/General.rtf", pageRtf("General"));
    writeRuntimeFile("HelpFile/DBMessS.rtf", pageRtf("Save"));
    const struct {
        const char* key;
        HelpViewer viewer;
    } unknown[] = {
        {"", HelpViewer::Large}, {"", HelpViewer::Small},        {"main", HelpViewer::Large},
        {"MAIN ", HelpViewer::Large}, {"DBMESSS", HelpViewer::Large}, {"ENVPARM", HelpViewer::Small},
    };
    for (const auto& c : unknown) {
        SCOPED_TRACE(c.key);
        const Seen seen = open(c.viewer, c.key);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.band, QString());
        EXPECT_EQ(seen.page, QString());
    }
}

TEST_F(HelpViewers, LayoutCentredWithCloseFocusedAndDefault)
{
    desktop.setScreenSize({1600, 1000});
    writeRuntimeFile("HelpFile/General.rtf", pageRtf("General"));
    writeRuntimeFile("HelpFile/SimID.rtf", pageRtf("Sim"));
    const struct {
        HelpViewer viewer;
        const char* key;
        QSize size;  // 8895 x 6120 and 6375 x 4890 twips at 15 twips a pixel
    } cases[] = {{HelpViewer::Large, "MAIN", {593, 408}}, {HelpViewer::Small, "USERID", {425, 326}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Seen seen = open(c.viewer, c.key);
        EXPECT_EQ(seen.size, c.size);
        EXPECT_EQ(seen.position, QPoint((1600 - c.size.width()) / 2, (1000 - c.size.height()) / 2));
        EXPECT_EQ(seen.cursor, 0);
        EXPECT_TRUE(seen.closeHasFocus);
        EXPECT_TRUE(seen.closeIsDefault);
    }
    // The load step shows the hourglass and ends with the normal pointer.
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    EXPECT_NE(std::find(desktop.pointerHistory().begin(), desktop.pointerHistory().end(), Pointer::Busy),
              desktop.pointerHistory().end());
}

// Every control of both viewers at its design place and size, with its font; the band white bold
// text, centred, on the band colour.
TEST_F(HelpViewers, ControlsSitAtTheirDesignPlacesWithTheirFonts)
{
    struct Control {
        const char* name;
        int left, top, width, height;
        double points;  // 0: the control sets no font of its own
    };
    const struct {
        HelpViewer viewer;
        int width, height;
        Control controls[3];
    } cases[] = {
        {HelpViewer::Large, 8895, 6120,
         {{"Label1", 0, 0, 8895, 255, 9.75}, {"RichTextBox1", 0, 240, 8895, 5055, 0},
          {"cmdClose", 3900, 5520, 1095, 375, 9.75}}},
        {HelpViewer::Small, 6375, 4890,
         {{"Label1", 0, 0, 6375, 255, 9.75}, {"RichTextBox1", 0, 240, 6375, 3855, 0},
          {"Command1", 2640, 4320, 1095, 375, 9.75}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(viewerName(c.viewer));
        Window& w = c.viewer == HelpViewer::Large ? static_cast<Window&>(prog.forms.frmHelpLarge.get())
                                                  : static_cast<Window&>(prog.forms.frmHelpSmall.get());
        EXPECT_EQ(w.size(), QSize(twipsToPixels(c.width), twipsToPixels(c.height)));
        for (const Control& control : c.controls) {
            SCOPED_TRACE(control.name);
            const auto* widget = w.findChild<QWidget*>(QString::fromLatin1(control.name));
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->parentWidget(), &w);
            EXPECT_EQ(widget->geometry(), QRect(twipsToPixels(control.left), twipsToPixels(control.top),
                                                twipsToPixels(control.width), twipsToPixels(control.height)));
            if (control.points == 0)
                continue;
            EXPECT_EQ(widget->font().family(), "MS Sans Serif");
            EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), control.points);
            EXPECT_TRUE(widget->font().bold());
        }
        auto& viewer = static_cast<HelpViewerWindow&>(w);
        EXPECT_EQ(viewer.Label1->alignment(), Qt::AlignCenter);
        EXPECT_EQ(viewer.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(viewer.Label1->backColour(), TitleBandColour);
        EXPECT_TRUE(viewer.RichTextBox1->isReadOnly());
        if (c.viewer == HelpViewer::Large)
            prog.forms.frmHelpLarge.destroy();
        else
            prog.forms.frmHelpSmall.destroy();
        flushDeletes();
    }
}

TEST_F(HelpViewers, EachOpeningReadsThePageAfresh)
{
    writeRuntimeFile("HelpFile/Conc.rtf", pageRtf("First text"));
    EXPECT_EQ(open(HelpViewer::Small, "CONCENTRATION").page.trimmed(), "First text");
    writeRuntimeFile("HelpFile/Conc.rtf", pageRtf("Second text"));
    EXPECT_EQ(open(HelpViewer::Small, "CONCENTRATION").page.trimmed(), "Second text");
}

TEST_F(HelpViewers, PageNamesAreFoundWhateverTheirLetterCase)
{
    writeRuntimeFile("helpfile/dbmessd.RTF", pageRtf("Delete page"));
    EXPECT_EQ(open(HelpViewer::Large, "DBMessD").page.trimmed(), "Delete page");
}

TEST_F(HelpViewers, MissingOrUnreadablePageIsNamedInThePageArea)
{
    writeRuntimeFile("HelpFile/Results.rtf", "this is not a rich-text file");
    const struct {
        const char* key;
        HelpViewer viewer;
        const char* page;
        const char* says;
    } cases[] = {
        {"MAIN", HelpViewer::Large, "\\HelpFile\\General.rtf", "The help page could not be found: "},
        {"RESULTS", HelpViewer::Small, "\\HelpFile\\Results.rtf", "The help page could not be read: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString path = prog.runtimeFile(QString::fromLatin1(c.page));
        const Seen seen = open(c.viewer, c.key);
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.page.startsWith(QString::fromLatin1(c.says) + path)) << seen.page.toStdString();
        EXPECT_TRUE(prog.st.HelpKey.empty());
    }
}

// The identifier and dosage dialogs are the openers with a band that exist in the core.
class HelpOpeners : public HelpViewers {};

TEST_F(HelpOpeners, OpenerBandIsGreyWhileUpAndBackAfterEveryWayOfClosing)
{
    writeRuntimeFile("HelpFile/SimID.rtf", pageRtf("Sim"));
    writeRuntimeFile("HelpFile/Conc.rtf", pageRtf("Conc"));
    const CloseBy ways[] = {CloseBy::Button, CloseBy::Escape, CloseBy::WindowManager};
    for (CloseBy how : ways) {
        SCOPED_TRACE(static_cast<int>(how));
        {
            frmSimID& simId = prog.forms.frmSimID.get();
            Seen seen;
            closeViewerWhenShown(HelpViewer::Small, seen, how, simId.lblUseID);
            simId.cmdHelp->click();
            flushDeletes();
            ASSERT_TRUE(seen.shown);
            EXPECT_EQ(seen.band, "Help  -  Simulation ID");
            EXPECT_EQ(seen.openerBand, TitleBandGreyColour);
            EXPECT_EQ(simId.lblUseID->backColour(), TitleBandColour);
            EXPECT_TRUE(prog.st.HelpKey.empty());
            EXPECT_FALSE(prog.forms.frmHelpSmall.exists());
        }
        {
            frmConc& conc = prog.forms.frmConc.get();
            Seen seen;
            closeViewerWhenShown(HelpViewer::Small, seen, how, conc.Label1);
            conc.cmdHelp->click();
            flushDeletes();
            ASSERT_TRUE(seen.shown);
            EXPECT_EQ(seen.band, "Help - Concentrations");
            EXPECT_EQ(seen.openerBand, TitleBandGreyColour);
            EXPECT_EQ(conc.Label1->backColour(), TitleBandColour);
            EXPECT_TRUE(prog.st.HelpKey.empty());
        }
    }
}

TEST_F(HelpOpeners, CloseRestoresOnlyTheBandOfItsOwnKey)
{
    // Both openers grey; each close restores the band of its key and no other.
    frmSimID& simId = prog.forms.frmSimID.get();
    frmConc& conc = prog.forms.frmConc.get();
    const struct {
        const char* key;
        HelpViewer viewer;
        bool simIdBack;
        bool concBack;
    } cases[] = {
        {"USERID", HelpViewer::Small, true, false},  {"CONCENTRATION", HelpViewer::Small, false, true},
        {"DIAG", HelpViewer::Small, false, false},   {"MAIN", HelpViewer::Small, false, false},
        {"USERID", HelpViewer::Large, false, false}, {"", HelpViewer::Small, false, false},
        {"NEWFEAT", HelpViewer::Large, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.viewer == HelpViewer::Large ? " large" : " small"));
        simId.lblUseID->setBackColour(TitleBandGreyColour);
        conc.Label1->setBackColour(TitleBandGreyColour);
        open(c.viewer, c.key);
        EXPECT_EQ(simId.lblUseID->backColour(), c.simIdBack ? TitleBandColour : TitleBandGreyColour);
        EXPECT_EQ(conc.Label1->backColour(), c.concBack ? TitleBandColour : TitleBandGreyColour);
        EXPECT_TRUE(prog.st.HelpKey.empty());
    }
}

TEST_F(HelpOpeners, MissingPageStillRestoresTheBandAndEmptiesTheKey)
{
    frmSimID& simId = prog.forms.frmSimID.get();
    Seen seen;
    closeViewerWhenShown(HelpViewer::Small, seen, CloseBy::Button, simId.lblUseID);
    simId.cmdHelp->click();
    flushDeletes();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.page, "The help page could not be found: " + prog.runtimeFile("\\HelpFile\\SimID.rtf"));
    EXPECT_EQ(simId.lblUseID->backColour(), TitleBandColour);
    EXPECT_TRUE(prog.st.HelpKey.empty());
}

TEST_F(HelpOpeners, ClosingNeverBuildsAnOpenerThatDoesNotExist)
{
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.key);
        open(c.viewer, c.key);
    }
    EXPECT_FALSE(prog.forms.frmSimID.exists());
    EXPECT_FALSE(prog.forms.frmConc.exists());
    EXPECT_FALSE(prog.forms.frmMain.exists());
    EXPECT_FALSE(prog.forms.frmAbout.exists());
}

TEST_F(HelpOpeners, BandLookupFindsAnExistingOpenerByItsBandName)
{
    const HelpTopic* userId = findHelpTopic(HelpViewer::Small, "USERID");
    const HelpTopic* conc = findHelpTopic(HelpViewer::Small, "CONCENTRATION");
    ASSERT_NE(userId, nullptr);
    ASSERT_NE(conc, nullptr);
    EXPECT_EQ(openerBand(prog.forms, *userId), nullptr);
    EXPECT_FALSE(prog.forms.frmSimID.exists());
    frmSimID& simId = prog.forms.frmSimID.get();
    EXPECT_EQ(openerBand(prog.forms, *userId), simId.lblUseID);
    EXPECT_EQ(openerBand(prog.forms, *conc), nullptr);
    frmConc& dosage = prog.forms.frmConc.get();
    EXPECT_EQ(openerBand(prog.forms, *conc), dosage.Label1);
    // Topics without a band have no opener to look at.
    for (const char* key : {"MAIN", "NEWFEAT"})
        EXPECT_EQ(openerBand(prog.forms, *findHelpTopic(HelpViewer::Large, key)), nullptr) << key;
    EXPECT_EQ(openerBand(prog.forms, *findHelpTopic(HelpViewer::Small, "DIAG")), nullptr);
}

}  // namespace
}  // namespace zorv
