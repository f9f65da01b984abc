// The chemical windows as the user meets them: the main window's chemical step, the Help buttons
// with their greyed bands, Escape, and a picture of every window for a look at its layout.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ChemicalFixture.h"
#include "chemical/frmDBMessage.h"
#include "chemical/frmDatabaseOp.h"
#include "chemical/frmNewChem.h"
#include "core/frmHelpLarge.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/TitleBand.h"
#include "support/Screenshots.h"

namespace zorv::test {
namespace {

// Escape as the platform delivers it to a window with the focus inside.
void pressEscape(QWidget& window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

class ChemWindows : public ChemicalProgram {
public:
    void SetUp() override
    {
        ChemicalProgram::SetUp();
        makeDatabase();
    }
    // The help viewer's driver: the opener's band is grey while it is up; Close.
    void expectHelp(const char* key, const char* bandText, QLabel* const* openerBand)
    {
        drive<frmHelpLarge>("frmHelpLarge", [=, this](frmHelpLarge& h) {
            EXPECT_EQ(prog.st.HelpKey, key);
            EXPECT_EQ(h.Label1->text(), bandText);
            EXPECT_EQ(backColour(*openerBand), TitleBandGreyColour);
            h.cmdClose->click();
        });
    }
};

TEST_F(ChemWindows, TheMainWindowsChemicalStepOpensAndAcceptsTheDialog)
{
    frmMain& m = main();
    m.cmdChemP->setEnabled(true);
    m.cmdEnvP->setEnabled(false);
    m.setOutputsAndToolsEnabled(true);
    drive<frmChemProp>("frmChemProp", [&](frmChemProp& c) {
        EXPECT_FALSE(m.cmdResults->isEnabled());  // outputs and tools off while a step is open
        EXPECT_FALSE(m.cmdPrint->isEnabled());
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        c.cmdCPOK->click();
    });
    m.cmdChemP->click();
    flushDeletes();
    EXPECT_EQ(desktop.shown(), QStringList{"frmChemProp"});
    EXPECT_FALSE(m.Image2->isHidden());
    EXPECT_TRUE(m.cmdEnvP->isEnabled());
    EXPECT_EQ(m.focusWidget(), m.cmdEnvP);
    EXPECT_EQ(prog.st.CurChemName, "Benzene");
    EXPECT_TRUE(desktop.messages().empty());

    // Opened again: the main window snapshots the dialog as it now stands (the first row).
    prog.st.Saved.ChemName = "stale";
    drive<frmChemProp>("frmChemProp", [&](frmChemProp& c) {
        EXPECT_EQ(prog.st.Saved.ChemName, "Benzene");
        c.cdmCPCanc->click();
    });
    m.cmdChemP->click();
    EXPECT_EQ(m.focusWidget(), m.cmdEnvP);
}

TEST_F(ChemWindows, EveryHelpButtonGreysItsBandWhileTheHelpIsUp)
{
    frmChemProp& c = chem();
    QLabel* band = c.Label1;
    expectHelp("CHEMPROP", "Help  -  Chemical Properties", &band);
    c.cmdCPHelp->click();
    EXPECT_EQ(c.Label1->backColour(), TitleBandColour);
    EXPECT_TRUE(prog.st.HelpKey.empty());

    QLabel* newBand = nullptr;
    drive<frmNewChem>("frmNewChem", [&](frmNewChem& n) {
        newBand = n.Label1;
        expectHelp("NEWCHEM", "Help  -  New Chemical", &newBand);
        n.cmdCPHelp->click();
        EXPECT_EQ(n.Label1->backColour(), TitleBandColour);
        EXPECT_EQ(c.Label1->backColour(), TitleBandGreyColour);  // still under the new-chemical dialog
        n.cdmCPCanc->click();
    });
    c.cmdNewChem->click();
    EXPECT_EQ(c.Label1->backColour(), TitleBandColour);

    struct Case {
        const char* key;
        const char* bandText;
        bool save;
    };
    const Case cases[] = {{"DBMessS", "Help  -  Database Message (Save)", true},
                          {"DBMessD", "Help  -  Database Message (Delete)", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        c.cboChemName->setEditText("Benzene");
        c.Text1->setText("79");
        QLabel* questionBand = nullptr;
        drive<frmDBMessage>("frmDBMessage", [&](frmDBMessage& q) {
            questionBand = q.Label1;
            expectHelp(k.key, k.bandText, &questionBand);
            q.cmdDBOpHelp->click();
            EXPECT_EQ(q.Label1->backColour(), TitleBandColour);
            EXPECT_FALSE(q.isHidden());
            q.cmdDBMessCanc->click();
        });
        (k.save ? c.cmdSave : c.cmdDelete)->click();
        flushDeletes();
    }

    c.cboChemName->setEditText("Xylene");
    QLabel* sheetBand = nullptr;
    drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
        sheetBand = s.Label3;
        expectHelp("DB_OP", "Help  -  Database Addition/Change/Deletion", &sheetBand);
        s.cmdDB_Help->click();
        EXPECT_EQ(s.Label3->backColour(), TitleBandColour);
        EXPECT_EQ(c.Label1->backColour(), TitleBandGreyColour);
        s.cmdDB_Canc->click();
    });
    c.cmdSave->click();
    flushDeletes();
    EXPECT_EQ(c.Label1->backColour(), TitleBandColour);
    EXPECT_TRUE(prog.st.HelpKey.empty());
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(ChemWindows, EscapeRunsEachWindowsCancel)
{
    frmChemProp& c = chem();
    drive<frmNewChem>("frmNewChem", [](frmNewChem& n) { pressEscape(n); });
    c.cmdNewChem->click();
    EXPECT_EQ(c.Label1->backColour(), TitleBandColour);

    c.cboChemName->setEditText("Benzene");
    c.Text1->setText("79");
    drive<frmDBMessage>("frmDBMessage", [](frmDBMessage& q) { pressEscape(q); });
    c.cmdSave->click();
    EXPECT_TRUE(prog.st.DbOpMode.empty());

    c.cboChemName->setEditText("Xylene");
    drive<frmDatabaseOp>("frmDatabaseOp", [](frmDatabaseOp& s) { pressEscape(s); });
    c.cmdSave->click();
    EXPECT_EQ(storedNames().size(), 3u);

    drive<frmChemProp>("frmChemProp", [](frmChemProp& d) { pressEscape(d); });
    main().cmdChemP_Click();
    EXPECT_EQ(c.cboChemName->currentText(), "Benzene");  // restored from the load step's snapshot
    EXPECT_EQ(c.Text1->text(), "78.11");
    EXPECT_TRUE(c.isHidden());
    EXPECT_TRUE(desktop.messages().empty());
}

// Each window rendered to build/screenshots/chemical/<name>.png, to be looked at.
TEST_F(ChemWindows, WindowsRenderToPictures)
{
    InstallFontSubstitutions();  // as the program's start-up does
    copyRuntimeFile("Images/W95Info.ico");
    copyRuntimeFile("Images/W95Quest.ico");
    auto save = [](QWidget& w, const char* name) { SaveWindowPicture(w, QStringLiteral("chemical"), name); };
    frmChemProp& c = chem();
    save(c, "frmChemProp");
    // A rejected value box (emptied and highlighted), then a rejected, highlighted name.
    c.Text3->setText("abc");
    c.cmdCPOK_Click();
    ASSERT_EQ(backColour(c.Text3), ErrorHighlightColour);
    save(c, "frmChemProp_rejectedValue");
    c.Text3->setText("1780");
    c.cboChemName->setEditText(QString());
    c.cmdCPOK_Click();
    ASSERT_EQ(backColour(c.cboChemName), ErrorHighlightColour);
    save(c, "frmChemProp_rejectedName");
    c.cboChemName->setEditText("Benzene");
    frmNewChem& n = prog.forms.frmNewChem.get();
    save(n, "frmNewChem");
    n.cmdCPOK_Click();
    ASSERT_EQ(backColour(n.txtChemName), ErrorHighlightColour);
    save(n, "frmNewChem_rejectedName");
    prog.forms.frmNewChem.destroy();

    c.Text1->setText("79");
    prog.st.DbOpMode = "SAVE";
    save(prog.forms.frmDBMessage.get(), "frmDBMessage_save");
    prog.forms.frmDBMessage.destroy();
    prog.st.DbOpMode = "DELETE";
    save(prog.forms.frmDBMessage.get(), "frmDBMessage_delete");
    prog.forms.frmDBMessage.destroy();
    for (const char* mode : {"ADD", "CHANGE", "DELETE_DB", "DELETE_SIM"}) {
        prog.st.DbOpMode = mode;
        save(prog.forms.frmDatabaseOp.get(), (std::string("frmDatabaseOp_") + mode).c_str());
        prog.forms.frmDatabaseOp.destroy();
    }
    // The longest texts a stored value gives (fifteen digits and an exponent).
    c.Text1->setText("0.333333333333333");
    c.Text3->setText("-1.23456789012345E-20");
    c.Text4->setText("123456789012345");
    save(c, "frmChemProp_longValues");
    prog.st.DbOpMode = "ADD";
    save(prog.forms.frmDatabaseOp.get(), "frmDatabaseOp_ADD_longValues");
    prog.forms.frmDatabaseOp.destroy();
    prog.st.DbOpMode.clear();
    flushDeletes();
}

}  // namespace
}  // namespace zorv::test
