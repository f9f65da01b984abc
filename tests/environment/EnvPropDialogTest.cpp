// The environment properties dialog: its load step, the pick in the name list, the stock rule
// for Save and Delete, OK into the simulation state and the main window (with the stock
// record's prefix), the air density label, and the snapshot put back by Cancel.

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "EnvironmentFixture.h"
#include "core/model/CalcModel.h"
#include "core/model/FormatNum.h"
#include "core/model/NumberText.h"
#include "core/RecordDialogs.h"
#include "environment/SaveRestoreEnv.h"
#include "environment/frmDbOpEnv.h"
#include "environment/frmNewEnv.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"

namespace zorv::test {
namespace {

// The stock row's stored name; the stock rule compares the name box with it exactly.
const std::string Stock = "Default - version 2.00";
// The name OK gives an edited stock record: the prefix put once before the stock name.
const std::string Prefixed = "User defined - Default - version 2.00";

// Tests here make their own database, so each can choose a full, empty, missing or damaged one
// before the dialog is first built.
class EnvProp : public EnvironmentProgram {
public:
    // The environment step's button, enabled as after an accepted chemical, with a driver.
    void openEnv(std::function<void(frmEnvProp&)> driver)
    {
        main().cmdEnvP->setEnabled(true);
        drive<frmEnvProp>("frmEnvProp", std::move(driver));
        // The driver is set before the click because the dialog is shown while the click is being
        // handled.
        main().cmdEnvP->click();
    }
    // Sets the temperature in the shared state and runs the calculation, requiring an empty
    // result. The dialog reads the density from the state when it is built or a row is picked: 25
    // C gives "1.19" and 5 C gives "1.27".
    void setAirDensityFor(float tempC)
    {
        prog.st.TempC = tempC;
        ASSERT_FALSE(CalcTempAndAirDensity(prog.st).has_value());
    }
    // Sends a tab-reason focus-out straight to the widget without moving focus. The lost-focus
    // test shows that only this reason, not popup or window activation, applies the stock rule.
    void focusOut(QWidget* w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
};

// Loading lists the table in stored order and shows the first row, the stock one. The stock rule
// turns both buttons off. The air density is shown to two decimals and focus is on OK.
TEST_F(EnvProp, LoadListsTheTableAndShowsTheStockRecordProtected)
{
    makeDatabase();
    setAirDensityFor(25);
    frmEnvProp& e = env();
    EXPECT_EQ(listOf(e.cboEnvName), (std::vector<std::string>{Stock, "Meadow", "Sand", "meadow"}));
    EXPECT_EQ(e.cboEnvName->currentText().toStdString(), Stock);
    EXPECT_EQ(boxTexts(), StockTexts);
    EXPECT_FALSE(e.cmdSave->isEnabled());
    EXPECT_FALSE(e.cmdDelete->isEnabled());
    EXPECT_EQ(e.Label23->text(), "1.19");
    EXPECT_EQ(e.Label13->text(), QString::fromUtf8("Area (m\xC2\xB2)"));
    EXPECT_EQ(e.Label16->text(), QString::fromUtf8("Molecular Diffusivity in Air (m\xC2\xB2/d)"));
    EXPECT_EQ(e.Label17->text(), QString::fromUtf8("Molecular Diffusivity in Water (m\xC2\xB2/d)"));
    EXPECT_EQ(e.Label18->text(), "Volume Fraction of Roots");
    EXPECT_EQ(e.Frame2->title(), QString::fromUtf8("Densities (kg/m\xC2\xB3)"));
    EXPECT_EQ(e.caption(EnvColumn::VolFracAir)->text(), "Volume Fraction of Air ");
    EXPECT_EQ(e.focusWidget(), e.cmdEP_OK);
    // Loading also copies the shown row into the snapshot prog.st.Saved as floats; Cancel later
    // restores it.
    EXPECT_EQ(prog.st.Saved.EnvName, Stock);
    EXPECT_EQ(prog.st.Saved.Area, 10000.0f);
    EXPECT_EQ(prog.st.Saved.RootVol, 0.01f);
    EXPECT_EQ(prog.st.Saved.DensMM, 2650.0f);
    EXPECT_TRUE(prog.st.DbOpMode.empty());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

// An empty table, a missing file and a file that is not a database all give the same dialog. It
// has no entries, an empty name, blank boxes, Delete off and Save on. No message appears and the
// snapshot is empty. The unit labels and air density are set regardless.
TEST_F(EnvProp, LoadOfAnEmptyOrUnreadableDatabaseShowsAnEmptyDialog)
{
    struct Case {
        const char* what;
        std::function<void(EnvProp&)> make;
    };
    const Case cases[] = {
        {"empty table", [](EnvProp& t) { t.makeDatabase(""); }},
        {"missing file", [](EnvProp&) {}},
        {"not a database", [](EnvProp& t) { ASSERT_TRUE(writeFileBytes(t.dbPath(), "plain text, no tables\n")); }},
    };
    setAirDensityFor(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prog.forms.frmEnvProp.destroy();
        flushDeletes();
        std::filesystem::remove(dbPath());
        c.make(*this);
        // Read after the case's own preparation, so the comparison shows that building the dialog
        // writes nothing to the file.
        const std::string before = readFileBytes(dbPath());
        frmEnvProp& e = env();
        EXPECT_EQ(e.cboEnvName->count(), 0);
        EXPECT_EQ(e.cboEnvName->currentText(), "");
        EXPECT_EQ(boxTexts(), std::vector<std::string>(17, ""));
        EXPECT_FALSE(e.cmdDelete->isEnabled());
        EXPECT_TRUE(e.cmdSave->isEnabled());
        EXPECT_EQ(e.Label23->text(), "1.27");
        EXPECT_EQ(e.Label13->text(), QString::fromUtf8("Area (m\xC2\xB2)"));
        EXPECT_EQ(readFileBytes(dbPath()), before);
        EXPECT_EQ(prog.st.Saved.EnvName, "");
        EXPECT_EQ(prog.st.Saved.Area, 0.0f);
    }
    EXPECT_TRUE(desktop.messages().empty());
}

// pick(3) shows "meadow"'s TwinTexts and pick(1) shows Meadow's values, so a pick loads the row of
// exactly that spelling. Typing "Sand" afterwards loads nothing and leaves four entries. Picking
// the stock row turns Save off and leaves CurEnvName empty.
TEST_F(EnvProp, PickShowsTheRowOfExactlyThatNameAndTypingLoadsNothing)
{
    makeDatabase();
    frmEnvProp& e = env();
    pick(3);
    EXPECT_EQ(boxTexts(), TwinTexts);
    pick(1);
    EXPECT_EQ(boxTexts(), MeadowTexts);
    EXPECT_TRUE(e.cmdSave->isEnabled());
    EXPECT_TRUE(e.cmdDelete->isEnabled());
    e.cboEnvName->setEditText("Sand");
    EXPECT_EQ(boxTexts(), MeadowTexts);
    EXPECT_EQ(e.cboEnvName->count(), 4);
    // A picked value box highlighted before: a pick refills it, and so clears the highlight.
    setBackColour(e.Text5, ErrorHighlightColour);
    pick(0);
    EXPECT_EQ(boxTexts(), StockTexts);
    EXPECT_EQ(backColour(e.Text5), WindowBackgroundColour());
    EXPECT_FALSE(e.cmdSave->isEnabled());
    EXPECT_TRUE(prog.st.CurEnvName.empty());
}

// Save and Delete for each way a name comes into the box: off for exactly the stock name, on for
// the stock name in other letters and for any other name.
TEST_F(EnvProp, StockRuleFollowsEveryWayANameArrives)
{
    // Three names times six ways give eighteen runs. The table's first row carries the name under
    // test, so Load, pick(0) and the reload after a simulation deletion all land on it.
    struct NameCase {
        std::string name;
        bool enabled;
    };
    const NameCase names[] = {{Stock, false}, {"default - version 2.00", true}, {"Meadow", true}};
    enum class Way { Load, Pick, FocusOut, NewEnvironment, Restore, Reload };
    const std::pair<Way, const char*> ways[] = {{Way::Load, "load"},           {Way::Pick, "pick"},
                                                {Way::FocusOut, "focus-out"},  {Way::NewEnvironment, "new environment"},
                                                {Way::Restore, "restore"},     {Way::Reload, "reload"}};
    for (const NameCase& n : names) {
        for (const auto& [way, wayName] : ways) {
            SCOPED_TRACE(n.name + " by " + wayName);
            prog.forms.frmEnvProp.destroy();
            flushDeletes();
            std::filesystem::remove(dbPath());
            makeDatabase(EnvRow(n.name, StockTexts) + EnvRow("Sand", SandTexts));
            frmEnvProp& e = env();
            if (way != Way::Load) {
                // Start from the opposite state, so that only the way itself can set it.
                e.cmdSave->setEnabled(!n.enabled);
                e.cmdDelete->setEnabled(!n.enabled);
            }
            switch (way) {
            case Way::Load:
                break;
            case Way::Pick:
                pick(0);
                break;
            case Way::FocusOut:
                e.cboEnvName->setEditText(QString::fromStdString(n.name));
                focusOut(e.cboEnvName);
                break;
            case Way::NewEnvironment:
                drive<frmNewEnv>("frmNewEnv", [&](frmNewEnv& d) {
                    d.txtEnvName->setText(QString::fromStdString(n.name));
                    const auto boxes = d.valueBoxes();
                    for (std::size_t i = 0; i < boxes.size(); ++i)
                        boxes[i]->setText(QString::fromStdString(SandTexts[i]));
                    d.cmdEP_OK->click();
                });
                e.cmdNewEnv->click();
                break;
            // The snapshot is taken while the box shows Sand. Its name is then replaced, so Cancel
            // restores the name under test together with the stock row's texts.
            case Way::Restore:
                e.cboEnvName->setEditText(QStringLiteral("Sand"));
                prog.st.SnapshotFlag = true;
                SaveRestoreEnv(prog);
                prog.st.Saved.EnvName = n.name;
                e.cmdEnvParmCanc->click();
                EXPECT_EQ(e.cboEnvName->currentText().toStdString(), n.name);
                break;
            case Way::Reload:
                // A deletion from the simulation only reloads the first row.
                e.cboEnvName->setEditText(QStringLiteral("Nowhere"));
                drive<frmDbOpEnv>("frmDbOpEnv", [](frmDbOpEnv& s) { s.cmdDB_OK->click(); });
                // Forced on so the deletion runs for every name, including ones the starting state
                // left disabled; "Nowhere" is not stored, so it is a simulation deletion.
                e.cmdDelete->setEnabled(true);
                e.cmdDelete->click();
                EXPECT_EQ(e.cboEnvName->currentText().toStdString(), n.name);
                break;
            }
            flushDeletes();
            EXPECT_EQ(e.cmdSave->isEnabled(), n.enabled);
            EXPECT_EQ(e.cmdDelete->isEnabled(), n.enabled);
        }
    }
}

// Leaving the name box applies the stock rule and nothing else: a typed name that matches a list
// entry in other letters is neither picked nor respelt.
TEST_F(EnvProp, LostFocusAppliesTheStockRuleOnly)
{
    // "MEADOW" typed over the stock row leaves Save off until a tab focus-out; popup and
    // window-activation focus-outs change nothing. The text stays as typed and the boxes keep the
    // stock values.
    makeDatabase();
    frmEnvProp& e = env();
    e.cboEnvName->setEditText(QStringLiteral("MEADOW"));
    ASSERT_FALSE(e.cmdSave->isEnabled());
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(e.cboEnvName, &out);
        EXPECT_FALSE(e.cmdSave->isEnabled());
    }
    focusOut(e.cboEnvName);
    EXPECT_TRUE(e.cmdSave->isEnabled());
    EXPECT_TRUE(e.cmdDelete->isEnabled());
    EXPECT_EQ(e.cboEnvName->currentText(), "MEADOW");
    EXPECT_EQ(boxTexts(), StockTexts);
}

// OK on the unchanged stock row copies its values into the state with no message or prefix. The
// dialog is destroyed and rebuilt hidden on the first row. The main window enables cmdEmis, shows
// Image3 and moves focus to cmdEmis.
TEST_F(EnvProp, OkOnTheUnchangedStockRecordAcceptsItWithoutPrefixOrQuestion)
{
    makeDatabase();
    frmMain& m = main();
    const frmEnvProp* first = &env();
    openEnv([](frmEnvProp& e) { e.cmdEP_OK->click(); });
    flushDeletes();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(prog.st.CurEnvName, Stock);
    EXPECT_EQ(prog.st.Area, 10000.0f);
    EXPECT_EQ(prog.st.DiffWater, 4.3e-05f);
    EXPECT_EQ(prog.st.PhaseDens[PhaseIndex::MineralMatter], 2650.0f);
    // Destroyed and built again, hidden, on the first row.
    ASSERT_TRUE(prog.forms.frmEnvProp.exists());
    // A different address shows the dialog object was replaced, not just hidden.
    EXPECT_NE(prog.forms.frmEnvProp.ifExists(), first);
    EXPECT_TRUE(env().isHidden());
    EXPECT_EQ(env().cboEnvName->currentText().toStdString(), Stock);
    EXPECT_TRUE(m.cmdEmis->isEnabled());
    EXPECT_FALSE(m.Image3->isHidden());
    EXPECT_EQ(m.focusWidget(), m.cmdEmis);
    EXPECT_TRUE(prog.st.DbOpMode.empty());
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

// The stock test compares with the stored stock row itself, wherever the binding stood.
TEST_F(EnvProp, StockNameIsComparedWithTheStockRowWhereverTheBindingStands)
{
    // pick(1) leaves the binding on Meadow before the stock name is typed. The comparison still
    // uses the stored stock row: stock values are accepted under the stock name without a
    // question. Meadow's values get the prefix and the not-in-database question.
    makeDatabase();
    struct Case {
        const char* what;
        const std::vector<std::string>& texts;
        std::string expectedName;
        std::vector<std::string> expectedTitles;
    };
    const Case cases[] = {
        {"stock values typed over Meadow", StockTexts, Stock, {}},
        {"Meadow's values under the stock name", MeadowTexts, Prefixed, {"Environment Not in Database"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t asked = desktop.messages().size();
        frmEnvProp& e = env();
        pick(1);  // the binding stands on Meadow
        e.cboEnvName->setEditText(QString::fromStdString(Stock));
        setBoxes(c.texts);
        // One queued OK answer per question the case expects, so no question blocks.
        for (std::size_t i = 0; i < c.expectedTitles.size(); ++i)
            desktop.answerNext(AnswerOK);
        e.cmdEP_OK->click();
        flushDeletes();
        std::vector<std::string> got = titles();
        // Drops the messages of earlier cases, leaving only this case's titles.
        got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(asked));
        EXPECT_EQ(got, c.expectedTitles);
        EXPECT_EQ(prog.st.CurEnvName, c.expectedName);
    }
}

TEST_F(EnvProp, OkOnAnEditedStockRecordPrefixesItsNameOnce)
{
    makeDatabase();
    frmEnvProp& e = env();
    e.Text5->setText("20000");
    e.Text11->setText("");
    const std::size_t pointerCalls = desktop.pointerHistory().size();
    e.cmdEP_OK->click();  // the water box is rejected; the prefix stays
    ASSERT_EQ(titles(), (std::vector<std::string>{"Incomplete Field"}));
    // OK's busy pointer, then the stock comparison's own busy and normal pointer: the field's
    // message comes with the normal one, and the rejection sets it once more.
    EXPECT_EQ(desktop.messages()[0].pointer, Pointer::Normal);
    EXPECT_EQ(std::vector<Pointer>(desktop.pointerHistory().begin() + pointerCalls, desktop.pointerHistory().end()),
              (std::vector<Pointer>{Pointer::Busy, Pointer::Busy, Pointer::Normal, Pointer::Normal}));
    EXPECT_EQ(e.cboEnvName->currentText().toStdString(), Prefixed);
    EXPECT_TRUE(prog.st.CurEnvName.empty());
    e.Text11->setText("0.3");
    desktop.answerNext(AnswerCancel);
    // The box already holds the prefixed name from the rejected OK, and this OK does not prefix it
    // again.
    e.cmdEP_OK->click();
    flushDeletes();
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[1].prompt.toStdString(), prog.st.Msg.MsgEnvNotInDb);
    EXPECT_EQ(desktop.messages()[1].style, 33);
    EXPECT_EQ(desktop.messages()[1].title, "Environment Not in Database");
    EXPECT_EQ(desktop.messages()[1].pointer, Pointer::Normal);  // the look-up ends with the normal pointer
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    EXPECT_EQ(prog.st.CurEnvName, Prefixed);
    EXPECT_EQ(prog.st.Area, 20000.0f);
    // Cancel to the question: the dialog keeps what it shows, the step is accepted.
    EXPECT_EQ(prog.forms.frmEnvProp.ifExists(), &e);
    EXPECT_EQ(e.cboEnvName->currentText().toStdString(), Prefixed);
    EXPECT_EQ(e.Text5->text(), "20000");
    EXPECT_FALSE(main().Image3->isHidden());

    // The same answered OK: rebuilt on the first stored row.
    e.cboEnvName->setEditText(QString::fromStdString(Stock));
    desktop.answerNext(AnswerOK);
    e.cmdEP_OK->click();
    flushDeletes();
    EXPECT_EQ(prog.st.CurEnvName, Prefixed);
    EXPECT_EQ(env().cboEnvName->currentText().toStdString(), Stock);
    EXPECT_EQ(boxTexts(), StockTexts);
}

TEST_F(EnvProp, OkFindsTheNameIgnoringCaseAndAsksWhenValuesDiffer)
{
    makeDatabase();
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::string> titles;
    };
    // "MEADOW" matches with equal values, so nothing is asked. A changed leach rate asks
    // "Environment Not Saved". A trailing space means no match. "meadow" matches the first case
    // twin in table order, Meadow, whose values are equal. CurEnvName keeps the typed spelling
    // each time.
    const Case cases[] = {
        {"MEADOW", MeadowTexts, {}},
        {"Meadow", with(MeadowTexts, EnvColumn::LeachRate, "2.5"), {"Environment Not Saved"}},
        {"Meadow ", MeadowTexts, {"Environment Not in Database"}},
        {"meadow", MeadowTexts, {}},  // the first of the case twins in table order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t asked = desktop.messages().size();
        frmEnvProp& e = env();
        e.cboEnvName->setEditText(c.name);
        setBoxes(c.texts);
        for (std::size_t i = 0; i < c.titles.size(); ++i)
            desktop.answerNext(AnswerOK);
        e.cmdEP_OK->click();
        flushDeletes();
        std::vector<std::string> got = titles();
        got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(asked));
        EXPECT_EQ(got, c.titles);
        EXPECT_EQ(prog.st.CurEnvName, c.name);
    }
    // The first message of the whole run is the differing-values question from the second case.
    EXPECT_EQ(desktop.messages()[0].prompt.toStdString(), prog.st.Msg.MsgEnvDiffers);
}

TEST_F(EnvProp, OkCopiesEverySeventeenValueIntoItsStateVariable)
{
    makeDatabase();
    env().cboEnvName->setEditText("Meadow");
    setBoxes(MeadowTexts);
    env().cmdEP_OK->click();
    flushDeletes();
    const SimulationState& st = prog.st;
    // The state variables in the order of the seventeen boxes. Each must equal its text read as a
    // number and rounded to float, and the index is printed on failure.
    const float got[] = {st.Area,          st.Depth,
                         st.DiffPath,      st.VolFrac[PhaseIndex::PoreAir],
                         st.VolFrac[PhaseIndex::PoreWater], st.LeachRate,
                         st.BoundaryThick, st.DiffAir,
                         st.DiffWater,     st.RootVolFrac,
                         st.RootLipidFrac, st.FracOC,
                         st.FracOCinOM,    st.PhaseDens[PhaseIndex::PoreWater],
                         st.PhaseDens[PhaseIndex::OrganicMatter], st.PhaseDens[PhaseIndex::MineralMatter],
                         st.PhaseDens[PhaseIndex::Roots]};
    for (std::size_t i = 0; i < MeadowTexts.size(); ++i)
        EXPECT_EQ(got[i], RoundToFloat(ReadTypedNumber(MeadowTexts[i]).value)) << i;
    EXPECT_TRUE(desktop.messages().empty());
}

// The density label follows the state only when the dialog is built or a row is picked. A later
// calculation or a typed name leaves it stale.
TEST_F(EnvProp, AirDensityGoesStaleUntilAPickOrARebuild)
{
    makeDatabase();
    setAirDensityFor(25);
    frmEnvProp& e = env();
    EXPECT_EQ(e.Label23->text(), "1.19");
    setAirDensityFor(5);  // a chemical at 5 C accepted meanwhile
    EXPECT_EQ(e.Label23->text(), "1.19");
    e.cboEnvName->setEditText("Sand");
    EXPECT_EQ(e.Label23->text(), "1.19");
    pick(2);
    EXPECT_EQ(e.Label23->text(), "1.27");
    setAirDensityFor(25);
    prog.forms.frmEnvProp.destroy();
    flushDeletes();
    EXPECT_EQ(env().Label23->text(), "1.19");
}

// Cancel after invalid texts, an empty box and a highlight restores Meadow's texts and clears the
// highlight. A later comparison finds equal values, so the binding is back on Meadow's row. The
// simulation state and main window stay as they were.
TEST_F(EnvProp, CancelPutsBackWhatTheDialogShowedWhenOpened)
{
    makeDatabase();
    pick(1);
    const SimulationState before = prog.st;
    openEnv([this](frmEnvProp& e) {
        e.cboEnvName->setEditText("Somewhere");
        e.Text5->setText("1,5");
        e.Text10->setText("abc");
        e.Text2->setText("");
        setBackColour(e.Text2, ErrorHighlightColour);
        e.cmdEnvParmCanc->click();
    });
    frmEnvProp& e = env();
    EXPECT_EQ(e.cboEnvName->currentText(), "Meadow");
    EXPECT_EQ(boxTexts(), MeadowTexts);
    EXPECT_EQ(backColour(e.Text2), WindowBackgroundColour());
    // The binding stands on the saved name's row: a comparison finds the values equal.
    e.CompareFields();
    EXPECT_TRUE(prog.st.ValuesMatchDb);
    EXPECT_EQ(prog.st.CurEnvName, before.CurEnvName);
    EXPECT_EQ(prog.st.Area, before.Area);
    EXPECT_FALSE(main().cmdEmis->isEnabled());
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(EnvProp, RestoreTurnsSnapshotTextsIntoNumbers)
{
    makeDatabase();
    frmEnvProp& e = env();
    e.cboEnvName->setEditText("");
    // Nested with() calls replace columns 0, 1 and 2 with a comma decimal, a non-number and more
    // digits than a float holds.
    setBoxes(with(with(with(MeadowTexts, 0, "1,5"), 1, "abc"), 2, "0.123456789"));
    prog.st.SnapshotFlag = true;
    SaveRestoreEnv(prog);
    e.cmdDelete->setEnabled(true);
    setBoxes(StockTexts);
    e.cmdEnvParmCanc->click();
    const std::vector<std::string> texts = boxTexts();
    // Read back as numbers, "1,5" becomes "1", "abc" becomes "0" and "0.123456789" becomes
    // "0.1234568", while the water diffusivity comes back as "5E-05".
    EXPECT_EQ(texts[0], "1");
    EXPECT_EQ(texts[1], "0");
    EXPECT_EQ(texts[2], "0.1234568");
    EXPECT_EQ(texts[EnvColumn::DiffWater], "5E-05");
    EXPECT_FALSE(e.cmdDelete->isEnabled());  // the restored name is empty
    // A restore past every row of that name leaves no current row.
    EXPECT_FALSE(e.dbEnvData.hasCurrentRow());
}

// A new simulation answered OK destroys the dialog. The next build shows the first row, not the
// Sand row picked before.
TEST_F(EnvProp, NewSimulationDestroysTheDialogAndTheNextOpeningShowsTheFirstRow)
{
    makeDatabase();
    pick(2);
    main().cmdNewSm->setEnabled(true);
    desktop.answerNext(AnswerOK);
    main().cmdNewSm_Click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmEnvProp.exists());
    EXPECT_EQ(env().cboEnvName->currentText().toStdString(), Stock);
}

}  // namespace
}  // namespace zorv::test
