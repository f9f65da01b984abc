// The chemical windows with the keyboard: where the focus is when a dialog comes back after a
// question, what Enter and Space do in the windows without a default button, and that the
// starting focus is drawn.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "ChemicalFixture.h"
#include "chemical/frmDBMessage.h"
#include "chemical/frmDatabaseOp.h"
#include "core/frmAbout.h"

namespace zorv::test {
namespace {

class ChemKeys : public ChemicalProgram {
public:
    void SetUp() override
    {
        ChemicalProgram::SetUp();
        makeDatabase();
        main().cmdChemP->setEnabled(true);
    }
};

// What a window manager does when a window is shown: it activates it.
void activate(QWidget& w)
{
    QApplication::setActiveWindow(&w);
}

// OK on a chemical not stored, answered Cancel: the dialog is hidden and kept. The window
// manager then activates it once more, late, as the message box over it closes. At the next
// opening the focus is back where the user left it, and Enter means OK.
TEST_F(ChemKeys, AfterACancelledQuestionTheDialogComesBackWithTheFocusAndEnterMeansOk)
{
    struct Case {
        const char* what;
    };
    const Case cases[] = {{"Enter in the name box"}, {"Enter on OK"}};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].what);
        prog.forms.frmChemProp.destroy();
        flushDeletes();
        QWidget* left = nullptr;
        desktop.answerNext(AnswerCancel);
        openChem([&](frmChemProp& c) {
            activate(c);
            c.cboChemName->setEditText("Xylene");
            left = k == 0 ? static_cast<QWidget*>(c.cboChemName) : static_cast<QWidget*>(c.cmdCPOK);
            left->setFocus();
            QTest::keyClick(k == 0 ? static_cast<QWidget*>(c.cboChemName->lineEdit()) : left, Qt::Key_Return);
            ASSERT_TRUE(c.isHidden()) << "Enter did not mean OK";
            activate(c);
        });
        ASSERT_EQ(titles().back(), "Chemical Not in Database");
        activate(main());

        const std::size_t asked = desktop.messages().size();
        desktop.answerNext(AnswerOK);
        openChem([&](frmChemProp& c) {
            activate(c);
            EXPECT_EQ(c.focusWidget(), left);
            EXPECT_EQ(c.cboChemName->currentText(), "Xylene");
            QWidget* target = c.focusWidget() == c.cboChemName ? c.cboChemName->lineEdit() : c.focusWidget();
            QTest::keyClick(target, Qt::Key_Return);
            EXPECT_TRUE(c.isHidden());
            if (!c.isHidden())
                c.hide();
        });
        EXPECT_EQ(desktop.messages().size(), asked + 1);
        EXPECT_EQ(desktop.shown().filter("frmNewChem").size(), 0);
        EXPECT_EQ(prog.st.CurChemName, "Xylene");
    }
}

// The question dialog, the confirmation sheet and the About box have no default button: the
// focused button answers Enter and Space, and the focus they start with is drawn.
TEST_F(ChemKeys, TheFocusedButtonOfWindowsWithoutADefaultAnswersEnterAndSpace)
{
    struct Case {
        const char* window;
        const char* startFocus;
        const char* button;  // pressed by key; each one closes its window
        std::function<void(ChemKeys&)> open;
    };
    const Case cases[] = {
        {"frmDBMessage", "cmdDBOpHelp", "cmdDBMessCanc",
         [](ChemKeys& t) {
             t.chem().Text1->setText("1");  // differs from the stored Benzene
             t.chem().cmdDelete_Click();
         }},
        {"frmDBMessage", "txtNewChemNm", "cmdDBMessCanc",
         [](ChemKeys& t) {
             t.chem().Text1->setText("1");
             t.chem().cmdSave_Click();
         }},
        {"frmDatabaseOp", "cmdDB_OK", "cmdDB_Canc",
         [](ChemKeys& t) {
             t.chem().cboChemName->setEditText("Xylene");
             t.chem().cmdSave_Click();
         }},
        {"frmAbout", "cmdNewFeatures", "Command1", [](ChemKeys& t) { t.main().cmdAbout_Click(); }},
    };
    for (const Case& c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            SCOPED_TRACE(testing::Message() << c.window << " " << c.button << (key == Qt::Key_Space ? " Space" : " Enter"));
            prog.forms.frmChemProp.destroy();
            flushDeletes();
            bool pressed = false;
            desktop.onShow(c.window, [&](Window& w) {
                activate(w);
                ASSERT_NE(w.focusWidget(), nullptr);
                EXPECT_EQ(w.focusWidget()->objectName().toStdString(), c.startFocus);
                EXPECT_TRUE(w.testAttribute(Qt::WA_KeyboardFocusChange)) << "the starting focus is not drawn";
                auto* button = w.findChild<QPushButton*>(c.button);
                ASSERT_NE(button, nullptr);
                button->setFocus();
                QTest::keyClick(button, key);
                pressed = w.isHidden();
                if (!w.isHidden())
                    w.hide();
            });
            c.open(*this);
            EXPECT_TRUE(pressed);
            flushDeletes();
        }
    }
    EXPECT_EQ(desktop.pendingDrivers(), 0);
}

// After the reload that follows a confirmed change or addition, the list's arrow keys step
// from the name the box shows, not from the top of the list.
TEST_F(ChemKeys, AfterAReloadTheArrowKeysStepFromTheNameShown)
{
    struct Case {
        const char* what;
        const char* name;
        bool stored;
        Qt::Key key;
        const char* reached;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"changed Toluene, Down", "Toluene", true, Qt::Key_Down, "Phenol", PhenolTexts},
        {"changed Toluene, Up", "Toluene", true, Qt::Key_Up, "Benzene", BenzeneTexts},
        {"added Xylene, Up", "Xylene", false, Qt::Key_Up, "Phenol", PhenolTexts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prog.forms.frmChemProp.destroy();
        flushDeletes();
        std::filesystem::remove(dbPath());
        makeDatabase();
        frmChemProp& d = chem();
        d.cboChemName->setEditText(c.name);
        d.Text1->setText("101");
        if (c.stored)
            drive<frmDBMessage>("frmDBMessage", [](frmDBMessage& q) { q.cmdDBMess1->click(); });
        drive<frmDatabaseOp>("frmDatabaseOp", [](frmDatabaseOp& s) { s.cmdDB_OK->click(); });
        d.cmdSave_Click();
        flushDeletes();
        ASSERT_EQ(d.cboChemName->currentText(), c.name);
        ASSERT_EQ(d.Text1->text(), "101");
        EXPECT_EQ(d.cboChemName->itemText(d.cboChemName->currentIndex()), c.name);
        QTest::keyClick(d.cboChemName, c.key);
        EXPECT_EQ(d.cboChemName->currentText(), c.reached);
        EXPECT_EQ(boxTexts(), c.values);
    }
}

}  // namespace
}  // namespace zorv::test
