// The environment database operations as the user starts them from the environment dialog: Save
// (addition, change, rename), Delete (from the database or from the simulation only) through the
// question dialog and the confirmation sheet, the protection of the stock row, and what a
// missing, read-only or damaged file does to each.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "EnvironmentFixture.h"
#include "environment/frmDbOpEnv.h"
#include "environment/frmEnvDBMessage.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"

namespace zorv::test {
namespace {

// The stock row's name exactly as stored. Tests compare combo-box text and stored names against
// it, and the stock-protection test types it in lower case to show the protection ignores letter
// case.
const std::string Stock = "Default - version 2.00";

// Every test starts from the program fixture's own set-up plus a freshly made environment
// database. After makeDatabase() the table holds the four rows in AllNames, in that order.
class EnvDbOps : public EnvironmentProgram {
public:
    void SetUp() override
    {
        EnvironmentProgram::SetUp();
        makeDatabase();
    }
    // Puts a name and the seventeen value texts into the dialog as a user would type them. It then
    // forces Save and Delete on, so a test can press either button whatever the name-driven rule
    // would have left. A test that needs the rule's state sets it again itself, as the
    // equal-values Save test does for Delete.
    frmEnvProp& typed(const std::string& name, const std::vector<std::string>& texts)
    {
        frmEnvProp& e = env();
        e.cboEnvName->setEditText(QString::fromStdString(name));
        setBoxes(texts);
        e.cmdSave->setEnabled(true);
        e.cmdDelete->setEnabled(true);
        return e;
    }
    // Reads the confirmation sheet's value labels in the order values() returns them. The result
    // can then be compared element by element with the texts that filled the dialog's boxes.
    static std::vector<std::string> sheetValues(const frmDbOpEnv& s)
    {
        std::vector<std::string> out;
        for (const QLabel* l : s.values())
            out.push_back(l->text().toStdString());
        return out;
    }
    // The state any finished or abandoned operation must return to. The shared state holds no
    // operation mode and no pending new name, and the pointer is normal. The dialog's title band
    // is back to its normal colour; it turns grey while a sheet is up, as the addition test
    // checks.
    void expectIdle()
    {
        EXPECT_TRUE(prog.st.DbOpMode.empty());
        EXPECT_TRUE(prog.st.NewEnvName.empty());
        EXPECT_EQ(env().Label1->backColour(), TitleBandColour);
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    }
};

// Converts texts with std::stod so stored rows can be compared as numbers. For example "1e3" and
// "1000" both give 1000.0, so the table is checked for the value, not the spelling. std::stod
// throws on a text that is not a number, so only numeric texts may be passed.
std::vector<double> numbers(const std::vector<std::string>& texts)
{
    std::vector<double> out;
    for (const std::string& t : texts)
        out.push_back(std::stod(t));
    return out;
}

// The four rows makeDatabase() writes, in table order. "Meadow" and "meadow" differ only in case,
// so every name lookup below has to choose between them.
const std::vector<std::string> AllNames{Stock, "Meadow", "Sand", "meadow"};

// Save of a name not in the table goes straight to the addition sheet in ADD mode, with no
// question. After Add the row is appended last and the combo box gains a fifth entry. The boxes
// show the values as read back, so the typed "1e3" reappears as "1000".
TEST_F(EnvDbOps, SaveOfANewEnvironmentAddsItAfterTheAdditionSheet)
{
    frmEnvProp& e = typed("Heath", with(SandTexts, EnvColumn::Area, "1e3"));
    // The driver is registered before the button is pressed, because the sheet appears while the
    // click is being handled; its checks and the Add click run while the sheet is shown.
    drive<frmDbOpEnv>("frmDbOpEnv", [&](frmDbOpEnv& s) {
        EXPECT_EQ(prog.st.DbOpMode, "ADD");
        // While the sheet is open the environment dialog's title band is greyed; expectIdle at the
        // end checks that it is restored.
        EXPECT_EQ(e.Label1->backColour(), TitleBandGreyColour);
        EXPECT_EQ(s.Label23->text(), "Database Addition");
        EXPECT_EQ(s.Label1->text(), "The following addition will be made to the Environment Database.");
        EXPECT_EQ(s.Label24->text(), "Please check your entries then select \"Add\" to proceed, or \"Cancel\".");
        EXPECT_EQ(s.cmdDB_OK->text(), "&Add");
        EXPECT_EQ(s.Label27->text(), "Heath");
        EXPECT_EQ(sheetValues(s), with(SandTexts, EnvColumn::Area, "1e3"));
        EXPECT_EQ(s.focusWidget(), s.cmdDB_OK);
        s.cmdDB_OK->click();
    });
    e.cmdSave->click();
    flushDeletes();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{Stock, "Meadow", "Sand", "meadow", "Heath"}));
    // Row 4 is the appended one; comparing it with numbers() shows it stores 1000 however the
    // value was spelt.
    EXPECT_EQ(storedValues(4), numbers(with(SandTexts, EnvColumn::Area, "1000")));
    EXPECT_EQ(e.cboEnvName->currentText(), "Heath");
    EXPECT_EQ(e.cboEnvName->count(), 5);
    EXPECT_EQ(boxTexts(), with(SandTexts, EnvColumn::Area, "1000"));  // as read back
    EXPECT_TRUE(e.cmdDelete->isEnabled());
    EXPECT_TRUE(desktop.messages().empty());
    expectIdle();
}

// A name matching a stored row only in case ("SAND" against "Sand") with equal values is refused
// with one warning. No window opens and the table keeps its four rows. Delete is switched off
// first, so the check that it ends enabled shows the refusal path sets it.
TEST_F(EnvDbOps, SaveOfAStoredEnvironmentWithEqualValuesSaysItExists)
{
    frmEnvProp& e = typed("SAND", SandTexts);
    e.cmdDelete->setEnabled(false);
    e.cmdSave->click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].prompt, "This environment already exists\r\nin the Environment Database.");
    EXPECT_EQ(desktop.messages()[0].title, "Cannot Save Current Environment");
    EXPECT_EQ(desktop.messages()[0].style, 48);
    EXPECT_TRUE(desktop.shown().isEmpty());
    EXPECT_TRUE(e.cmdDelete->isEnabled());
    EXPECT_EQ(storedNames(), AllNames);
    expectIdle();
}

// A case-variant name with one changed value goes through the question in SAVE mode. The question
// shows Frame4, hides Frame2, offers Change on its first button and has focus in Text1. Choosing
// Change reaches the change sheet in CHANGE mode. The Meadow row is overwritten in place and takes
// the dialog's spelling "MEADOW".
TEST_F(EnvDbOps, SaveOfAChangedEnvironmentChangesItInTheDialogsSpelling)
{
    const auto edited = with(MeadowTexts, EnvColumn::LeachRate, "2.50");
    frmEnvProp& e = typed("MEADOW", edited);
    drive<frmEnvDBMessage>("frmEnvDBMessage", [&](frmEnvDBMessage& q) {
        EXPECT_EQ(prog.st.DbOpMode, "SAVE");
        EXPECT_FALSE(q.Frame4->isHidden());
        EXPECT_TRUE(q.Frame2->isHidden());
        EXPECT_EQ(q.cmdDBMess1->text(), "C&hange");
        EXPECT_EQ(q.focusWidget(), q.Text1);
        q.cmdDBMess1->click();
    });
    drive<frmDbOpEnv>("frmDbOpEnv", [&](frmDbOpEnv& s) {
        EXPECT_EQ(prog.st.DbOpMode, "CHANGE");
        EXPECT_EQ(s.Label23->text(), "Database Change");
        EXPECT_EQ(s.cmdDB_OK->text(), "C&hange");
        // The sheet lists "2.50" exactly as typed, while the dialog afterwards shows "2.5" as read
        // back from the table.
        EXPECT_EQ(sheetValues(s), edited);  // as typed
        s.cmdDB_OK->click();
    });
    e.cmdSave->click();
    flushDeletes();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{Stock, "MEADOW", "Sand", "meadow"}));
    EXPECT_EQ(storedValues(1), numbers(edited));
    EXPECT_EQ(e.cboEnvName->currentText(), "MEADOW");
    EXPECT_EQ(boxTexts(), with(MeadowTexts, EnvColumn::LeachRate, "2.5"));
    expectIdle();
}

// Rename from the SAVE question. An empty Text1 is refused and highlighted, and typing clears the
// highlight. "MEADOW" is refused as a duplicate because the name check ignores case, and the mode
// stays SAVE. "Sand " with a trailing space counts as free, so the mode becomes ADD_R with
// NewEnvName set. The new row is appended and the original Sand row keeps its values.
TEST_F(EnvDbOps, RenameRefusesEmptyAndStoredNamesAndAddsAFreeOne)
{
    const auto edited = with(SandTexts, EnvColumn::Depth, "0.3");
    frmEnvProp& e = typed("Sand", edited);
    drive<frmEnvDBMessage>("frmEnvDBMessage", [&](frmEnvDBMessage& q) {
        q.cmdDBMess2->click();
        EXPECT_EQ(desktop.messages().back().title, "Environment Name Incomplete");
        EXPECT_EQ(desktop.messages().back().prompt, "The new environment name has not\r\nbeen completed.  Please enter.");
        EXPECT_EQ(backColour(q.Text1), ErrorHighlightColour);
        q.Text1->setText("MEADOW");
        EXPECT_EQ(backColour(q.Text1), WindowBackgroundColour());
        q.cmdDBMess2->click();
        EXPECT_EQ(desktop.messages().back().title, "Duplicate Environment Name");
        EXPECT_EQ(desktop.messages().back().prompt,
                  "This environment name is already in use.\r\nPlease enter a different name.");
        EXPECT_EQ(q.focusWidget(), q.Text1);
        EXPECT_EQ(prog.st.DbOpMode, "SAVE");
        q.Text1->setText("Sand ");
        q.cmdDBMess2->click();
    });
    drive<frmDbOpEnv>("frmDbOpEnv", [&](frmDbOpEnv& s) {
        EXPECT_EQ(prog.st.DbOpMode, "ADD_R");
        EXPECT_EQ(prog.st.NewEnvName, "Sand ");
        EXPECT_EQ(s.Label27->text(), "Sand ");
        s.cmdDB_OK->click();
    });
    e.cmdSave->click();
    flushDeletes();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{Stock, "Meadow", "Sand", "meadow", "Sand "}));
    EXPECT_EQ(storedValues(2), numbers(SandTexts));
    EXPECT_EQ(e.cboEnvName->currentText(), "Sand ");
    // Only the two refusals produced messages; the addition itself reports nothing.
    EXPECT_EQ(desktop.messages().size(), 2u);
    expectIdle();
}

// Delete goes three ways: equal values to the database deletion, other values to the question,
// a name not stored to the deletion from the simulation, which changes no row.
TEST_F(EnvDbOps, DeleteRoutesByWhatTheLookupFinds)
{
    // questionButton is the object name of the question button to press, found with findChild.
    // sheetShows is what the sheet lists: the stored values for a database deletion, the dialog's
    // values for a simulation deletion. namesAfter is the table afterwards.
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> texts;
        const char* questionButton;  // nullptr: no question
        const char* sheetMode;
        std::vector<std::string> sheetShows;
        std::vector<std::string> namesAfter;
    };
    const auto edited = with(MeadowTexts, EnvColumn::FracOC, "0.04");
    const Case cases[] = {
        {"equal values", "Meadow", MeadowTexts, nullptr, "DELETE_DB", MeadowTexts, {Stock, "Sand", "meadow"}},
        {"other values, Database", "Meadow", edited, "cmdDBMess1", "DELETE_DB", MeadowTexts, {Stock, "Sand", "meadow"}},
        {"other values, Simulation", "Meadow", edited, "cmdDBMess3", "DELETE_SIM", edited, AllNames},
        {"not stored", "Marsh", edited, nullptr, "DELETE SIM", edited, AllNames},
    };
    // Each case starts from a rebuilt dialog and a fresh database file, so a row deleted in one
    // case cannot change what the next case finds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prog.forms.frmEnvProp.destroy();
        flushDeletes();
        std::filesystem::remove(dbPath());
        makeDatabase();
        frmEnvProp& e = typed(c.name, c.texts);
        if (c.questionButton) {
            drive<frmEnvDBMessage>("frmEnvDBMessage", [&](frmEnvDBMessage& q) {
                EXPECT_EQ(prog.st.DbOpMode, "DELETE");
                EXPECT_TRUE(q.Frame4->isHidden());
                EXPECT_FALSE(q.Frame2->isHidden());
                EXPECT_EQ(q.cmdDBMess1->text(), "Data&base");
                EXPECT_EQ(q.focusWidget(), q.cmdDBOpHelp);
                q.findChild<QPushButton*>(c.questionButton)->click();
            });
        }
        drive<frmDbOpEnv>("frmDbOpEnv", [&](frmDbOpEnv& s) {
            EXPECT_EQ(prog.st.DbOpMode, c.sheetMode);
            // The sheet's heading and wording depend only on whether the mode is the database
            // deletion; every other mode expects the simulation wording.
            const bool fromDb = std::string(c.sheetMode) == "DELETE_DB";
            EXPECT_EQ(s.Label23->text(), fromDb ? "Database Deletion" : "S<u>i</u>mulation Deletion");
            EXPECT_EQ(s.Label1->text(), fromDb ? "The following environment will be deleted from the Environment Database."
                                               : "The following environment will be deleted from the current simulation");
            EXPECT_EQ(s.Label27->text().toStdString(), c.name);
            EXPECT_EQ(sheetValues(s), c.sheetShows);
            s.cmdDB_OK->click();
        });
        e.cmdDelete->click();
        flushDeletes();
        EXPECT_EQ(storedNames(), c.namesAfter);
        // The dialog shows the first stored row, whatever was deleted.
        EXPECT_EQ(e.cboEnvName->currentText().toStdString(), Stock);
        EXPECT_EQ(boxTexts(), StockTexts);
        // Ending on the stock row, the stock rule turns Save and Delete off after every kind of
        // deletion.
        EXPECT_FALSE(e.cmdSave->isEnabled());
        EXPECT_FALSE(e.cmdDelete->isEnabled());
        EXPECT_TRUE(desktop.messages().empty());
        expectIdle();
    }
}

// With a one-row table the loaded dialog is on Meadow, so Delete with equal values goes straight
// to the sheet. Afterwards the combo box shows the empty-database text with no entries, and all
// seventeen boxes are blank. Delete is off while Save stays on.
TEST_F(EnvDbOps, DeletingTheOnlyRowLeavesTheEmptyDatabaseState)
{
    std::filesystem::remove(dbPath());
    makeDatabase(EnvRow("Meadow", MeadowTexts));
    frmEnvProp& e = env();
    drive<frmDbOpEnv>("frmDbOpEnv", [](frmDbOpEnv& s) { s.cmdDB_OK->click(); });
    e.cmdDelete->click();
    flushDeletes();
    EXPECT_TRUE(storedNames().empty());
    EXPECT_EQ(e.cboEnvName->currentText(), "<Database is empty>");
    EXPECT_EQ(e.cboEnvName->count(), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>(17, ""));
    EXPECT_FALSE(e.cmdDelete->isEnabled());
    EXPECT_TRUE(e.cmdSave->isEnabled());
}

// The stock row is never overwritten or deleted, whatever letters its name is typed in; the ways
// that leave it alone (Rename, Simulation, Cancel) stay open.
TEST_F(EnvDbOps, TheStockRowIsNeverChangedOrDeleted)
{
    // The stock name in lower case still counts as the stock row for this protection. typed()
    // forces both buttons on, so each press really runs.
    const std::string lower = "default - version 2.00";
    const auto edited = with(StockTexts, EnvColumn::Area, "20000");
    // The file's bytes before any attempt. Comparing bytes fails on any write at all, not only on
    // a changed list of names.
    const std::string before = readFileBytes(dbPath());
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::function<void()> press;
        std::function<void(frmEnvDBMessage&)> question;  // empty: no question
    };
    // In the two question cases, Database or Change on the stock name shows the warning and leaves
    // the question open, as the isHidden check shows. Cancel then closes the question.
    const Case cases[] = {
        {"Delete, equal values", StockTexts, [&] { env().cmdDelete->click(); }, {}},
        {"Delete, other values, Database", edited, [&] { env().cmdDelete->click(); },
         [](frmEnvDBMessage& q) {
             q.cmdDBMess1->click();
             EXPECT_FALSE(q.isHidden());
             q.cmdDBMessCanc->click();
         }},
        {"Save, other values, Change", edited, [&] { env().cmdSave->click(); },
         [](frmEnvDBMessage& q) {
             q.cmdDBMess1->click();
             EXPECT_FALSE(q.isHidden());
             q.cmdDBMessCanc->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets each case count only its own messages: exactly one, the stock warning.
        const std::size_t asked = desktop.messages().size();
        typed(lower, c.texts);
        if (c.question)
            drive<frmEnvDBMessage>("frmEnvDBMessage", c.question);
        c.press();
        flushDeletes();
        ASSERT_EQ(desktop.messages().size(), asked + 1);
        EXPECT_EQ(desktop.messages().back().title, "Stock Environment");
        EXPECT_EQ(desktop.messages().back().style, 48);
        EXPECT_NE(desktop.messages().back().prompt.indexOf("cannot be changed or deleted"), -1);
        EXPECT_FALSE(desktop.shown().contains("frmDbOpEnv"));
        EXPECT_EQ(readFileBytes(dbPath()), before);
        // The dialog keeps the lower-case name and the typed values rather than reloading the
        // stock row.
        EXPECT_EQ(env().cboEnvName->currentText().toStdString(), lower);
        EXPECT_EQ(boxTexts(), c.texts);
        expectIdle();
    }
    // Simulation and Rename leave the stock row alone and go on.
    typed(lower, edited);
    drive<frmEnvDBMessage>("frmEnvDBMessage", [](frmEnvDBMessage& q) {
        q.Text1->setText("My field");
        q.cmdDBMess2->click();
    });
    drive<frmDbOpEnv>("frmDbOpEnv", [](frmDbOpEnv& s) { s.cmdDB_OK->click(); });
    env().cmdSave->click();
    flushDeletes();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{Stock, "Meadow", "Sand", "meadow", "My field"}));
    EXPECT_EQ(storedValues(0), numbers(StockTexts));
}

// Three aborted attempts on one dialog. Cancel in the Save question, since the values differ from
// Meadow's. Then the name is changed to "Marsh", which is not stored, so Delete goes to the
// simulation deletion sheet, where Cancel is pressed. Neither the file nor the dialog changes.
TEST_F(EnvDbOps, EachCancelOnTheWayLeavesTableAndDialogAsTheyWere)
{
    const auto edited = with(MeadowTexts, EnvColumn::Depth, "0.4");
    const std::string before = readFileBytes(dbPath());
    frmEnvProp& e = typed("Meadow", edited);
    drive<frmEnvDBMessage>("frmEnvDBMessage", [](frmEnvDBMessage& q) { q.cmdDBMessCanc->click(); });
    e.cmdSave->click();
    drive<frmDbOpEnv>("frmDbOpEnv", [](frmDbOpEnv& s) { s.cmdDB_Canc->click(); });
    e.cboEnvName->setEditText("Marsh");
    e.cmdDelete->click();
    flushDeletes();
    EXPECT_EQ(readFileBytes(dbPath()), before);
    EXPECT_EQ(e.cboEnvName->currentText(), "Marsh");
    EXPECT_EQ(boxTexts(), edited);
    EXPECT_TRUE(e.cmdDelete->isEnabled());
    expectIdle();
}

// A file that is missing, read-only or no database, under each button that reaches the table:
// the user is told what happened and why, the file keeps its bytes and the dialog what it shows.
TEST_F(EnvDbOps, FailingDatabaseIsReportedAndLosesNothing)
{
    // One way of spoiling the file after the dialog has loaded. reason is the phrase the report
    // must contain. readable tells whether reads still work, and so whether the press meets the
    // question and sheet before the write fails.
    struct Spoil {
        const char* what;
        std::function<void(EnvDbOps&)> apply;
        const char* reason;
        bool readable;  // the table can still be read; only writing fails
    };
    const Spoil spoils[] = {
        {"missing", [](EnvDbOps& t) { std::filesystem::remove(t.dbPath()); }, "the database file is missing", false},
        {"read-only", [](EnvDbOps& t) { t.env().dbEnvData.setReadOnly(true); }, "the database file is read-only",
         true},
        {"not a database", [](EnvDbOps& t) { ASSERT_TRUE(writeFileBytes(t.dbPath(), "no database here\n")); },
         "the file is not a database or is damaged", false},
    };
    const auto edited = with(MeadowTexts, EnvColumn::DiffAir, "0.6");
    // texts is held by reference. Each entry refers to a named vector (SandTexts, MeadowTexts,
    // edited) that lives longer than the loop.
    struct Press {
        const char* what;
        const char* name;
        const std::vector<std::string>& texts;
        // Presses the button; drives the windows a readable table opens.
        std::function<void(bool readable)> press;
        const char* titleReadable;
    };
    const Press presses[] = {
        {"Save of a new environment", "Heath", SandTexts,
         [this](bool readable) {
             if (readable)
                 drive<frmDbOpEnv>("frmDbOpEnv", [](frmDbOpEnv& s) { s.cmdDB_OK->click(); });
             env().cmdSave->click();
         },
         "Database Not Changed"},
        {"Save of a changed environment", "Meadow", edited,
         [this](bool readable) {
             if (readable) {
                 drive<frmEnvDBMessage>("frmEnvDBMessage", [](frmEnvDBMessage& q) { q.cmdDBMess1->click(); });
                 drive<frmDbOpEnv>("frmDbOpEnv", [](frmDbOpEnv& s) { s.cmdDB_OK->click(); });
             }
             env().cmdSave->click();
         },
         "Database Not Changed"},
        {"Delete of a stored environment", "Meadow", MeadowTexts,
         [this](bool readable) {
             if (readable)
                 drive<frmDbOpEnv>("frmDbOpEnv", [](frmDbOpEnv& s) { s.cmdDB_OK->click(); });
             env().cmdDelete->click();
         },
         "Database Not Changed"},
        // Readable: found with other values, the question; unreadable: said so, and accepted.
        {"OK", "Meadow", edited,
         [this](bool readable) {
             if (readable)
                 desktop.answerNext(AnswerCancel);
             env().cmdEP_OK->click();
         },
         "Environment Not Saved"},
    };
    // Every spoil under every press gives twelve runs. Each run rebuilds the dialog and the
    // database, so one run's damage does not carry into the next.
    for (const Spoil& k : spoils) {
        for (const Press& p : presses) {
            SCOPED_TRACE(std::string(k.what) + ", " + p.what);
            prog.forms.frmEnvProp.destroy();
            flushDeletes();
            std::filesystem::remove(dbPath());
            makeDatabase();
            const std::size_t asked = desktop.messages().size();
            typed(p.name, p.texts);
            // The damage comes after typed(), so the dialog loaded from a good table and still
            // lists four names. before is read after the damage, so the check is that the press
            // itself writes nothing.
            k.apply(*this);
            const std::string before = readFileBytes(dbPath());
            p.press(k.readable);
            flushDeletes();
            // One message per run: the failure report, or for OK on a readable table the question
            // answered Cancel.
            ASSERT_EQ(desktop.messages().size(), asked + 1);
            const MessageRecord& m = desktop.messages().back();
            // When reading fails the title is "Database Not Read" whatever the button; when only
            // writing fails it is the press's own title.
            EXPECT_EQ(m.title.toStdString(), k.readable ? p.titleReadable : "Database Not Read");
            // The question has its own wording, so the reason, opening phrase and style are
            // checked only on failure reports.
            if (m.title != "Environment Not Saved") {
                EXPECT_NE(m.prompt.indexOf(QString::fromUtf8(k.reason)), -1) << m.prompt.toStdString();
                EXPECT_TRUE(m.prompt.startsWith("The environmental database could ")) << m.prompt.toStdString();
                EXPECT_EQ(m.style, 48);
            }
            EXPECT_EQ(readFileBytes(dbPath()), before);
            if (std::string(p.what) == "OK") {
                EXPECT_EQ(prog.st.CurEnvName, p.name);
                EXPECT_FALSE(main().Image3->isHidden());
            }
            EXPECT_EQ(env().cboEnvName->currentText(), p.name);
            EXPECT_EQ(boxTexts(), p.texts);
            // The name list keeps its four entries, so a failure never reloads or empties the
            // list.
            EXPECT_EQ(env().cboEnvName->count(), 4);
            expectIdle();
        }
    }
}

// A deletion sheet built in DELETE_DB mode for a name with no row. Building it reports the read
// failure once and fills all seventeen values with "##". Its OK button reports the change failure,
// and the file, the name and the boxes stay as they were.
TEST_F(EnvDbOps, DeletionSheetWhoseRowHasGoneSaysSoAndDeletesNothing)
{
    frmEnvProp& e = typed("Marsh", SandTexts);
    const std::string before = readFileBytes(dbPath());
    prog.st.DbOpMode = "DELETE_DB";
    frmDbOpEnv& s = prog.forms.frmDbOpEnv.get();
    EXPECT_EQ(sheetValues(s), std::vector<std::string>(17, "##"));
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].prompt,
              "The environmental database could not be read: the environment is no longer stored in it.");
    s.cmdDB_OK->click();
    flushDeletes();
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[1].prompt,
              "The environmental database could not be changed: the environment is no longer stored in it.");
    EXPECT_EQ(readFileBytes(dbPath()), before);
    EXPECT_EQ(e.cboEnvName->currentText(), "Marsh");
    EXPECT_EQ(boxTexts(), SandTexts);
    expectIdle();
}

}  // namespace
}  // namespace zorv::test
