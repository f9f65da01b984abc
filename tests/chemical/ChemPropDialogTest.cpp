// The chemical properties dialog: its load step, the pick in the name list, OK into the
// simulation state and the main window, the validation of both chemical dialogs, the
// new-chemical dialog, and the snapshot put back by Cancel.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

#include "ChemicalFixture.h"
#include "chemical/frmNewChem.h"
#include "core/model/NumberText.h"
#include "core/RecordDialogs.h"
#include "core/FieldProtocol.h"
#include "chemical/SaveRestoreChem.h"
#include "platform/Colours.h"
#include "platform/Sqlite.h"
#include "platform/TitleBand.h"

namespace zorv::test {
namespace {

// Adds nothing to ChemicalProgram, so no database exists until a test makes one: each test calls
// makeDatabase with the rows it needs, or leaves the file absent on purpose.
class ChemProp : public ChemicalProgram {};

// With the default rows the list holds the names in table order, the boxes show the first row, and
// OK starts with the focus.
TEST_F(ChemProp, LoadListsTheTableAndShowsItsFirstRow)
{
    makeDatabase();
    frmChemProp& c = chem();
    EXPECT_EQ(listOf(c.cboChemName), (std::vector<std::string>{"Benzene", "Toluene", "Phenol"}));
    EXPECT_EQ(c.cboChemName->currentText(), "Benzene");
    EXPECT_EQ(boxTexts(), BenzeneTexts);
    EXPECT_TRUE(c.cmdDelete->isEnabled());
    // The labels are compared with UTF-8 texts byte for byte; this dialog's Label8 has a blank
    // before the superscript, while the new-chemical dialog's Label8 at its own check has none.
    EXPECT_EQ(c.Label7->text(), QString::fromUtf8("Data Temperature (\xC2\xB0""C)"));
    EXPECT_EQ(c.Label8->text(), QString::fromUtf8("Water Solubility (g/m \xC2\xB3)"));
    EXPECT_EQ(c.Label10->text(), "Organic Carbon Partition Coefficient Koc");
    EXPECT_EQ(c.Label26->text(), "Mineral Matter-Water Partition Coefficient Kmw (L/kg)");
    EXPECT_EQ(c.focusWidget(), c.cmdCPOK);
    // The load step's own snapshot holds what it shows.
    EXPECT_EQ(prog.st.Saved.ChemName, "Benzene");
    // Exact float equality: the snapshot must hold the same 32-bit value that the literal rounds
    // to, so any other route through double would show here.
    EXPECT_EQ(prog.st.Saved.MolarMass, 78.11f);
    EXPECT_EQ(prog.st.Saved.HalfLife, 170.0f);
    // A good load raises no message at all.
    EXPECT_TRUE(desktop.messages().empty());
}

// A table without rows, and a file that is missing or is no database, all open the dialog empty
// without touching the file; a file that cannot be read is named once, with the reason.
TEST_F(ChemProp, LoadOfAnEmptyOrUnreadableDatabaseShowsAnEmptyDialog)
{
    // make prepares the file for one case; reason is the text spliced into the expected warning.
    struct Case {
        const char* what;
        std::function<void(ChemProp&)> make;
        const char* reason;  // nullptr: no message
    };
    // Three ways to have no rows: a table that is empty, no file at all, and a file of plain text.
    const Case cases[] = {
        {"empty table", [](ChemProp& t) { t.makeDatabase(""); }, nullptr},
        {"missing file", [](ChemProp&) {}, "the database file is missing"},
        {"not a database", [](ChemProp& t) { ASSERT_TRUE(writeFileBytes(t.dbPath(), "plain text, no tables\n")); },
         "the file is not a database or is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prog.forms.frmChemProp.destroy();
        flushDeletes();
        // Each case starts without a file, so "missing file" is really missing and an earlier case
        // leaves nothing behind.
        std::filesystem::remove(dbPath());
        c.make(*this);
        // The bytes before opening are compared after both openings to show that loading neither
        // writes nor repairs the file.
        const std::string before = readFileBytes(dbPath());
        // Messages pile up across cases, so counts are taken relative to this baseline.
        const std::size_t asked = desktop.messages().size();
        // Opened twice: the message, if any, comes once, before the dialog shows.
        for (int opening = 0; opening < 2; ++opening) {
            openChem([&](frmChemProp& d) {
                // Checked while the dialog is showing: the warning came before the show, and the
                // second opening adds none.
                EXPECT_EQ(desktop.messages().size(), asked + (c.reason ? 1 : 0));
                EXPECT_EQ(d.cboChemName->count(), 0);
                EXPECT_EQ(d.cboChemName->currentText(), "");
                if (opening == 0) {
                    EXPECT_EQ(boxTexts(), std::vector<std::string>(8, ""));
                }
                // With no row to stand on, Delete is disabled.
                EXPECT_FALSE(d.cmdDelete->isEnabled());
                // The busy pointer of the load is over by the time the dialog shows, even when the
                // load failed.
                EXPECT_EQ(desktop.pointer(), Pointer::Normal);
                // Cancel closes each opening so that the next openChem can show the dialog again.
                d.cdmCPCanc->click();
            });
        }
        EXPECT_EQ(readFileBytes(dbPath()), before);
        // The empty table is a normal load: no warning, so the message checks below are skipped.
        if (!c.reason) {
            EXPECT_EQ(desktop.messages().size(), asked);
            continue;
        }
        ASSERT_EQ(desktop.messages().size(), asked + 1);
        const MessageRecord& m = desktop.messages().back();
        EXPECT_EQ(m.title, "Database Not Read");
        EXPECT_EQ(m.style, StyleWarn);
        // The prompt joins the fixed text, the reason, a CR LF pair and the database path.
        EXPECT_EQ(m.prompt.toStdString(),
                  "The chemical database could not be read: " + std::string(c.reason) + ".\r\nFile: " + dbPath());
    }
    // SQLite names its rollback journal with this suffix while writing; none is left after all
    // cases.
    EXPECT_FALSE(std::filesystem::exists(dbPath() + "-journal"));
}

// A file cut short lists the rows stored before the cut, says so once, and refuses to write into
// the damaged file; every row it lists is shown whole.
TEST_F(ChemProp, LoadOfADatabaseCutShortListsTheRowsBeforeTheCut)
{
    std::string rows;
    // 3017 rows whose name and molar mass carry the row number, e.g. row 1 is "Chemical 1" with
    // molar mass 1 and the fixed values after it.
    for (int i = 1; i <= 3017; ++i)
        rows += "INSERT INTO Chemicals VALUES ('Chemical " + std::to_string(i) + "', " + std::to_string(i)
                + ", 25, 1780, 12700, 2.13, 65, 0.5, 170);\n";
    makeDatabase(rows);
    const std::string whole = readFileBytes(dbPath());
    // The file must be large enough that half of it still holds many rows, as the bounds on listed
    // below need.
    ASSERT_GT(whole.size(), 100000u);
    // Keeping the first half leaves a file cut in the middle of its data.
    ASSERT_TRUE(writeFileBytes(dbPath(), whole.substr(0, whole.size() / 2)));
    // The cut bytes are kept to show later that neither Save nor OK wrote into the damaged file.
    const std::string cut = readFileBytes(dbPath());

    int listed = 0;
    // A chemical that was read is found: OK accepts it without a question.
    openChem([&](frmChemProp& d) {
        listed = d.cboChemName->count();
        // More than a thousand rows survive the cut, yet fewer than all 3017.
        EXPECT_GT(listed, 1000);
        EXPECT_LT(listed, 3017);
        // Rows are listed in insertion order with no gap: item i is "Chemical i+1".
        for (int i = 0; i < listed; ++i)
            ASSERT_EQ(d.cboChemName->itemText(i).toStdString(), "Chemical " + std::to_string(i + 1));
        EXPECT_EQ(d.cboChemName->currentText(), "Chemical 1");
        EXPECT_EQ(boxTexts(), (std::vector<std::string>{"1", "25", "1780", "12700", "2.13", "65", "0.5", "170"}));
        EXPECT_TRUE(d.cmdDelete->isEnabled());
        // The damage warning was given once, during the load, before the dialog showed.
        ASSERT_EQ(desktop.messages().size(), 1u);
        // Chemical 1 was read, so OK finds it and asks nothing: the count stays at one.
        d.cmdCPOK->click();
    });
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].title, "Database Damaged");
    // The prompt names how many chemicals were listed, the same count the list shows.
    EXPECT_EQ(desktop.messages()[0].prompt.toStdString(), "The chemical database is damaged: only the first "
                                                              + std::to_string(listed)
                                                              + " chemicals could be read.\r\nFile: " + dbPath());
    EXPECT_EQ(prog.st.CurChemName, "Chemical 1");

    // A chemical beyond the cut is not known to be absent: OK says that the database could not
    // be read, and the chemical is taken for this simulation. Saving it writes nothing.
    openChem([&](frmChemProp& d) {
        // OK destroyed the dialog and the next opening builds and loads it again, so the damage is
        // reported a second time.
        ASSERT_EQ(desktop.messages().size(), 2u);  // the rebuilt dialog tells its damage once more
        EXPECT_EQ(desktop.messages()[1].title, "Database Damaged");
        // A name past the cut: the load never saw it, so it cannot be called absent.
        d.cboChemName->setEditText("Chemical 3000");
        d.cmdSave->click();
        d.cmdCPOK->click();
    });
    // Two damage warnings, then one "not read" from Save and one from OK.
    ASSERT_EQ(desktop.messages().size(), 4u);
    EXPECT_EQ(desktop.messages()[2].title, "Database Not Read");
    EXPECT_EQ(desktop.messages()[3].title, "Database Not Read");
    // OK's prompt tells that the chemical is used only for this simulation instead of asking to
    // store it.
    EXPECT_EQ(desktop.messages()[3].prompt,
              "The chemical database could not be read: the file is not a database or is damaged.\r\n"
              "The chemical is used for this simulation only.");
    EXPECT_EQ(prog.st.CurChemName, "Chemical 3000");
    EXPECT_FALSE(main().cmdEnvP->isHidden());
    // Neither Save nor OK changed a byte of the cut file.
    EXPECT_EQ(readFileBytes(dbPath()), cut);
}

TEST_F(ChemProp, PickShowsTheRowOfExactlyThatNameAndTypingLoadsNothing)
{
    // A fourth row named like the first but in lower case, with values 1 to 8, to tell the two
    // rows apart.
    makeDatabase(std::string(ThreeChemicals) + "INSERT INTO Chemicals VALUES ('benzene', 1, 2, 3, 4, 5, 6, 7, 8);\n");
    frmChemProp& c = chem();
    ASSERT_EQ(c.cboChemName->count(), 4);
    c.cboChemName->setCurrentIndex(3);
    // setCurrentIndex does not emit activated in Qt, so the user's pick is simulated by emitting
    // it.
    emit c.cboChemName->activated(3);
    // Index 3 is "benzene" and shows 1 to 8, not Benzene's values: the pick matches the name
    // exactly, case included.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    c.cboChemName->setCurrentIndex(0);
    emit c.cboChemName->activated(0);
    EXPECT_EQ(boxTexts(), BenzeneTexts);
    c.cboChemName->setCurrentIndex(2);
    emit c.cboChemName->activated(2);
    EXPECT_EQ(boxTexts(), PhenolTexts);

    // Typing only sets the edit text; without activated nothing is loaded, the list keeps four
    // names and no chemical is accepted.
    c.cboChemName->setEditText("Toluene");
    EXPECT_EQ(boxTexts(), PhenolTexts);
    EXPECT_EQ(c.cboChemName->count(), 4);
    EXPECT_TRUE(prog.st.CurChemName.empty());
}

TEST_F(ChemProp, PickOfANameNoLongerStoredKeepsTheBoxes)
{
    makeDatabase();
    frmChemProp& c = chem();
    // Moved without activated, so the boxes still show Benzene from the load.
    c.cboChemName->setCurrentIndex(1);
    // The binding still holds all three rows, including Toluene.
    ASSERT_EQ(prog.forms.frmChemProp->chemTable.binding().rowCount(), 3);
    // Toluene goes behind the dialog's back.
    int rc = 0;
    std::string message;
    {
        sqlite::Connection db = sqlite::open(dbPath(), SQLITE_OPEN_READWRITE, rc, message);
        ASSERT_TRUE(db);
        ASSERT_EQ(sqlite::exec(db.get(), "DELETE FROM Chemicals WHERE ChemName = 'Toluene'"), SQLITE_OK);
    }
    // Toluene is still in the list, but no stored row has that name any more, so the boxes keep
    // Benzene's values.
    emit c.cboChemName->activated(1);
    EXPECT_EQ(boxTexts(), BenzeneTexts);
}

TEST_F(ChemProp, OkOnAStoredChemicalAcceptsItWithoutAQuestion)
{
    makeDatabase();
    openChem([this](frmChemProp& c) {
        c.cboChemName->setCurrentIndex(1);
        emit c.cboChemName->activated(1);
        // OK finds the stored row in spite of the case, unlike the pick, and compares numbers by
        // value, not by text.
        c.cboChemName->setEditText("TOLUENE");   // another case, same values
        c.txtLogKow->setText("2.690");            // the same number typed otherwise
        c.cmdCPOK->click();
    });
    flushDeletes();
    EXPECT_TRUE(desktop.messages().empty());
    const SimulationState& st = prog.st;
    // The accepted name keeps the case it was typed in.
    EXPECT_EQ(st.CurChemName, "TOLUENE");
    EXPECT_EQ(st.MolarMass, 92.14f);
    EXPECT_EQ(st.TempC, 25.0f);
    EXPECT_EQ(st.WaterSol, 515.0f);
    EXPECT_EQ(st.VapPress, 3800.0f);
    EXPECT_EQ(st.LogKow, 2.69f);
    EXPECT_EQ(st.Koc, 140.0f);
    EXPECT_EQ(st.Kmw, 0.25f);
    EXPECT_EQ(st.HalfLife, 220.0f);
    // Kelvin is computed in double and rounded to float: 25 + 273.15 gives 298.15.
    EXPECT_EQ(st.TempK, RoundToFloat(25.0f + 273.15));
    // The air density is the quotient 2938.425 / 8.314 / TempK; at 298.15 K that is about 1.18542,
    // within 5e-5 of 1.1854.
    EXPECT_EQ(st.PhaseDens[1], RoundToFloat(2938.425 / 8.314 / static_cast<double>(st.TempK)));
    EXPECT_NEAR(st.PhaseDens[1], 1.1854, 5e-5);
    EXPECT_TRUE(st.DbOpMode.empty());

    frmMain& m = main();
    // An accepted step shows Image2 and enables and focuses the next step's button.
    EXPECT_FALSE(m.Image2->isHidden());
    EXPECT_TRUE(m.cmdEnvP->isEnabled());
    EXPECT_EQ(m.focusWidget(), m.cmdEnvP);
    // Destroyed and built again at once, hidden, with the first stored row.
    ASSERT_TRUE(prog.forms.frmChemProp.exists());
    EXPECT_TRUE(chem().isHidden());
    EXPECT_EQ(chem().cboChemName->currentText(), "Benzene");
    EXPECT_EQ(boxTexts(), BenzeneTexts);
}

// A chemical not stored, or stored with other values: the question, and the step accepted
// whatever the answer; OK destroys the dialog, Cancel only hides it.
TEST_F(ChemProp, OkAsksWhenTheChemicalIsNotStoredOrDiffers)
{
    struct Case {
        const char* what;
        const char* name;
        std::size_t box;
        const char* text;
        int answer;
        const char* title;
        // A member pointer into MessageTable, so the expected prompt is read from prog.st.Msg
        // rather than repeated here.
        std::string MessageTable::*prompt;
    };
    // Matching on OK ignores case ("benzene" finds Benzene) but not blanks: a trailing blank makes
    // another name.
    const Case cases[] = {
        {"new name, OK", "Xylene", 0, "106.17", AnswerOK, "Chemical Not in Database", &MessageTable::MsgChemNotInDb},
        {"new name, Cancel", "Xylene", 0, "106.17", AnswerCancel, "Chemical Not in Database",
         &MessageTable::MsgChemNotInDb},
        {"stored name, other value, OK", "benzene", 7, "171", AnswerOK, "Chemical Not Saved",
         &MessageTable::MsgChemDiffers},
        {"stored name, other value, Cancel", "Benzene", 2, "1780.5", AnswerCancel, "Chemical Not Saved",
         &MessageTable::MsgChemDiffers},
        {"trailing blank is another name", "Benzene ", 0, "78.11", AnswerOK, "Chemical Not in Database",
         &MessageTable::MsgChemNotInDb},
    };
    // One database for all cases; a Cancel case leaves the dialog hidden with its typed texts, so
    // the else branch returns it to the stored row.
    makeDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t asked = desktop.messages().size();
        // Queues the answer the next question receives.
        desktop.answerNext(c.answer);
        openChem([&](frmChemProp& d) {
            d.cboChemName->setEditText(c.name);
            d.valueBoxes()[c.box]->setText(c.text);
            d.cmdCPOK->click();
        });
        flushDeletes();
        ASSERT_EQ(desktop.messages().size(), asked + 1);
        const MessageRecord& m = desktop.messages().back();
        EXPECT_EQ(m.title.toStdString(), c.title);
        EXPECT_EQ(m.prompt.toStdString(), prog.st.Msg.*c.prompt);
        EXPECT_EQ(m.style, StyleQuery);
        // The answer is kept in the state as a decimal string.
        EXPECT_EQ(prog.st.MsgAnswer, std::to_string(c.answer));
        // Both answers accept the typed name; the answer only decides what happens to the dialog.
        EXPECT_EQ(prog.st.CurChemName, c.name);
        EXPECT_FALSE(main().Image2->isHidden());
        EXPECT_EQ(main().focusWidget(), main().cmdEnvP);
        EXPECT_TRUE(chem().isHidden());
        // OK rebuilds the dialog on the first stored row; Cancel keeps it hidden with what was
        // typed.
        if (c.answer == AnswerOK) {
            EXPECT_EQ(chem().cboChemName->currentText(), "Benzene");
            EXPECT_EQ(boxTexts(), BenzeneTexts);
        } else {
            EXPECT_EQ(chem().cboChemName->currentText(), c.name);
            EXPECT_EQ(chem().valueBoxes()[c.box]->text(), c.text);
            // Back to the stored row for the next case.
            chem().cboChemName->setCurrentIndex(0);
            emit chem().cboChemName->activated(0);
        }
    }
}

TEST_F(ChemProp, EveryOkRecomputesTemperatureAndAirDensityFromTheState)
{
    makeDatabase();
    frmChemProp& c = chem();
    c.Text1->setText("");
    // TempC is still 0, so TempK is 273.15 and the density about 353.43 / 273.15, near 1.2939.
    c.cmdCPOK->click();  // rejected before any chemical was accepted: TempC is 0
    EXPECT_TRUE(prog.st.ValidationFailed);
    EXPECT_EQ(prog.st.TempK, 273.15f);
    EXPECT_NEAR(prog.st.PhaseDens[1], 1.2939, 5e-5);
    // A rejection changes nothing in the main window.
    EXPECT_TRUE(main().Image2->isHidden());
    EXPECT_FALSE(main().cmdEnvP->isEnabled());
    EXPECT_TRUE(prog.st.CurChemName.empty());

    c.Text1->setText("78.11");
    // With -40 the values differ from the stored Benzene, so OK asks; Cancel still accepts.
    c.Text2->setText("-40");
    desktop.answerNext(AnswerCancel);
    c.cmdCPOK->click();  // accepted (values differ from the stored row)
    EXPECT_EQ(prog.st.TempK, RoundToFloat(-40.0f + 273.15));

    // Text2 says 30, but this OK is rejected on Text6, so the computation below uses the state's
    // -40, not the box.
    c.Text2->setText("30");
    c.Text6->setText("abc");
    c.cmdCPOK->click();  // rejected: the state's TempC (-40) stays in force
    EXPECT_EQ(prog.st.TempC, -40.0f);
    EXPECT_EQ(prog.st.TempK, RoundToFloat(-40.0f + 273.15));
    EXPECT_EQ(prog.st.PhaseDens[1], RoundToFloat(2938.425 / 8.314 / static_cast<double>(prog.st.TempK)));
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

// The same name and values give the same message, box state and focus in both chemical dialogs.
TEST_F(ChemProp, ValidationRejectsTheFirstBadFieldInBothDialogs)
{
    struct Case {
        // Field numbers index the value boxes in record order; -1 selects the name.
        int field;  // -1: the name; else the value box in record order
        const char* text;
        std::string MessageTable::*title;
        std::string MessageTable::*prompt;
    };
    using M = MessageTable;
    // By the pass test below, 3E+38 and 3E-38 pass while 3.1E+38 and 2.9E-38 are rejected; the
    // temperature has its own bound at -273.15, and LogKow passes -3 and 12 but not -3.5 or 12.5.
    const Case cases[] = {
        {-1, "", &M::MsgTitleIncomplete, &M::MsgIncomplete},
        {0, "", &M::MsgTitleIncomplete, &M::MsgIncomplete},
        {0, "abc", &M::MsgTitleNonNumeric, &M::MsgNonNumeric},
        {0, "1,5", &M::MsgTitleNonNumeric, &M::MsgNonNumeric},
        {0, "1e999", &M::MsgTitleBounds, &M::MsgExponent},
        {0, "3.1E+38", &M::MsgTitleBounds, &M::MsgExponent},
        {0, "2.9E-38", &M::MsgTitleBounds, &M::MsgExponent},
        {0, "0", &M::MsgTitleZero, &M::MsgZero},
        {0, "-18", &M::MsgTitleNegative, &M::MsgNegative},
        {1, "1e-40", &M::MsgTitleBounds, &M::MsgExponent},
        {1, "x1", &M::MsgTitleNonNumeric, &M::MsgNonNumeric},
        {1, "-273.15", &M::MsgTitleBounds, &M::MsgAbsoluteZero},
        {1, "-300", &M::MsgTitleBounds, &M::MsgAbsoluteZero},
        {1, "-3E+38", &M::MsgTitleBounds, &M::MsgAbsoluteZero},
        {2, "0", &M::MsgTitleZero, &M::MsgZero},
        {3, "-1", &M::MsgTitleNegative, &M::MsgNegative},
        {4, "12.5", &M::MsgTitleBounds, &M::MsgLogKow},
        {4, "-3.5", &M::MsgTitleBounds, &M::MsgLogKow},
        {4, "1E+39", &M::MsgTitleBounds, &M::MsgExponent},
        {5, "  ", &M::MsgTitleNonNumeric, &M::MsgNonNumeric},
        {6, "0", &M::MsgTitleZero, &M::MsgZero},
        {7, "1E-46", &M::MsgTitleZero, &M::MsgZero},
        {7, "-5", &M::MsgTitleNegative, &M::MsgNegative},
    };
    makeDatabase();
    // The same table runs against both dialogs to show they validate alike.
    for (int dialog = 0; dialog < 2; ++dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dialog == 0 ? "frmChemProp " : "frmNewChem ") + std::to_string(c.field) + " '"
                         + c.text + "'");
            QWidget* window = nullptr;
            QWidget* name = nullptr;
            std::span<QLineEdit* const> boxes;
            QPushButton* ok = nullptr;
            if (dialog == 0) {
                frmChemProp& d = chem();
                window = &d;
                name = d.cboChemName;
                boxes = d.valueBoxes();
                ok = d.cmdCPOK;
                d.cboChemName->setEditText("Benzene");
            } else {
                frmNewChem& d = prog.forms.frmNewChem.get();
                window = &d;
                name = d.txtChemName;
                boxes = d.valueBoxes();
                ok = d.cmdCPOK;
                d.txtChemName->setText("Benzene");
            }
            // All boxes are first made valid so only the case's field can fail.
            for (std::size_t i = 0; i < 8; ++i)
                boxes[i]->setText(QString::fromStdString(BenzeneTexts[i]));
            // A later box that is empty too is neither reported nor highlighted.
            if (c.field < 7)
                boxes[7]->setText("");
            QWidget* rejected = c.field < 0 ? name : boxes[static_cast<std::size_t>(c.field)];
            // SetBoxText writes into either a combo box or a line edit, so the name and the value
            // boxes are handled alike.
            SetBoxText(rejected, c.text);

            const std::size_t asked = desktop.messages().size();
            ok->click();
            ASSERT_EQ(desktop.messages().size(), asked + 1);
            const MessageRecord& m = desktop.messages().back();
            EXPECT_EQ(m.title.toStdString(), prog.st.Msg.*c.title);
            EXPECT_EQ(m.prompt.toStdString(), prog.st.Msg.*c.prompt);
            EXPECT_EQ(m.style, StyleWarn);
            // A warning's answer is kept as "1".
            EXPECT_EQ(prog.st.MsgAnswer, "1");
            EXPECT_TRUE(prog.st.ValidationFailed);
            // The message comes while the pointer is busy; the rejection ends with the normal one.
            EXPECT_EQ(m.pointer, Pointer::Busy);
            EXPECT_EQ(desktop.pointer(), Pointer::Normal);
            // Every step empties the box; the step empty finds it empty already.
            EXPECT_EQ(BoxText(rejected), "");
            EXPECT_EQ(backColour(rejected), ErrorHighlightColour);
            // Box 7, although empty, is not highlighted unless it is the rejected field.
            if (c.field != 7) {
                EXPECT_NE(backColour(boxes[7]), ErrorHighlightColour);
            }
            // The focus moves to the rejected box in whichever dialog was validated.
            EXPECT_EQ(window->focusWidget(), rejected);
            // Typing into the box takes the highlight off.
            SetBoxText(rejected, "7");
            EXPECT_EQ(backColour(rejected), WindowBackgroundColour());
        }
    }
    // frmNewChem was built by get() for the second pass and never shown; it is destroyed here.
    prog.forms.frmNewChem.destroy();
    // No rejection in either dialog accepted a chemical.
    EXPECT_TRUE(prog.st.CurChemName.empty());
    EXPECT_TRUE(main().Image2->isHidden());
}

TEST_F(ChemProp, ValidationPassesBoundsBlanksAndTemperaturesAboveAbsoluteZero)
{
    struct Case {
        int field;
        const char* text;
    };
    const Case cases[] = {
        {-1, "   "}, {0, "3E+38"}, {0, "3E-38"}, {0, " 78.11 "}, {1, "0"},  {1, "-40"},
        {1, "-273.14"}, {1, "1E-46"}, {4, "0"},  {4, "-2"},       {4, "-3"}, {4, "12"},
    };
    makeDatabase();
    frmChemProp& d = chem();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " '" + c.text + "'");
        d.cboChemName->setEditText("Benzene");
        // Boxes are reset each case so only one field differs from Benzene's values.
        setBoxes(BenzeneTexts);
        SetBoxText(c.field < 0 ? static_cast<QWidget*>(d.cboChemName) : d.valueBoxes()[std::size_t(c.field)], c.text);
        // The flag is cleared first, so a pass shows as the flag staying false.
        prog.st.ValidationFailed = false;
        // CheckFields is called alone, without OK, so nothing is accepted and no question is
        // asked.
        d.CheckFields();
        EXPECT_FALSE(prog.st.ValidationFailed);
    }
    // No case raised a message.
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(ChemProp, NewChemicalHandsItsTextsOverAsTyped)
{
    makeDatabase();
    // Texts typed in forms that differ from how a number would be printed, to show they pass
    // unchanged.
    const std::vector<std::string> typed{"106.170", "25", "1.50", "1e3", "3.15", "  240", "0.3", "720"};
    frmChemProp& c = chem();
    c.Text1->setText("");
    // The rejection leaves Text1 highlighted; the hand-over below must clear it.
    c.cmdCPOK->click();  // leaves Text1 highlighted
    // drive registers what to do when frmNewChem shows; the click on cmdNewChem below opens it.
    drive<frmNewChem>("frmNewChem", [&](frmNewChem& n) {
        // While the new-chemical dialog is open, the properties dialog's title band is grey.
        EXPECT_EQ(c.Label1->backColour(), TitleBandGreyColour);
        EXPECT_EQ(n.txtChemName->text(), "");
        for (QLineEdit* box : n.valueBoxes())
            EXPECT_EQ(box->text(), "");
        EXPECT_EQ(n.focusWidget(), n.txtChemName);
        EXPECT_EQ(n.Label8->text(), QString::fromUtf8("Water Solubility (g/m\xC2\xB3)"));
        EXPECT_EQ(n.Label10->text(), "Organic Carbon Partition Coefficient, Koc (L/kg)");
        EXPECT_EQ(n.Label26->text(), "Mineral-Water Partition Coefficient, Kmw (L/kg)");
        // The new dialog does not look up the name, so the list keeps its three entries.
        n.txtChemName->setText("toluene");  // a stored name is not looked up here
        for (std::size_t i = 0; i < 8; ++i)
            n.valueBoxes()[i]->setText(QString::fromStdString(typed[i]));
        n.cmdCPOK->click();
    });
    c.cmdNewChem->click();
    flushDeletes();
    EXPECT_FALSE(prog.forms.frmNewChem.exists());
    EXPECT_EQ(c.cboChemName->currentText(), "toluene");
    EXPECT_EQ(c.cboChemName->count(), 3);
    // The texts arrive exactly as typed, "1e3" and the leading blanks included.
    EXPECT_EQ(boxTexts(), typed);
    EXPECT_EQ(backColour(c.Text1), WindowBackgroundColour());
    EXPECT_TRUE(c.cmdDelete->isEnabled());
    EXPECT_EQ(c.Label1->backColour(), TitleBandColour);
    // Message 0 is the rejection from Text1; message 1 is the reminder to save.
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[1].prompt.toStdString(), prog.st.Msg.MsgAddChemHint);
    EXPECT_EQ(desktop.messages()[1].title, "Save to Database");
    EXPECT_EQ(desktop.messages()[1].style, StyleWarn);
    // The reminder comes after the dialog has gone, still with the busy pointer; then the normal one.
    EXPECT_EQ(desktop.messages()[1].pointer, Pointer::Busy);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    // Handing over only fills the boxes; no chemical is accepted.
    EXPECT_TRUE(prog.st.CurChemName.empty());
}

TEST_F(ChemProp, NewChemicalCancelHandsNothingOverAndOpensEmptyAgain)
{
    makeDatabase();
    frmChemProp& c = chem();
    drive<frmNewChem>("frmNewChem", [](frmNewChem& n) {
        n.txtChemName->setText("Xylene");
        n.Text1->setText("");
        // A rejection inside the new dialog keeps it open.
        n.cmdCPOK->click();  // rejected: stays open
        EXPECT_FALSE(n.isHidden());
        n.cdmCPCanc->click();
    });
    c.cmdNewChem->click();
    flushDeletes();
    // Cancel hands nothing over: the properties dialog still shows Benzene.
    EXPECT_EQ(c.cboChemName->currentText(), "Benzene");
    EXPECT_EQ(boxTexts(), BenzeneTexts);
    EXPECT_EQ(c.Label1->backColour(), TitleBandColour);
    // Only the rejection inside the new dialog produced a message.
    EXPECT_EQ(desktop.messages().size(), 1u);
    drive<frmNewChem>("frmNewChem", [](frmNewChem& n) {
        // The next opening is blank again, the earlier typing gone.
        EXPECT_EQ(n.txtChemName->text(), "");
        EXPECT_EQ(n.Text1->text(), "");
        n.cdmCPCanc->click();
    });
    c.cmdNewChem->click();
}

TEST_F(ChemProp, CancelPutsBackWhatTheDialogShowedWhenOpened)
{
    // A molar mass with more digits than a 32-bit float keeps, to show how the restore prints it.
    makeDatabase("INSERT INTO Chemicals VALUES ('Benzene', 78.123456, 25, 1000, 12700, 2.13, 65, 0.5, 170);\n"
                 "INSERT INTO Chemicals VALUES ('Toluene', 92.14, 25, 515, 3800, 2.69, 140, 0.25, 220);\n");
    openChem([](frmChemProp& c) {
        c.cboChemName->setEditText("Something else");
        c.Text1->setText("1");
        c.Text6->setText("");
        // Text6 is rejected, emptied and highlighted before Cancel puts the snapshot back.
        c.cmdCPOK->click();  // Text6 rejected and highlighted
        c.cdmCPCanc->click();
    });
    EXPECT_EQ(chem().cboChemName->currentText(), "Benzene");
    // Restored from 32-bit floats by the general conversion: seven digits at most.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"78.12346", "25", "1000", "12700", "2.13", "65", "0.5", "170"}));
    // Cancel takes the highlight off as well.
    EXPECT_EQ(backColour(chem().Text6), WindowBackgroundColour());
    // The binding is back on the Benzene row, so Delete is enabled.
    EXPECT_EQ(chem().chemTable.currentName().value_or(""), "Benzene");
    EXPECT_TRUE(chem().cmdDelete->isEnabled());
    EXPECT_TRUE(prog.st.CurChemName.empty());
    // First opening: no step accepted, so no focus moves and nothing is enabled.
    EXPECT_TRUE(main().Image2->isHidden());
    // With no step accepted before, Cancel leaves the main window's focus where it was.
    EXPECT_NE(main().focusWidget(), main().cmdEnvP);
    EXPECT_TRUE(prog.st.DbOpMode.empty());
}

TEST_F(ChemProp, RestorePositionsByExactNameAndDisablesDeleteForAnEmptyName)
{
    makeDatabase();
    frmChemProp& c = chem();
    struct Case {
        const char* saved;
        bool onRow;          // the binding stands on a row named exactly so
        bool deleteEnabled;  // Delete after the restore, having been enabled before
    };
    // Only an exact name finds a row; "phenol" and "Toluene " leave the binding on none, and only
    // the empty name disables Delete.
    const Case cases[] = {{"Phenol", true, true}, {"phenol", false, true}, {"Toluene ", false, true}, {"", false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.saved);
        // Delete is enabled before each case so a disabling restore shows.
        c.cmdDelete->setEnabled(true);
        c.cboChemName->setEditText(k.saved);
        // SnapshotFlag makes SaveRestoreChem take the snapshot; RestoreFlag below makes it put the
        // snapshot back.
        prog.st.SnapshotFlag = true;
        SaveRestoreChem(prog);
        // Name and binding are disturbed so the restore has to set both itself.
        c.cboChemName->setEditText("Other");
        c.dbChemData.moveFirst();
        prog.st.RestoreFlag = true;
        SaveRestoreChem(prog);
        // The restore clears its own flag.
        EXPECT_FALSE(prog.st.RestoreFlag);
        EXPECT_EQ(c.cboChemName->currentText(), k.saved);
        EXPECT_EQ(c.dbChemData.hasCurrentRow(), k.onRow);
        if (k.onRow) {
            EXPECT_EQ(c.chemTable.currentName().value_or(""), k.saved);
        }
        EXPECT_EQ(c.cmdDelete->isEnabled(), k.deleteEnabled);
    }
}

TEST_F(ChemProp, ReopeningAnAcceptedStepSnapshotsWhatTheDialogThenShows)
{
    makeDatabase();
    // Cancel on the question keeps the hidden dialog with Xylene typed, yet the step counts as
    // accepted.
    desktop.answerNext(AnswerCancel);
    openChem([](frmChemProp& c) {
        c.cboChemName->setEditText("Xylene");
        c.Text1->setText("106.17");
        c.cmdCPOK->click();  // not stored; Cancel keeps the dialog (hidden) as typed
    });
    ASSERT_FALSE(main().Image2->isHidden());
    // The focus is moved away so its return to cmdEnvP below can be seen.
    main().cmdUseID->setFocus();
    // This opening snapshots Xylene, not the stored row, so its Cancel returns to what the dialog
    // showed.
    openChem([](frmChemProp& c) {
        EXPECT_EQ(c.cboChemName->currentText(), "Xylene");
        c.cboChemName->setEditText("Edited");
        c.Text1->setText("5");
        c.cdmCPCanc->click();
    });
    EXPECT_EQ(chem().cboChemName->currentText(), "Xylene");
    EXPECT_EQ(chem().Text1->text(), "106.17");
    // A step was accepted earlier, so Cancel returns the focus to cmdEnvP, unlike the first
    // opening.
    EXPECT_EQ(main().focusWidget(), main().cmdEnvP);
    EXPECT_EQ(prog.st.CurChemName, "Xylene");
}

}  // namespace
}  // namespace zorv::test
