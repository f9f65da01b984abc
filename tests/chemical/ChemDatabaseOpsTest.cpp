// Save and Delete of the chemical properties dialog through the question dialog and the
// confirmation sheet: every mode, every cancel on the way, the texts shown, the rows written,
// and the failures of a database that is missing, read-only or not a database.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ChemicalFixture.h"
#include "chemical/ChemicalSchema.h"
#include "chemical/frmDBMessage.h"
#include "chemical/frmDatabaseOp.h"
#include "core/RecordDialogs.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "support/FileFaults.h"
#include "support/TimeBounds.h"

namespace zorv::test {
namespace {

// Each test starts from a database that the tests see as holding Benzene, Toluene and Phenol in
// that order; the chemical properties dialog is built lazily by chem().
class ChemDbOps : public ChemicalProgram {
public:
    void SetUp() override
    {
        ChemicalProgram::SetUp();
        makeDatabase();
    }
    // The dialog showing `name` with `texts`, as typed.
    frmChemProp& typed(const char* name, const std::vector<std::string>& texts)
    {
        frmChemProp& c = chem();
        c.cboChemName->setEditText(name);
        setBoxes(texts);
        return c;
    }
    // Reads the sheet's eight value labels in the order of the boxes that setBoxes and boxTexts
    // use (the label numbers are not in sequence), so the result compares directly with the typed
    // vectors.
    std::vector<std::string> sheetValues(const frmDatabaseOp& s)
    {
        std::vector<std::string> out;
        for (const QLabel* l : {s.Label12, s.Label13, s.Label18, s.Label17, s.lblLogKow, s.Label16, s.Label15, s.Label14})
            out.push_back(l->text().toStdString());
        return out;
    }
    // The state every flow must end in: mode and new name cleared, the title band back from the
    // grey it shows while a sub-dialog is up, and the normal pointer.
    void expectIdle()
    {
        EXPECT_TRUE(prog.st.DbOpMode.empty());
        EXPECT_TRUE(prog.st.NewChemName.empty());
        EXPECT_EQ(chem().Label1->backColour(), TitleBandColour);
        EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    }
};

TEST_F(ChemDbOps, SaveOfANewChemicalAddsItAfterTheAdditionSheet)
{
    // The values carry trailing zeros and an exponent: the sheet shows them as typed, while the
    // table stores numbers and the boxes later show the read-back form.
    const std::vector<std::string> values{"106.170", "25", "1.50", "1e3", "3.15", "240", "0.3", "720"};
    // The apostrophe, percent sign and underscore are characters with meaning in SQL literals and
    // LIKE patterns; the name must still be stored and selected exactly as typed.
    frmChemProp& c = typed("O'Xylene 50%_", values);
    // drive sets a step that runs when the named window is shown, so it is registered before the
    // click that opens that window.
    drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
        EXPECT_EQ(prog.st.DbOpMode, "ADD");
        EXPECT_EQ(c.Label1->backColour(), TitleBandGreyColour);
        EXPECT_EQ(s.Label3->text(), "Database Addition");
        EXPECT_EQ(s.Label1->text(), "\nThe following addition will be made to the\nChemical Database.");
        EXPECT_EQ(s.Label2->text(), "Please check your entries,\nthen select \"Add\" to proceed, or \"Cancel\".");
        EXPECT_EQ(s.cmdDB_OK->text(), "&Add");
        EXPECT_EQ(s.Label5->text(), "O'Xylene 50%_");
        EXPECT_EQ(sheetValues(s), values);  // as typed, not reformatted
        EXPECT_EQ(s.Label7->text(), QString::fromUtf8("Data Temperature (\xC2\xB0""C)"));
        EXPECT_EQ(s.Label8->text(), QString::fromUtf8("Water Solubility (g/m \xC2\xB3)"));
        // The sheet opens with the focus on its OK button, here "Add".
        EXPECT_EQ(s.focusWidget(), s.cmdDB_OK);
        s.cmdDB_OK->click();
    });
    // The click runs the whole flow: the look-up finds no "O'Xylene 50%_", so the addition sheet
    // opens and the driven step confirms it.
    c.cmdSave->click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmDatabaseOp.exists());
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Benzene", "Toluene", "Phenol", "O'Xylene 50%_"}));
    // Index 3 is the fourth row, the one just added after the three stored rows.
    EXPECT_EQ(storedValues(3), (std::vector<double>{106.17, 25, 1.5, 1000, 3.15, 240, 0.3, 720}));
    // The dialog shows the new row as read back, selected by its exact name, at its table place.
    EXPECT_EQ(c.cboChemName->count(), 4);
    EXPECT_EQ(c.cboChemName->itemText(3), "O'Xylene 50%_");
    EXPECT_EQ(c.cboChemName->currentText(), "O'Xylene 50%_");
    // The boxes are refilled from the stored row: "106.170" becomes "106.17", "1.50" becomes "1.5"
    // and "1e3" becomes "1000".
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"106.17", "25", "1.5", "1000", "3.15", "240", "0.3", "720"}));
    EXPECT_TRUE(c.cmdDelete->isEnabled());
    expectIdle();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(prog.st.CurChemName.empty());  // Save writes nothing into the state
}

TEST_F(ChemDbOps, SaveOfAStoredChemicalWithEqualValuesSaysItExists)
{
    // The name differs from the stored one only in case, and 78.110 equals the stored 78.11 as a
    // number; the row is therefore taken as the same, so only a warning comes and no window opens.
    frmChemProp& c = typed("BENZENE", with(BenzeneTexts, 0, "78.110"));
    // Delete is disabled first to show that this Save enables it even though it refuses to save.
    c.cmdDelete->setEnabled(false);
    // A byte snapshot of the file, to prove that nothing was written.
    const std::string before = readFileBytes(dbPath());
    c.cmdSave->click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].title, "Cannot Save Current Chemical");
    EXPECT_EQ(desktop.messages()[0].prompt.toStdString(), "This chemical already exists\r\n in the Chemical Database.");
    EXPECT_EQ(desktop.messages()[0].style, StyleWarn);
    EXPECT_TRUE(desktop.shown().empty());
    EXPECT_TRUE(c.cmdDelete->isEnabled());
    EXPECT_EQ(readFileBytes(dbPath()), before);
    expectIdle();
}

TEST_F(ChemDbOps, SaveWithARejectedFieldStillEnablesDelete)
{
    // The fifth value, 13, fails the bounds check, so validation stops the save before any
    // database window opens.
    frmChemProp& c = typed("Xylene", with(BenzeneTexts, 4, "13"));
    c.cmdDelete->setEnabled(false);
    c.cmdSave->click();
    EXPECT_TRUE(prog.st.ValidationFailed);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].title, "Outside Reasonable Bounds");
    EXPECT_TRUE(desktop.shown().empty());
    EXPECT_TRUE(c.cmdDelete->isEnabled());
}

TEST_F(ChemDbOps, SaveOfAChangedChemicalChangesItThroughTheQuestion)
{
    // Only the last value differs from the stored Benzene, so the look-up finds the row with other
    // values and asks the question in SAVE mode.
    const std::vector<std::string> changed = with(BenzeneTexts, 7, "171.5");
    frmChemProp& c = typed("benzene", changed);
    // In SAVE mode the question shows the rename frame and the Rename button, and hides the
    // Simulation button and its frame; the focus starts in the new-name box.
    drive<frmDBMessage>("frmDBMessage", [&](frmDBMessage& q) {
        EXPECT_EQ(prog.st.DbOpMode, "SAVE");
        EXPECT_EQ(c.Label1->backColour(), TitleBandGreyColour);
        EXPECT_EQ(q.Label1->text(), "Database Message");
        EXPECT_FALSE(q.Frame4->isHidden());
        EXPECT_TRUE(q.Frame2->isHidden());
        EXPECT_FALSE(q.cmdDBMess2->isHidden());
        EXPECT_TRUE(q.cmdDBMess3->isHidden());
        EXPECT_EQ(q.cmdDBMess1->text(), "C&hange");
        EXPECT_EQ(q.Label2->text(), "The chemical you have selected to save is in the\nChemical Database, however one or "
                                    "more of the chemical\nproperties differ from those in the Database.");
        EXPECT_EQ(q.Label3->text(), "If you wish to change (or overwrite), the original values\nwith the current "
                                    "values, select \"Change\".");
        EXPECT_EQ(q.Label6->text(), "If you wish to save these values without altering the\noriginal values, you must "
                                    "rename the chemical (ex. Benzene2)\nAfter entering a name, select \"Rename\".");
        EXPECT_EQ(q.Label4->text(), "If neither action is desired, select \"Cancel\" to return\n to the Chemical "
                                    "Properties form.");
        EXPECT_EQ(q.Label7->text(), "New Chemical Name");
        EXPECT_EQ(q.focusWidget(), q.txtNewChemNm);
        // "Change" leads on to the change sheet, which is why a second step is driven after this
        // one.
        q.cmdDBMess1->click();
    });
    drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
        EXPECT_EQ(prog.st.DbOpMode, "CHANGE");
        EXPECT_EQ(s.Label3->text(), "Database Change");
        EXPECT_EQ(s.Label1->text(), "The following chemical is currently in the\nChemical Database.  Selection of the "
                                    "\"Change\" Button\nwill cause the existing values to be replaced.");
        EXPECT_EQ(s.Label2->text(), "You may select \"Cancel\" to go back and change\n the Chemical name, if desired, "
                                    "or select \"Change\" to proceed.");
        EXPECT_EQ(s.cmdDB_OK->text(), "C&hange");
        EXPECT_EQ(s.Label5->text(), "benzene");
        EXPECT_EQ(sheetValues(s), changed);
        s.cmdDB_OK->click();
    });
    c.cmdSave->click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmDBMessage.exists());
    // Both windows opened, in order: first the question, then the sheet.
    EXPECT_EQ(desktop.shown(), (QStringList{"frmDBMessage", "frmDatabaseOp"}));
    // Change replaces the row in place, name included: "Benzene" becomes "benzene", still first.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"benzene", "Toluene", "Phenol"}));
    EXPECT_EQ(storedValues(0).back(), 171.5);
    EXPECT_EQ(c.cboChemName->currentText(), "benzene");
    EXPECT_EQ(boxTexts(), changed);
    expectIdle();
    EXPECT_TRUE(desktop.messages().empty());
}

// Rename: an empty name and a stored name (any case) are rejected and the dialog stays open;
// a free name, even one that differs from a stored name by a trailing blank, is added as typed.
TEST_F(ChemDbOps, RenameRejectsEmptyAndStoredNamesAndAddsAFreeOne)
{
    // The case's title and prompt are the expected warning; a null title means the new name is
    // accepted and added.
    struct Case {
        const char* newName;
        const char* title;  // nullptr: accepted
        const char* prompt;
    };
    // Only the exact empty string counts as incomplete; "Toluene " and three blanks are accepted,
    // so names are not trimmed, while "TOLUENE" and "benzene" match stored names regardless of
    // case.
    const Case cases[] = {
        {"", "Chemical Name Incomplete", "The New Chemical Name has not\r\nbeen completed.  Please enter."},
        {"TOLUENE", "Duplicate Chemical Name", "This Chemical Name is already in use.\r\nPlease enter a different name."},
        {"benzene", "Duplicate Chemical Name", "This Chemical Name is already in use.\r\nPlease enter a different name."},
        {"Benzene2", nullptr, nullptr},
        {"Toluene ", nullptr, nullptr},
        {"   ", nullptr, nullptr},
    };
    // The second value is changed, from 25 to 30, so every pass goes through the question.
    const std::vector<std::string> changed = with(BenzeneTexts, 1, "30");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("'") + k.newName + "'");
        // Each pass types into the same dialog again; the dialog stays built across passes.
        frmChemProp& c = typed("Benzene", changed);
        const std::vector<std::string> namesBefore = storedNames();
        // Counts the messages so far, so each pass checks only its own.
        const std::size_t asked = desktop.messages().size();
        drive<frmDBMessage>("frmDBMessage", [&](frmDBMessage& q) {
            q.txtNewChemNm->setText(k.newName);
            q.cmdDBMess2->click();
            // A rejected name keeps the question open. Typing clears the highlight, and Cancel
            // ends the question, so this Save writes nothing.
            if (k.title) {
                // Rejected: highlighted, focused, still open, still saving.
                EXPECT_EQ(backColour(q.txtNewChemNm), ErrorHighlightColour);
                EXPECT_EQ(q.focusWidget(), q.txtNewChemNm);
                EXPECT_EQ(q.txtNewChemNm->text(), k.newName);
                EXPECT_EQ(prog.st.DbOpMode, "SAVE");
                EXPECT_FALSE(q.isHidden());
                q.txtNewChemNm->setText("x");
                EXPECT_EQ(backColour(q.txtNewChemNm), WindowBackgroundColour());
                q.cmdDBMessCanc->click();
            }
        });
        if (!k.title) {
            drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
                // An accepted rename opens the addition sheet in ADD_R mode, with the new name in
                // the state and on the sheet.
                EXPECT_EQ(prog.st.DbOpMode, "ADD_R");
                EXPECT_EQ(prog.st.NewChemName, k.newName);
                EXPECT_EQ(s.Label3->text(), "Database Addition");
                EXPECT_EQ(s.Label5->text(), k.newName);
                EXPECT_EQ(sheetValues(s), changed);
                s.cmdDB_OK->click();
            });
        }
        c.cmdSave->click();
        flushDeletes();
        // The message table's titles match the titles shown.
        EXPECT_EQ(prog.st.Msg.MsgTitleNameIncomplete, "Chemical Name Incomplete");
        EXPECT_EQ(prog.st.Msg.MsgTitleNameDuplicate, "Duplicate Chemical Name");
        if (k.title) {
            ASSERT_EQ(desktop.messages().size(), asked + 1);
            EXPECT_EQ(desktop.messages().back().title, k.title);
            EXPECT_EQ(desktop.messages().back().prompt, k.prompt);
            EXPECT_EQ(desktop.messages().back().style, StyleWarn);
            EXPECT_EQ(storedNames(), namesBefore);
            EXPECT_EQ(c.cboChemName->currentText(), "Benzene");
            EXPECT_EQ(boxTexts(), changed);
        } else {
            EXPECT_EQ(desktop.messages().size(), asked);
            std::vector<std::string> expected = namesBefore;
            expected.push_back(k.newName);
            EXPECT_EQ(storedNames(), expected);
            EXPECT_EQ(c.cboChemName->currentText(), k.newName);
            EXPECT_EQ(boxTexts(), changed);
            // The original row is left as it was.
            EXPECT_EQ(storedValues(0)[1], 25.0);
        }
        expectIdle();
    }
}

TEST_F(ChemDbOps, EachCancelOnTheWayLeavesTableAndDialogAsTheyWere)
{
    // viaQuestion: the values differ from a stored row, so a question comes first.
    // cancelInQuestion: the question's Cancel ends the flow. save: Save rather than Delete.
    struct Case {
        const char* what;
        const char* name;
        std::vector<std::string> texts;
        bool viaQuestion;
        bool cancelInQuestion;
        bool save;
    };
    // "Xylene" is not stored, so Save goes straight to the addition sheet and Delete to the
    // simulation deletion sheet. Benzene with a first value of 79 differs from its row, so the
    // question comes first.
    const Case cases[] = {
        {"addition sheet", "Xylene", TolueneTexts, false, false, true},
        {"save question", "Benzene", with(BenzeneTexts, 0, "79"), true, true, true},
        {"change sheet", "Benzene", with(BenzeneTexts, 0, "79"), true, false, true},
        {"delete question", "Benzene", with(BenzeneTexts, 0, "79"), true, true, false},
        {"database deletion sheet", "Benzene", with(BenzeneTexts, 0, "79"), true, false, false},
        {"simulation deletion sheet", "Xylene", TolueneTexts, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        frmChemProp& c = typed(k.name, k.texts);
        // Disabled before every case so the final check shows which flows enable Delete.
        c.cmdDelete->setEnabled(false);
        const std::string before = readFileBytes(dbPath());
        if (k.viaQuestion) {
            drive<frmDBMessage>("frmDBMessage", [&](frmDBMessage& q) {
                if (k.cancelInQuestion)
                    q.cmdDBMessCanc->click();
                else
                    q.cmdDBMess1->click();
            });
        }
        // Unless the question was cancelled, a sheet follows (from the start or after Change or
        // Database), and its Cancel is clicked.
        if (!k.cancelInQuestion) {
            drive<frmDatabaseOp>("frmDatabaseOp", [](frmDatabaseOp& s) { s.cmdDB_Canc->click(); });
        }
        // The handlers directly: Delete is disabled here to see who enables it.
        if (k.save)
            c.cmdSave_Click();
        else
            c.cmdDelete_Click();
        flushDeletes();
        EXPECT_EQ(readFileBytes(dbPath()), before);
        EXPECT_EQ(c.cboChemName->currentText(), k.name);
        EXPECT_EQ(boxTexts(), k.texts);
        // The sheet's Cancel and every Save end with Delete enabled; the question's Cancel from
        // Delete leaves it as it was.
        EXPECT_EQ(c.cmdDelete->isEnabled(), k.save || !k.cancelInQuestion);
        expectIdle();
        EXPECT_TRUE(desktop.messages().empty());
    }
}

TEST_F(ChemDbOps, DeleteOfAStoredChemicalWithEqualValuesDeletesItsRow)
{
    // Selects Toluene and emits activated() by hand, as a user's choice would; setCurrentIndex
    // alone does not emit it, so the dialog would not load Toluene's values.
    chem().cboChemName->setCurrentIndex(1);
    emit chem().cboChemName->activated(1);
    frmChemProp& c = chem();
    // Another case, and a value equal in number to the stored one: Delete finds the row unchanged
    // and goes straight to the database deletion sheet.
    c.cboChemName->setEditText("TOLUENE");
    c.Text6->setText("220.0");
    drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
        EXPECT_EQ(prog.st.DbOpMode, "DELETE_DB");
        EXPECT_EQ(s.Label3->text(), "Database Deletion");
        EXPECT_EQ(s.Label1->text(), "\nThe following chemical will be deleted from\nthe Chemical Database.");
        EXPECT_EQ(s.cmdDB_OK->text(), "&Delete");
        EXPECT_EQ(s.Label5->text(), "TOLUENE");
        // The sheet shows the stored texts read back, not the typed "220.0" or "TOLUENE" values;
        // only the name label shows what was typed.
        EXPECT_EQ(sheetValues(s), TolueneTexts);  // the stored values, read back
        s.cmdDB_OK->click();
    });
    c.cmdDelete->click();
    flushDeletes();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Benzene", "Phenol"}));
    // After a deletion the dialog shows the first remaining row, whatever row was deleted.
    EXPECT_EQ(c.cboChemName->currentText(), "Benzene");  // the first row, not a neighbour
    EXPECT_EQ(boxTexts(), BenzeneTexts);
    EXPECT_EQ(c.cboChemName->count(), 2);
    expectIdle();
}

TEST_F(ChemDbOps, DeleteOfAChangedChemicalFromTheDatabaseShowsTheStoredValues)
{
    // Delete does not validate, so "abc" only makes the values differ from the stored row and
    // brings up the question in DELETE mode.
    const std::vector<std::string> changed = with(BenzeneTexts, 5, "abc");  // no validation on Delete
    frmChemProp& c = typed("Benzene", changed);
    drive<frmDBMessage>("frmDBMessage", [&](frmDBMessage& q) {
        EXPECT_EQ(prog.st.DbOpMode, "DELETE");
        EXPECT_TRUE(q.Frame4->isHidden());
        EXPECT_FALSE(q.Frame2->isHidden());
        EXPECT_TRUE(q.cmdDBMess2->isHidden());
        EXPECT_FALSE(q.cmdDBMess3->isHidden());
        EXPECT_EQ(q.cmdDBMess1->text(), "Data&base");
        EXPECT_EQ(q.cmdDBMess3->text(), "Simulation");
        EXPECT_EQ(q.Label2->text(), "The chemical you have selected for deletion is in the\nChemical Database, however "
                                    "one or more of the chemical\nproperties differ from those in the Database.");
        EXPECT_EQ(q.Label3->text(), "If you wish to remove this chemical and its original values\nfrom the Chemical "
                                    "Database, select \"Database\".");
        EXPECT_EQ(q.Label5->text(), "If you wish to remove the current chemical and its values from\nthis simulation "
                                    "only, select \"Simulation\".");
        // In DELETE mode the focus starts on the help button, not on any button that acts.
        EXPECT_EQ(q.focusWidget(), q.cmdDBOpHelp);
        q.cmdDBMess1->click();
    });
    drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
        EXPECT_EQ(prog.st.DbOpMode, "DELETE_DB");
        // The database deletion sheet shows the stored Benzene values, not the changed ones.
        EXPECT_EQ(sheetValues(s), BenzeneTexts);
        s.cmdDB_OK->click();
    });
    c.cmdDelete->click();
    flushDeletes();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Toluene", "Phenol"}));
    // Benzene was first, so Toluene is now the first row shown.
    EXPECT_EQ(c.cboChemName->currentText(), "Toluene");
    EXPECT_EQ(boxTexts(), TolueneTexts);
    expectIdle();
}

// "Simulation" from the question, and Delete of a chemical not stored: nothing is written, and
// the dialog then shows the first stored row; the state keeps the accepted chemical.
TEST_F(ChemDbOps, SimulationDeletionWritesNothingAndShowsTheFirstRow)
{
    // viaQuestion: the values differ from the stored Phenol row, so the question is answered
    // "Simulation"; otherwise the name is not found and Delete goes straight to the simulation
    // deletion sheet.
    struct Case {
        const char* what;
        const char* name;
        std::vector<std::string> texts;
        bool viaQuestion;
    };
    const Case cases[] = {
        {"from the question", "Phenol", with(PhenolTexts, 0, "95"), true},
        {"not stored", "Phenol ", PhenolTexts, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Set beforehand to show that a simulation deletion leaves the accepted chemical in the
        // state.
        prog.st.CurChemName = "accepted before";
        frmChemProp& c = typed(k.name, k.texts);
        const std::string before = readFileBytes(dbPath());
        if (k.viaQuestion)
            drive<frmDBMessage>("frmDBMessage", [](frmDBMessage& q) { q.cmdDBMess3->click(); });
        drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
            EXPECT_EQ(prog.st.DbOpMode, "DELETE_SIM");
            EXPECT_EQ(s.Label3->text(), "Simulation Deletion");
            EXPECT_EQ(s.Label1->text(), "\nThe following chemical will be deleted from\nthe current simulation");
            EXPECT_EQ(s.Label2->text(), "Please check your entries,\nthen select \"Delete\" to proceed, or \"Cancel\".");
            EXPECT_EQ(s.Label5->text(), k.name);
            EXPECT_EQ(sheetValues(s), k.texts);
            s.cmdDB_OK->click();
        });
        c.cmdDelete->click();
        flushDeletes();
        EXPECT_EQ(readFileBytes(dbPath()), before);
        // After the simulation deletion the dialog shows the first stored row again, whatever was
        // typed.
        EXPECT_EQ(c.cboChemName->currentText(), "Benzene");
        EXPECT_EQ(boxTexts(), BenzeneTexts);
        EXPECT_EQ(prog.st.CurChemName, "accepted before");
        expectIdle();
    }
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(ChemDbOps, DeletingTheOnlyRowLeavesTheEmptyDatabaseState)
{
    // The database is replaced by one holding the single Benzene row.
    std::filesystem::remove(dbPath());
    makeDatabase("INSERT INTO Chemicals VALUES ('Benzene', 78.11, 25, 1780, 12700, 2.13, 65, 0.5, 170);\n");
    frmChemProp& c = chem();
    drive<frmDatabaseOp>("frmDatabaseOp", [](frmDatabaseOp& s) { s.cmdDB_OK->click(); });
    c.cmdDelete->click();
    flushDeletes();
    EXPECT_TRUE(storedNames().empty());
    // An empty table gives an empty list, the placeholder as edit text, eight empty boxes and
    // Delete disabled.
    EXPECT_EQ(c.cboChemName->currentText(), "<Database is empty>");
    EXPECT_EQ(c.cboChemName->count(), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>(8, ""));
    EXPECT_FALSE(c.cmdDelete->isEnabled());

    // Saving into the empty table: its look-up keeps Delete disabled, and the sheet's Cancel
    // enables it even so.
    typed("Xylene", TolueneTexts);
    drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
        // While the sheet is up Delete is still disabled, since the look-up in the empty table
        // found nothing; the sheet's Cancel then enables it.
        EXPECT_FALSE(c.cmdDelete->isEnabled());
        EXPECT_EQ(prog.st.DbOpMode, "ADD");
        s.cmdDB_Canc->click();
        EXPECT_TRUE(c.cmdDelete->isEnabled());
    });
    c.cmdSave->click();
    EXPECT_TRUE(storedNames().empty());
    expectIdle();
}

// The database fails after the dialog has loaded. Nothing ends the program, nothing typed is
// lost, the file is unchanged, and the user is told why (OK on a file it can read asks its usual
// question; on one it cannot, it says so and takes the chemical for this simulation).
TEST_F(ChemDbOps, FailingDatabaseIsReportedAndLosesNothing)
{
    // Only ReadOnly keeps the file readable; it is applied through the dialog's binding, not the
    // file's permissions.
    enum class Spoil { Missing, ReadOnly, NotADatabase };
    struct Case {
        const char* what;
        Spoil spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", Spoil::Missing, "the database file is missing"},
        {"read-only", Spoil::ReadOnly, "the database file is read-only"},
        {"not a database", Spoil::NotADatabase, "the file is not a database or is damaged"},
    };
    enum class Action { SaveNew, SaveChanged, DeleteStored, Ok };
    const Action actions[] = {Action::SaveNew, Action::SaveChanged, Action::DeleteStored, Action::Ok};
    for (const Case& k : cases) {
        for (Action action : actions) {
            SCOPED_TRACE(std::string(k.what) + " action " + std::to_string(static_cast<int>(action)));
            // Each pass starts with a fresh dialog and database; the spoil comes after typed(), so
            // the dialog loaded its list from a good file.
            prog.forms.frmChemProp.destroy();
            flushDeletes();
            std::filesystem::remove(dbPath());
            makeDatabase();
            const std::size_t asked = desktop.messages().size();
            // SaveNew types Xylene with Toluene's values. The other actions type Benzene with the
            // third value changed, except DeleteStored, which types Benzene unchanged so that
            // Delete goes straight to the database deletion sheet.
            const std::vector<std::string> texts =
                action == Action::SaveNew ? TolueneTexts : with(BenzeneTexts, 2, "1781");
            const char* name = action == Action::SaveNew ? "Xylene" : "Benzene";
            frmChemProp& c = typed(name, action == Action::DeleteStored ? BenzeneTexts : texts);
            switch (k.spoil) {
            case Spoil::Missing:
                std::filesystem::remove(dbPath());
                break;
            case Spoil::ReadOnly:
                c.dbChemData.setReadOnly(true);
                break;
            case Spoil::NotADatabase:
                ASSERT_TRUE(writeFileBytes(dbPath(), "no database here\n"));
                break;
            }
            const std::string before = readFileBytes(dbPath());
            // A readable file lets each flow reach its sheet and fail on the write ("Database Not
            // Changed"). Otherwise the first read fails and no window opens ("Database Not Read").
            const bool readable = k.spoil == Spoil::ReadOnly;
            std::vector<std::string> expectedTitles;
            switch (action) {
            case Action::SaveNew:
                if (readable) {
                    drive<frmDatabaseOp>("frmDatabaseOp", [](frmDatabaseOp& s) { s.cmdDB_OK->click(); });
                    expectedTitles = {"Database Not Changed"};
                } else {
                    expectedTitles = {"Database Not Read"};
                }
                c.cmdSave->click();
                break;
            case Action::SaveChanged:
                if (readable) {
                    drive<frmDBMessage>("frmDBMessage", [](frmDBMessage& q) { q.cmdDBMess1->click(); });
                    drive<frmDatabaseOp>("frmDatabaseOp", [](frmDatabaseOp& s) { s.cmdDB_OK->click(); });
                    expectedTitles = {"Database Not Changed"};
                } else {
                    expectedTitles = {"Database Not Read"};
                }
                c.cmdSave->click();
                break;
            case Action::DeleteStored:
                if (readable) {
                    drive<frmDatabaseOp>("frmDatabaseOp", [](frmDatabaseOp& s) { s.cmdDB_OK->click(); });
                    expectedTitles = {"Database Not Changed"};
                } else {
                    expectedTitles = {"Database Not Read"};
                }
                c.cmdDelete->click();
                break;
            case Action::Ok:
                // Readable: found with other values, the question answered Cancel; unreadable:
                // said so, and the chemical is taken for this simulation only.
                if (readable)
                    desktop.answerNext(AnswerCancel);
                expectedTitles = {readable ? "Chemical Not Saved" : "Database Not Read"};
                c.cmdCPOK->click();
                // After OK the chemical is in the state and the main window's Image2 is shown,
                // even when the database could not be read.
                EXPECT_EQ(prog.st.CurChemName, name);
                EXPECT_FALSE(main().Image2->isHidden());
                break;
            }
            flushDeletes();
            std::vector<std::string> got = titles();
            // Keeps only the titles shown in this pass.
            got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(asked));
            EXPECT_EQ(got, expectedTitles);
            // The reason is checked in every case but readable OK, where the last message is the
            // question.
            if (action != Action::Ok || !readable) {
                const std::string prompt = desktop.messages().back().prompt.toStdString();
                EXPECT_NE(prompt.find(k.reason), std::string::npos) << prompt;
                EXPECT_EQ(desktop.messages().back().style, StyleWarn);
                if (action == Action::Ok) {
                    EXPECT_EQ(prompt, "The chemical database could not be read: " + std::string(k.reason)
                                          + ".\r\nThe chemical is used for this simulation only.");
                }
            }
            EXPECT_EQ(readFileBytes(dbPath()), before);
            EXPECT_EQ(c.cboChemName->currentText(), name);
            EXPECT_EQ(boxTexts(), action == Action::DeleteStored ? BenzeneTexts : texts);
            // The list keeps the three names loaded before the spoil.
            EXPECT_EQ(c.cboChemName->count(), 3);
            expectIdle();
        }
    }
}

TEST_F(ChemDbOps, RenameOnAnUnreadableDatabaseIsReportedAndStaysOpen)
{
    // The first value differs from the stored row, so Save asks the question; the file is removed
    // while it is up, so Rename's duplicate check cannot read the table.
    frmChemProp& c = typed("Benzene", with(BenzeneTexts, 0, "80"));
    drive<frmDBMessage>("frmDBMessage", [&](frmDBMessage& q) {
        std::filesystem::remove(dbPath());
        q.txtNewChemNm->setText("Benzene2");
        q.cmdDBMess2->click();
        // The failed read keeps the question open, with the typed name and the SAVE mode.
        EXPECT_FALSE(q.isHidden());
        EXPECT_EQ(q.txtNewChemNm->text(), "Benzene2");
        EXPECT_EQ(prog.st.DbOpMode, "SAVE");
        q.cmdDBMessCanc->click();
    });
    c.cmdSave->click();
    flushDeletes();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].title, "Database Not Read");
    EXPECT_EQ(desktop.messages()[0].prompt,
              "The chemical database could not be read: the database file is missing.");
    // Nothing on the way recreated the missing file.
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
    expectIdle();
}

// The row to delete went between the dialog's look-up and the sheet's (another program).
TEST_F(ChemDbOps, DeletionSheetWhoseRowHasGoneSaysSoAndDeletesNothing)
{
    // Xylene is not stored, but the sheet is built directly in DELETE_DB mode: its read finds no
    // row, so every value shows "##" and one message comes as it is built.
    frmChemProp& c = typed("Xylene", TolueneTexts);
    const std::string before = readFileBytes(dbPath());
    prog.st.DbOpMode = "DELETE_DB";
    frmDatabaseOp& s = prog.forms.frmDatabaseOp.get();
    EXPECT_EQ(sheetValues(s), std::vector<std::string>(8, "##"));
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].prompt,
              "The chemical database could not be read: the chemical is no longer stored in it.");
    // OK still tries the deletion, which fails with a second message and writes nothing.
    s.cmdDB_OK->click();
    flushDeletes();
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[1].title, "Database Not Changed");
    EXPECT_EQ(desktop.messages()[1].prompt,
              "The chemical database could not be changed: the chemical is no longer stored in it.");
    EXPECT_EQ(readFileBytes(dbPath()), before);
    EXPECT_EQ(c.cboChemName->currentText(), "Xylene");
    EXPECT_EQ(boxTexts(), TolueneTexts);
    expectIdle();
}

// Two copies of the program add the same name: the other copy stores it while this one's addition
// sheet is up. The addition then writes nothing, says why, and the dialog keeps what was typed.
TEST_F(ChemDbOps, AnAdditionOfANameAnotherProgramStoredMeanwhileWritesNothing)
{
    const std::vector<std::string> values{"106.17", "25", "175", "1170", "3.15", "240", "0.3", "720"};
    frmChemProp& c = typed("Xylene", values);
    drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
        // The other copy: its own binding and table on the same file.
        DataBinding otherBinding;
        RecordTable other(otherBinding, ChemicalSchema(), prog.st.ChemDbPath);
        ASSERT_TRUE(other.add("xylene", PhenolTexts));
        s.cmdDB_OK->click();
    });
    c.cmdSave->click();
    flushDeletes();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].title, "Database Not Changed");
    EXPECT_EQ(desktop.messages()[0].prompt,
              "The chemical database could not be changed: the chemical was stored meanwhile by another program.");
    EXPECT_EQ(desktop.messages()[0].style, StyleWarn);
    // The other copy's row stays in place with its own values; this copy's addition wrote nothing.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Benzene", "Toluene", "Phenol", "xylene"}));
    EXPECT_EQ(storedValues(3), (std::vector<double>{94.11, 20, 82800, 47, 1.46, 29, 0.1, 24}));
    EXPECT_EQ(c.cboChemName->currentText(), "Xylene");
    EXPECT_EQ(boxTexts(), values);
    expectIdle();

    // The next Save finds the other copy's row: the values differ, so it asks the question.
    drive<frmDBMessage>("frmDBMessage", [](frmDBMessage& q) { q.cmdDBMessCanc->click(); });
    c.cmdSave->click();
    flushDeletes();
    EXPECT_EQ(desktop.shown().back(), "frmDBMessage");
    expectIdle();
}

// Another program reads the database (an open read transaction, as a database browser keeps):
// the sheet's OK waits for it with the busy pointer, and goes through when it lets go within the
// wait; held longer, nothing is written and the user is told the database is in use.
TEST_F(ChemDbOps, AReadLockOfAnotherProgramIsWaitedForWithTheBusyPointer)
{
    using namespace std::chrono;
    // Two passes: the reader lets go after 400 ms, within the wait, or holds past a 300 ms
    // timeout. The first pass counts on the default wait lasting more than 400 ms.
    for (const bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "let go within the wait" : "held too long");
        prog.forms.frmChemProp.destroy();
        flushDeletes();
        std::filesystem::remove(dbPath());
        makeDatabase();
        const std::size_t asked = desktop.messages().size();
        const std::vector<std::string> values = with(BenzeneTexts, 0, "80");
        frmChemProp& c = typed("Benzene", values);
        if (!letGo)
            c.dbChemData.setLockTimeout(milliseconds(300));
        // Holds an open read transaction on the file until release().
        OtherProgram reader(dbPath(), "BEGIN; SELECT count(*) FROM Chemicals;");
        ASSERT_TRUE(reader.ok());
        std::vector<Pointer> whileWaiting;
        steady_clock::time_point start;
        bool released = false;
        std::size_t waitsBeforeRelease = 0;
        // Called on each round of the wait. It records the pointer, and in the let-go pass it
        // releases the reader once 400 ms have passed since OK, noting how many rounds came
        // before.
        c.dbChemData.setLockWaitHook([&] {
            whileWaiting.push_back(desktop.pointer());
            if (letGo && !released && steady_clock::now() - start >= milliseconds(400)) {
                reader.release();
                released = true;
                waitsBeforeRelease = whileWaiting.size();
            }
        });
        const std::string before = readFileBytes(dbPath());
        drive<frmDBMessage>("frmDBMessage", [](frmDBMessage& q) { q.cmdDBMess1->click(); });
        drive<frmDatabaseOp>("frmDatabaseOp", [&](frmDatabaseOp& s) {
            // The clock starts inside the step, just before OK, so the measured time is the wait
            // of the write alone.
            start = steady_clock::now();
            s.cmdDB_OK->click();
        });
        c.cmdSave->click();
        flushDeletes();
        const auto waited = steady_clock::now() - start;
        EXPECT_GE(waited, milliseconds(letGo ? 400 : 300));
        if (letGo) {
            // Once the lock is gone the next try goes through, with no further pause.
            EXPECT_TRUE(released);
            // No further round after the release: the next try went through.
            EXPECT_EQ(whileWaiting.size(), waitsBeforeRelease);
        } else {
            EXPECT_LT(waited, test::WallTimeBound(seconds(3))) << "the wait ends after its timeout";
        }
        // At least one round of waiting happened, and the pointer was busy in every round.
        ASSERT_FALSE(whileWaiting.empty());
        EXPECT_EQ(whileWaiting, std::vector<Pointer>(whileWaiting.size(), Pointer::Busy));
        if (letGo) {
            EXPECT_EQ(desktop.messages().size(), asked);
            EXPECT_EQ(storedValues(0)[0], 80);
            EXPECT_EQ(c.cboChemName->currentText(), "Benzene");
        } else {
            ASSERT_EQ(desktop.messages().size(), asked + 1);
            EXPECT_EQ(desktop.messages().back().title, "Database Not Changed");
            EXPECT_EQ(desktop.messages().back().prompt,
                      "The chemical database could not be changed: the database is in use by another program.");
            // Released before the file is read, so the comparison sees the file as the other
            // program left it.
            reader.release();
            EXPECT_EQ(readFileBytes(dbPath()), before);
        }
        EXPECT_EQ(boxTexts(), values);
        expectIdle();
        // The hook captures this pass's locals by reference, so it is cleared before they go.
        c.dbChemData.setLockWaitHook({});
    }
}

// "Database" in the delete question when the row can no longer be read: the user is told once,
// and no deletion sheet opens (it would show "##" for every value).
TEST_F(ChemDbOps, DeleteQuestionOnAnUnreadableDatabaseOpensNoSheet)
{
    // spoil runs while the delete question is up, after the dialog's look-up found the changed
    // row.
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> spoil;
        const char* prompt;
    };
    const Case cases[] = {
        {"file removed", [](const std::string& path) { std::filesystem::remove(path); },
         "The chemical database could not be read: the database file is missing."},
        {"row deleted by another program",
         [](const std::string& path) {
             DataBinding otherBinding;
             RecordTable other(otherBinding, ChemicalSchema(), path);
             ASSERT_TRUE(other.remove("Benzene"));
         },
         "The chemical database could not be read: the chemical is no longer stored in it."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        prog.forms.frmChemProp.destroy();
        flushDeletes();
        std::filesystem::remove(dbPath());
        makeDatabase();
        const std::size_t asked = desktop.messages().size();
        const std::size_t shown = static_cast<std::size_t>(desktop.shown().size());
        const std::vector<std::string> changed = with(BenzeneTexts, 5, "66");
        frmChemProp& c = typed("Benzene", changed);
        drive<frmDBMessage>("frmDBMessage", [&](frmDBMessage& q) {
            k.spoil(dbPath());
            q.cmdDBMess1->click();
            // "Database" closes the question even though the read failed.
            EXPECT_TRUE(q.isHidden());
        });
        c.cmdDelete->click();
        flushDeletes();
        // Since the question, only the question was shown: no deletion sheet opened and no step
        // was left waiting.
        EXPECT_EQ(desktop.shown().mid(static_cast<qsizetype>(shown)), QStringList{"frmDBMessage"});
        EXPECT_FALSE(prog.forms.frmDatabaseOp.exists());
        EXPECT_EQ(desktop.pendingDrivers(), 0);
        ASSERT_EQ(desktop.messages().size(), asked + 1);
        EXPECT_EQ(desktop.messages().back().title, "Database Not Read");
        EXPECT_EQ(desktop.messages().back().prompt, k.prompt);
        EXPECT_EQ(c.cboChemName->currentText(), "Benzene");
        EXPECT_EQ(boxTexts(), changed);
        // Delete stays enabled, so the user can try again.
        EXPECT_TRUE(c.cmdDelete->isEnabled());
        expectIdle();
    }
}

// The file system refuses the change or the reading: the message says what happened, the file is
// as it was, and what was typed is kept. Made on a small scratch file system, where the tests
// may mount one.
TEST_F(ChemDbOps, FileSystemFaultsAreNamedInTheMessages)
{
    enum class Fault {
        DiskFull,
        FolderReadOnly,
        FolderReadOnlyFileWritable,
        JournalInReadOnlyFolder,
        JournalInReadOnlyFolderFileWritable
    };
    struct Case {
        const char* what;
        Fault fault;
        const char* title;
        const char* prompt;
    };
    const Case cases[] = {
        {"disk full", Fault::DiskFull, "Database Not Changed",
         "The chemical database could not be changed: the disk is full."},
        {"read-only folder", Fault::FolderReadOnly, "Database Not Changed",
         "The chemical database could not be changed: the folder of the database file cannot be written."},
        {"read-only folder, writable file", Fault::FolderReadOnlyFileWritable, "Database Not Changed",
         "The chemical database could not be changed: the folder of the database file cannot be written."},
        {"left-over journal in a read-only folder", Fault::JournalInReadOnlyFolder, "Database Not Read",
         "The chemical database could not be read: an interrupted change left a journal file beside it, and the "
         "folder cannot be written to undo that change."},
        {"left-over journal in a read-only folder, writable file", Fault::JournalInReadOnlyFolderFileWritable,
         "Database Not Read",
         "The chemical database could not be read: an interrupted change left a journal file beside it, and the "
         "folder cannot be written to undo that change."},
    };
    const std::string normalPath = prog.st.ChemDbPath;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own scratch file system, and the test is skipped where one cannot be
        // mounted.
        ScratchMount scratch(256);
        if (!scratch.mounted())
            GTEST_SKIP() << scratch.why();
        prog.forms.frmChemProp.destroy();
        flushDeletes();
        TempFolder elsewhere;
        // The database is made on the normal file system and copied onto the scratch one; the
        // database path is pointed there and set back after all cases.
        const std::string made = elsewhere.filePath("made.mdb");
        ASSERT_EQ(createDatabase(made, std::string(ChemicalsTable) + ThreeChemicals), "");
        prog.st.ChemDbPath = scratch.filePath("dbChem_ZORV.mdb");
        std::filesystem::copy_file(made, dbPath());
        switch (k.fault) {
        case Fault::DiskFull:
            ASSERT_TRUE(scratch.fill());
            break;
        case Fault::FolderReadOnly:
            ASSERT_TRUE(scratch.setReadOnly(true));
            break;
        case Fault::FolderReadOnlyFileWritable:
            ASSERT_TRUE(scratch.setReadOnly(true));
            // Binds the file made elsewhere over the database path, so the file itself can be
            // written while its folder cannot.
            ASSERT_TRUE(scratch.bindFile(made, dbPath())) << "cannot bind a file";
            break;
        case Fault::JournalInReadOnlyFolder:
        case Fault::JournalInReadOnlyFolderFileWritable: {
            // A change interrupted half-way: the file holds part of it, the journal the rest.
            OtherProgram writer(made, "PRAGMA cache_size = 1; BEGIN; UPDATE Chemicals SET W = W + 1, "
                                      "ChemName = ChemName || zeroblob(3000);");
            ASSERT_TRUE(writer.ok());
            // The file and its journal are copied while the change is still open; the copy in
            // "cut" keeps that half-written state for the bound file case.
            const std::string cut = elsewhere.filePath("interrupted.mdb");
            std::filesystem::copy_file(made, cut);
            std::filesystem::remove(dbPath());
            std::filesystem::copy_file(made, dbPath());
            std::filesystem::copy_file(made + "-journal", dbPath() + "-journal");
            writer.release();
            // A read-only folder means the journal cannot be rolled back, so even reading fails.
            ASSERT_TRUE(scratch.setReadOnly(true));
            if (k.fault == Fault::JournalInReadOnlyFolderFileWritable) {
                ASSERT_TRUE(scratch.bindFile(cut, dbPath())) << "cannot bind a file";
            }
            break;
        }
        }
        const std::string before = readFileBytes(dbPath());
        const std::size_t asked = desktop.messages().size();
        const std::vector<std::string> values{"106.17", "25", "175", "1170", "3.15", "240", "0.3", "720"};
        const bool journal =
            k.fault == Fault::JournalInReadOnlyFolder || k.fault == Fault::JournalInReadOnlyFolderFileWritable;
        if (journal) {
            // The journal cases fail while loading: the dialog opens with an empty list and is
            // cancelled.
            openChem([&](frmChemProp& c) {
                EXPECT_EQ(c.cboChemName->count(), 0);
                c.cdmCPCanc->click();
            });
        } else {
            frmChemProp& c = typed("Xylene", values);
            drive<frmDatabaseOp>("frmDatabaseOp", [](frmDatabaseOp& s) { s.cmdDB_OK->click(); });
            c.cmdSave->click();
            flushDeletes();
            EXPECT_EQ(c.cboChemName->currentText(), "Xylene");
            EXPECT_EQ(boxTexts(), values);
            expectIdle();
        }
        ASSERT_EQ(desktop.messages().size(), asked + 1);
        EXPECT_EQ(desktop.messages().back().title, k.title);
        std::string prompt = desktop.messages().back().prompt.toStdString();
        // These prompts go on after their first CR LF, so only the first line is compared.
        if (journal)
            prompt = prompt.substr(0, prompt.find("\r\n"));
        EXPECT_EQ(prompt, k.prompt);
        EXPECT_EQ(readFileBytes(dbPath()), before);
        prog.forms.frmChemProp.destroy();
        flushDeletes();
    }
    prog.st.ChemDbPath = normalPath;
}

}  // namespace
}  // namespace zorv::test
