// The environment windows as the user meets them: the main window's environment step, the Help
// buttons with their greyed bands, Escape, the tab chain, and a picture of every window for a
// look at its layout.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

#include "EnvironmentFixture.h"
#include "core/model/CalcModel.h"
#include "core/frmHelpLarge.h"
#include "environment/frmDbOpEnv.h"
#include "environment/frmEnvDBMessage.h"
#include "environment/frmNewEnv.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/TitleBand.h"
#include "support/Screenshots.h"

namespace zorv::test {
namespace {

void pressEscape(QWidget& window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

class EnvWindows : public EnvironmentProgram {
public:
    void SetUp() override
    {
        EnvironmentProgram::SetUp();
        makeDatabase();
    }
    // The air density of a chemical at 25 C.
    void setAirDensity()
    {
        prog.st.TempC = 25;
        ASSERT_FALSE(CalcTempAndAirDensity(prog.st).has_value());
    }
};

TEST_F(EnvWindows, TheMainWindowsEnvironmentStepSnapshotsOpensAndAccepts)
{
    frmMain& m = main();
    m.cmdEnvP->setEnabled(true);
    m.cmdEmis->setEnabled(false);
    m.setOutputsAndToolsEnabled(true);
    drive<frmEnvProp>("frmEnvProp", [&](frmEnvProp& e) {
        EXPECT_FALSE(m.cmdResults->isEnabled());
        EXPECT_FALSE(m.cmdPrint->isEnabled());
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
        EXPECT_EQ(prog.st.Saved.EnvName, "Default - version 2.00");
        e.cmdEP_OK->click();
    });
    m.cmdEnvP->click();
    flushDeletes();
    EXPECT_TRUE(m.cmdEmis->isEnabled());
    EXPECT_FALSE(m.Image3->isHidden());
    EXPECT_EQ(m.focusWidget(), m.cmdEmis);

    // Every later opening snapshots again what the dialog then shows.
    pick(2);
    drive<frmEnvProp>("frmEnvProp", [&](frmEnvProp& e) {
        EXPECT_EQ(prog.st.Saved.EnvName, "Sand");
        e.Text5->setText("1");
        e.cmdEnvParmCanc->click();
    });
    m.cmdEnvP->click();
    EXPECT_EQ(env().Text5->text(), "20000");
    EXPECT_EQ(m.focusWidget(), m.cmdEmis);
    EXPECT_TRUE(desktop.messages().empty());
}

// Each window's Help: its own band grey while the help window is up, back when it closes, with
// the properties dialog's band grey throughout when the window is opened from it.
TEST_F(EnvWindows, EveryHelpButtonGreysItsBandWhileTheHelpIsUp)
{
    frmEnvProp& e = env();
    using PressHelp = std::function<void(TitleBand*, QPushButton*)>;
    struct Case {
        const char* key;
        const char* caption;
        std::function<void(const PressHelp&)> within;  // opens the window, presses its Help, closes it
    };
    auto storedWithOtherValues = [&] {
        e.cboEnvName->setEditText("Sand");
        setBoxes(SandTexts);
        e.Text5->setText("3");
        e.cmdSave->setEnabled(true);
        e.cmdDelete->setEnabled(true);
    };
    auto inQuestion = [&](QPushButton* opener) {
        return [&, opener](const PressHelp& press) {
            storedWithOtherValues();
            drive<frmEnvDBMessage>("frmEnvDBMessage", [&](frmEnvDBMessage& q) {
                press(q.Label1, q.cmdDBOpHelp);
                q.cmdDBMessCanc->click();
            });
            opener->click();
        };
    };
    const Case cases[] = {
        {"ENVPARM", "Help - Environment Properties", [&](const PressHelp& press) { press(e.Label1, e.cmdEP_Help); }},
        {"NEWENV", "Help - New Environment",
         [&](const PressHelp& press) {
             drive<frmNewEnv>("frmNewEnv", [&](frmNewEnv& n) {
                 press(n.Label1, n.cmdEP_Help);
                 n.cmdEnvParmCanc->click();
             });
             e.cmdNewEnv->click();
         }},
        {"ENVDBMessS", "Help  -  Database Message (Save)", inQuestion(e.cmdSave)},
        {"ENVDBMessD", "Help  -  Database Message (Delete)", inQuestion(e.cmdDelete)},
        {"ENVDB_OP", "Help  -  Database Addition/Change/Deletion",
         [&](const PressHelp& press) {
             e.cboEnvName->setEditText("Marsh");
             drive<frmDbOpEnv>("frmDbOpEnv", [&](frmDbOpEnv& s) {
                 press(s.Label23, s.cmdDB_Help);
                 s.cmdDB_Canc->click();
             });
             e.cmdSave->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.within([&](TitleBand* band, QPushButton* help) {
            const bool fromProperties = band != e.Label1;
            drive<frmHelpLarge>("frmHelpLarge", [&](frmHelpLarge& h) {
                EXPECT_EQ(prog.st.HelpKey, c.key);
                EXPECT_EQ(h.Label1->text(), c.caption);
                EXPECT_EQ(band->backColour(), TitleBandGreyColour);
                if (fromProperties) {
                    EXPECT_EQ(e.Label1->backColour(), TitleBandGreyColour);
                }
                h.cmdClose->click();
            });
            help->click();
            EXPECT_EQ(band->backColour(), TitleBandColour);
            if (fromProperties) {
                EXPECT_FALSE(band->window()->isHidden());  // the window is still up
            }
        });
        flushDeletes();
        EXPECT_EQ(e.Label1->backColour(), TitleBandColour);
        EXPECT_TRUE(prog.st.HelpKey.empty());
    }
    EXPECT_TRUE(desktop.messages().empty());
}

// Escape cancels the windows that have a cancel button; the confirmation sheet has none, so there
// it does nothing and the sheet stays up until one of its buttons is pressed.
TEST_F(EnvWindows, EscapeRunsEachWindowsCancel)
{
    frmEnvProp& e = env();
    drive<frmNewEnv>("frmNewEnv", [](frmNewEnv& n) { pressEscape(n); });
    e.cmdNewEnv->click();
    EXPECT_EQ(e.Label1->backColour(), TitleBandColour);

    e.cboEnvName->setEditText("Sand");
    setBoxes(SandTexts);
    e.Text6->setText("0.3");
    e.cmdSave->setEnabled(true);
    drive<frmEnvDBMessage>("frmEnvDBMessage", [](frmEnvDBMessage& q) { pressEscape(q); });
    e.cmdSave->click();
    EXPECT_TRUE(prog.st.DbOpMode.empty());

    e.cboEnvName->setEditText("Marsh");
    drive<frmDbOpEnv>("frmDbOpEnv", [this](frmDbOpEnv& s) {
        pressEscape(s);
        flushDeletes();
        ASSERT_TRUE(prog.forms.frmDbOpEnv.exists()) << "Escape closed the sheet";
        EXPECT_EQ(prog.st.DbOpMode, "ADD");
        s.cmdDB_Canc->click();
    });
    e.cmdSave->click();
    EXPECT_EQ(storedNames().size(), 4u);
    EXPECT_TRUE(prog.st.DbOpMode.empty());

    drive<frmEnvProp>("frmEnvProp", [](frmEnvProp& d) { pressEscape(d); });
    main().cmdEnvP_Click();
    EXPECT_EQ(e.cboEnvName->currentText(), "Marsh");  // restored from the opening's snapshot
    EXPECT_EQ(e.Text6->text(), "0.3");
    EXPECT_TRUE(e.isHidden());
    flushDeletes();
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(EnvWindows, NewEnvironmentHandsItsTextsOverAsTypedAndReminds)
{
    frmEnvProp& e = env();
    setAirDensity();
    drive<frmNewEnv>("frmNewEnv", [&](frmNewEnv& n) {
        EXPECT_EQ(n.Label23->text(), "1.185413");
        EXPECT_EQ(n.Frame2->title(), QString::fromUtf8("Density (kg/m\xC2\xB3)"));
        EXPECT_EQ(n.caption(EnvColumn::Area)->text(), QString::fromUtf8("Area (m \xC2\xB2)"));
        EXPECT_EQ(n.caption(EnvColumn::DiffAir)->text(),
                  QString::fromUtf8("Molecular Diffusitivity in Air (m\xC2\xB2/d)"));
        EXPECT_EQ(n.focusWidget(), n.txtEnvName);
        n.txtEnvName->setText("Meadow");  // stored already: no question about it
        const auto boxes = n.valueBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(QString::fromStdString(MeadowTexts[i]));
        n.Text5->setText("1e3");
        n.cmdEP_OK->click();
    });
    e.cmdNewEnv->click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmNewEnv.exists());
    EXPECT_EQ(e.cboEnvName->currentText(), "Meadow");
    EXPECT_EQ(e.Text5->text(), "1e3");
    EXPECT_EQ(e.cboEnvName->count(), 4);
    EXPECT_TRUE(e.cmdDelete->isEnabled());
    EXPECT_TRUE(e.cmdSave->isEnabled());
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].prompt.toStdString(), prog.st.Msg.MsgAddEnvHint);
    EXPECT_EQ(desktop.messages()[0].title, "Save to Database");
    // The reminder comes after the dialog has gone, still with the busy pointer; then the normal one.
    EXPECT_EQ(desktop.messages()[0].pointer, Pointer::Busy);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    EXPECT_EQ(e.Label1->backColour(), TitleBandColour);
    EXPECT_TRUE(prog.st.CurEnvName.empty());
}

TEST_F(EnvWindows, TabRunsThroughTheControlsInScreenOrder)
{
    frmEnvProp& e = env();
    std::vector<std::string> chain;
    QWidget* w = e.cmdEP_OK;
    for (int i = 0; i < 24; ++i) {
        chain.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
        // The name box's own line edit is part of the name box.
        while (w && (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QComboBox*>(w->parentWidget())))
            w = w->nextInFocusChain();
    }
    EXPECT_EQ(chain, (std::vector<std::string>{"cmdEP_OK", "cmdEnvParmCanc", "cmdEP_Help", "cboEnvName", "cmdNewEnv",
                                               "Text5", "Text6", "Text8", "Text10", "Text11", "Text1", "Text3", "Text4",
                                               "Text13", "txtRootVol", "txtRootLipid", "Text7", "Text9", "Text16",
                                               "txtRootDens", "Text12", "Text2", "cmdSave", "cmdDelete"}));
    EXPECT_TRUE(e.cmdEP_OK->isDefault());
    // The frame captions and the five buttons of the dialog's own work are bold; New Environment
    // is in the dialog's plain font.
    for (QWidget* w : std::initializer_list<QWidget*>{e.Frame1, e.Frame2, e.Frame5, e.cmdSave, e.cmdDelete, e.cmdEP_OK,
                                                      e.cmdEnvParmCanc, e.cmdEP_Help})
        EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
    EXPECT_FALSE(e.cmdNewEnv->font().bold());
    EXPECT_EQ(e.cmdNewEnv->font().pointSizeF(), e.cmdSave->font().pointSizeF());
}

// The question dialog's Tab runs from the name box through Help, Cancel, Simulation, the first
// button and Rename, passing over the hidden ones; so the save layout starts in the name box and
// the delete layout on Help.
TEST_F(EnvWindows, QuestionDialogTabRunsFromTheNameBoxThroughHelpToRename)
{
    env();
    struct Case {
        const char* mode;
        std::vector<std::string> chain;
        const char* focus;
    };
    const Case cases[] = {
        {"SAVE", {"Text1", "cmdDBOpHelp", "cmdDBMessCanc", "cmdDBMess1", "cmdDBMess2"}, "Text1"},
        {"DELETE", {"cmdDBOpHelp", "cmdDBMessCanc", "cmdDBMess3", "cmdDBMess1"}, "cmdDBOpHelp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        prog.st.DbOpMode = c.mode;
        frmEnvDBMessage& q = prog.forms.frmEnvDBMessage.get();
        QWidget* start = q.findChild<QWidget*>(QString::fromStdString(c.chain.front()));
        ASSERT_NE(start, nullptr);
        std::vector<std::string> chain;
        QWidget* w = start;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&q) && !w->objectName().isEmpty() && w != &q)
                chain.push_back(w->objectName().toStdString());
            w = w->nextInFocusChain();
        } while (w && w != start);
        EXPECT_EQ(chain, c.chain);
        ASSERT_NE(q.focusWidget(), nullptr);
        EXPECT_EQ(q.focusWidget()->objectName().toStdString(), c.focus);
        prog.forms.frmEnvDBMessage.destroy();
        flushDeletes();
    }
}

// Each window rendered to build/screenshots/environment/<name>.png, to be looked at.
TEST_F(EnvWindows, WindowsRenderToPictures)
{
    InstallFontSubstitutions();
    copyRuntimeFile("Images/W95Info.ico");
    copyRuntimeFile("Images/W95Quest.ico");
    setAirDensity();
    auto save = [](QWidget& w, const char* name) { SaveWindowPicture(w, QStringLiteral("environment"), name); };
    prog.forms.frmEnvProp.destroy();
    flushDeletes();
    frmEnvProp& e = env();
    save(e, "frmEnvProp");
    e.Text10->setText("0.6");
    e.Text11->setText("0.4");
    e.cmdEP_OK_Click();
    ASSERT_EQ(backColour(e.Text11), ErrorHighlightColour);
    save(e, "frmEnvProp_rejectedPair");
    pick(1);
    frmNewEnv& n = prog.forms.frmNewEnv.get();
    save(n, "frmNewEnv");
    prog.forms.frmNewEnv.destroy();
    e.Text5->setText("3");
    prog.st.DbOpMode = "SAVE";
    save(prog.forms.frmEnvDBMessage.get(), "frmEnvDBMessage_save");
    prog.forms.frmEnvDBMessage.destroy();
    prog.st.DbOpMode = "DELETE";
    save(prog.forms.frmEnvDBMessage.get(), "frmEnvDBMessage_delete");
    prog.forms.frmEnvDBMessage.destroy();
    for (const char* mode : {"ADD", "CHANGE", "DELETE_DB", "DELETE SIM"}) {
        prog.st.DbOpMode = mode;
        std::string file = std::string("frmDbOpEnv_") + mode;
        std::replace(file.begin(), file.end(), ' ', '_');
        save(prog.forms.frmDbOpEnv.get(), file.c_str());
        prog.forms.frmDbOpEnv.destroy();
    }
    prog.st.DbOpMode.clear();
    flushDeletes();
}

}  // namespace
}  // namespace zorv::test
