// The controls of the four chemical windows as built: each control's object name, kind, parent
// and caption, the window sizes, the default and cancel buttons and the tab order.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ChemicalFixture.h"
#include "chemical/frmDBMessage.h"
#include "chemical/frmDatabaseOp.h"
#include "chemical/frmNewChem.h"
#include "platform/FitLabel.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "support/Screenshots.h"

namespace zorv::test {
namespace {

struct Control {
    const char* name;
    const char* kind;    // Qt class the control is (or derives from)
    const char* parent;  // object name of its parent widget
    const char* text;    // caption, title or text as built; nullptr: not checked
};

QString shownText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(w))
        return frame->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (auto* box = qobject_cast<const QLineEdit*>(w))
        return box->text();
    return {};
}

void expectControls(const QWidget& window, std::initializer_list<Control> controls)
{
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        const QList<QWidget*> found = window.findChildren<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_EQ(found.size(), 1);
        const QWidget* w = found.front();
        EXPECT_TRUE(w->inherits(c.kind)) << w->metaObject()->className();
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        if (c.text) {
            EXPECT_EQ(shownText(w), QString::fromUtf8(c.text));
        }
    }
}

// The named controls that Tab visits, in order, starting from the first.
QStringList tabChain(QWidget& window, const QString& first)
{
    QWidget* start = window.findChild<QWidget*>(first);
    QStringList names;
    QWidget* w = start;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) && !w->objectName().isEmpty()
            && w != &window && !qobject_cast<QComboBox*>(w->parentWidget()))
            names.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w && w != start);
    return names;
}

void expectSizeInTwips(const QWidget& window, int width, int height)
{
    EXPECT_EQ(window.size(), QSize(twipsToPixels(width), twipsToPixels(height)));
}

// Every label of the window shows its whole text: one line within its width, or wrapped lines
// within its height; every text box its whole text from its start.
void expectLabelsShowTheirWholeText(const QWidget& window)
{
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (box->text().isEmpty() || qobject_cast<const QComboBox*>(box->parentWidget()))
            continue;
        SCOPED_TRACE(box->objectName().toStdString() + " \"" + box->text().toStdString() + "\"");
        // The box's frame and its inner margins take about 3 pixels on each side.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 6, box->width());
        EXPECT_EQ(box->cursorPosition(), 0);
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->objectName() == "Image1")
            continue;
        SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"");
        const int width = label->contentsRect().width();
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(width), label->contentsRect().height());
        } else {
            for (const QString& line : label->text().split(u'\n'))
                EXPECT_LE(label->fontMetrics().horizontalAdvance(line), width);
        }
    }
}

class ChemWindowControls : public ChemicalProgram {
public:
    void SetUp() override
    {
        ChemicalProgram::SetUp();
        makeDatabase();
    }
};

TEST_F(ChemWindowControls, ChemicalPropertiesDialog)
{
    frmChemProp& c = chem();
    expectSizeInTwips(c, 7425, 6465);
    expectControls(c, {
                          {"Label1", "QLabel", "frmChemProp", "Chemical Properties"},
                          {"Label2", "QLabel", "frmChemProp", "Chemical Name"},
                          {"cboChemName", "QComboBox", "frmChemProp", "Benzene"},
                          {"cmdNewChem", "QPushButton", "frmChemProp", "&New Chemical"},
                          {"Frame1", "QGroupBox", "frmChemProp", ""},
                          {"Label6", "QLabel", "Frame1", "Molar Mass (g/mol)"},
                          {"Label7", "QLabel", "Frame1", "Data Temperature (\xC2\xB0" "C)"},
                          {"Label8", "QLabel", "Frame1", "Water Solubility (g/m \xC2\xB3)"},
                          {"Label9", "QLabel", "Frame1", "Vapour Pressure (Pa)"},
                          {"Label4", "QLabel", "Frame1", "Log Kow"},
                          {"Label10", "QLabel", "Frame1", "Organic Carbon Partition Coefficient Koc"},
                          {"Label26", "QLabel", "Frame1", "Mineral Matter-Water Partition Coefficient Kmw (L/kg)"},
                          {"Label3", "QLabel", "Frame1", "Degradation Half-Life (h)"},
                          {"Text1", "QLineEdit", "Frame1", "78.11"},
                          {"Text2", "QLineEdit", "Frame1", "25"},
                          {"Text3", "QLineEdit", "Frame1", "1780"},
                          {"Text4", "QLineEdit", "Frame1", "12700"},
                          {"txtLogKow", "QLineEdit", "Frame1", "2.13"},
                          {"Text5", "QLineEdit", "Frame1", "65"},
                          {"Text18", "QLineEdit", "Frame1", "0.5"},
                          {"Text6", "QLineEdit", "Frame1", "170"},
                          {"Frame2", "QGroupBox", "frmChemProp", "Database Operations"},
                          {"cmdSave", "QPushButton", "Frame2", "&Save"},
                          {"cmdDelete", "QPushButton", "Frame2", "&Delete"},
                          {"cmdCPOK", "QPushButton", "frmChemProp", "O&K"},
                          {"cdmCPCanc", "QPushButton", "frmChemProp", "&Cancel"},
                          {"cmdCPHelp", "QPushButton", "frmChemProp", "&Help"},
                      });
    EXPECT_EQ(tabChain(c, "cmdCPOK"),
              (QStringList{"cmdCPOK", "cdmCPCanc", "cmdCPHelp", "cboChemName", "cmdNewChem", "Text1", "Text2", "Text3",
                           "Text4", "txtLogKow", "Text5", "Text18", "Text6", "cmdSave", "cmdDelete"}));
    EXPECT_EQ(c.focusWidget(), c.cmdCPOK);
    EXPECT_TRUE(c.cmdCPOK->isDefault());
    for (QPushButton* b : {c.cdmCPCanc, c.cmdCPHelp, c.cmdSave, c.cmdDelete, c.cmdNewChem})
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{c.Frame1, c.Frame2, c.cmdSave, c.cmdDelete, c.cmdCPOK,
                                                      c.cdmCPCanc, c.cmdCPHelp})
        EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
    EXPECT_FALSE(c.Label6->font().bold());  // the rows inside the bold frame are not bold
    EXPECT_FALSE(c.Text1->font().bold());
    EXPECT_TRUE(c.cboChemName->isEditable());
    EXPECT_EQ(c.cboChemName->completer(), nullptr);
    EXPECT_EQ(c.cboChemName->insertPolicy(), QComboBox::NoInsert);
}

TEST_F(ChemWindowControls, NewChemicalDialog)
{
    frmNewChem& n = prog.forms.frmNewChem.get();
    expectSizeInTwips(n, 5805, 6210);
    expectControls(n, {
                          {"Label1", "QLabel", "frmNewChem", "New Chemical"},
                          {"Label2", "QLabel", "frmNewChem", "Chemical Name"},
                          {"txtChemName", "QLineEdit", "frmNewChem", ""},
                          {"Frame1", "QGroupBox", "frmNewChem", ""},
                          {"Label6", "QLabel", "Frame1", "Molar Mass (g/mol)"},
                          {"Label7", "QLabel", "Frame1", "Data Temperature (\xC2\xB0" "C)"},
                          {"Label8", "QLabel", "Frame1", "Water Solubility (g/m\xC2\xB3)"},
                          {"Label9", "QLabel", "Frame1", "Vapour Pressure (Pa)"},
                          {"Label4", "QLabel", "Frame1", "Log Kow"},
                          {"Label10", "QLabel", "Frame1", "Organic Carbon Partition Coefficient, Koc (L/kg)"},
                          {"Label26", "QLabel", "Frame1", "Mineral-Water Partition Coefficient, Kmw (L/kg)"},
                          {"Label3", "QLabel", "Frame1", "Degradation Half-Life (h)"},
                          {"Text1", "QLineEdit", "Frame1", ""},
                          {"Text2", "QLineEdit", "Frame1", ""},
                          {"Text3", "QLineEdit", "Frame1", ""},
                          {"Text4", "QLineEdit", "Frame1", ""},
                          {"txtLogKow", "QLineEdit", "Frame1", ""},
                          {"Text5", "QLineEdit", "Frame1", ""},
                          {"Text18", "QLineEdit", "Frame1", ""},
                          {"Text6", "QLineEdit", "Frame1", ""},
                          {"cmdCPOK", "QPushButton", "frmNewChem", "O&K"},
                          {"cdmCPCanc", "QPushButton", "frmNewChem", "&Cancel"},
                          {"cmdCPHelp", "QPushButton", "frmNewChem", "&Help"},
                      });
    EXPECT_EQ(tabChain(n, "txtChemName"), (QStringList{"txtChemName", "Text1", "Text2", "Text3", "Text4", "txtLogKow",
                                                       "Text5", "Text18", "Text6", "cmdCPOK", "cdmCPCanc", "cmdCPHelp"}));
    EXPECT_EQ(n.focusWidget(), n.txtChemName);
    EXPECT_TRUE(n.cmdCPOK->isDefault());
    EXPECT_FALSE(n.cdmCPCanc->isDefault());
    EXPECT_FALSE(n.cmdCPHelp->isDefault());
    for (QWidget* w : std::initializer_list<QWidget*>{n.Frame1, n.cmdCPOK, n.cdmCPCanc, n.cmdCPHelp})
        EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
    prog.forms.frmNewChem.destroy();
}

TEST_F(ChemWindowControls, QuestionDialogInBothVariants)
{
    struct Case {
        const char* mode;
        bool save;
        const char* first;
    };
    const Case cases[] = {{"SAVE", true, "C&hange"}, {"DELETE", false, "Data&base"}};
    chem();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        prog.st.DbOpMode = k.mode;
        frmDBMessage& q = prog.forms.frmDBMessage.get();
        expectSizeInTwips(q, 7605, 6285);
        expectControls(q, {
                              {"Label1", "QLabel", "frmDBMessage", "Database Message"},
                              {"Frame5", "QGroupBox", "frmDBMessage", ""},
                              {"Image1", "QLabel", "Frame5", nullptr},
                              {"Label2", "QLabel", "Frame5", nullptr},
                              {"Frame1", "QGroupBox", "frmDBMessage", ""},
                              {"Label3", "QLabel", "Frame1", nullptr},
                              {"Frame4", "QGroupBox", "frmDBMessage", ""},
                              {"Label6", "QLabel", "Frame4", nullptr},
                              {"Label7", "QLabel", "Frame4", "New Chemical Name"},
                              {"txtNewChemNm", "QLineEdit", "Frame4", ""},
                              {"Frame2", "QGroupBox", "frmDBMessage", ""},
                              {"Label5", "QLabel", "Frame2", nullptr},
                              {"Frame3", "QGroupBox", "frmDBMessage", ""},
                              {"Label4", "QLabel", "Frame3", nullptr},
                              {"cmdDBMess1", "QPushButton", "frmDBMessage", k.first},
                              {"cmdDBMess2", "QPushButton", "frmDBMessage", "&Rename"},
                              {"cmdDBMess3", "QPushButton", "frmDBMessage", "Simulation"},
                              {"cmdDBMessCanc", "QPushButton", "frmDBMessage", "&Cancel"},
                              {"cmdDBOpHelp", "QPushButton", "frmDBMessage", "&Help"},
                          });
        const QStringList chain = k.save ? QStringList{"txtNewChemNm", "cmdDBMess1", "cmdDBMess2", "cmdDBMessCanc",
                                                       "cmdDBOpHelp"}
                                         : QStringList{"cmdDBMess1", "cmdDBMess3", "cmdDBMessCanc", "cmdDBOpHelp"};
        EXPECT_EQ(tabChain(q, chain.front()), chain);
        EXPECT_EQ(q.focusWidget(), k.save ? static_cast<QWidget*>(q.txtNewChemNm) : q.cmdDBOpHelp);
        EXPECT_EQ(q.Frame4->isHidden(), !k.save);
        EXPECT_EQ(q.cmdDBMess2->isHidden(), !k.save);
        EXPECT_EQ(q.Frame2->isHidden(), k.save);
        EXPECT_EQ(q.cmdDBMess3->isHidden(), k.save);
        // The two middle frames, and the two middle buttons, share one place.
        EXPECT_EQ(twipsGeometry(q.Frame2), twipsGeometry(q.Frame4));
        EXPECT_EQ(twipsGeometry(q.cmdDBMess2), twipsGeometry(q.cmdDBMess3));
        // No default button: Enter in the name box presses nothing.
        for (QPushButton* b : {q.cmdDBMess1, q.cmdDBMess2, q.cmdDBMess3, q.cmdDBMessCanc, q.cmdDBOpHelp}) {
            EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
            EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
        }
        prog.forms.frmDBMessage.destroy();
        flushDeletes();
    }
    prog.st.DbOpMode.clear();
}

TEST_F(ChemWindowControls, ConfirmationSheet)
{
    chem();
    prog.st.DbOpMode = "ADD";
    frmDatabaseOp& s = prog.forms.frmDatabaseOp.get();
    expectSizeInTwips(s, 6015, 6585);
    expectControls(s, {
                          {"Label3", "QLabel", "frmDatabaseOp", "Database Addition"},
                          {"Image1", "QLabel", "frmDatabaseOp", nullptr},
                          {"Label1", "QLabel", "frmDatabaseOp", nullptr},
                          {"Label2", "QLabel", "frmDatabaseOp", nullptr},
                          {"Frame1", "QGroupBox", "frmDatabaseOp", ""},
                          {"Label4", "QLabel", "Frame1", "Chemical Name"},
                          {"Label5", "QLabel", "Frame1", "Benzene"},
                          {"Frame2", "QGroupBox", "frmDatabaseOp", ""},
                          {"Label11", "QLabel", "Frame2", "Molar Mass (g/mol)"},
                          {"Label7", "QLabel", "Frame2", "Data Temperature (\xC2\xB0" "C)"},
                          {"Label8", "QLabel", "Frame2", "Water Solubility (g/m \xC2\xB3)"},
                          {"Label9", "QLabel", "Frame2", "Vapour Pressure (Pa)"},
                          {"Label19", "QLabel", "Frame2", "Log Kow"},
                          {"Label10", "QLabel", "Frame2", "Organic Carbon Partition Coefficient"},
                          {"Label26", "QLabel", "Frame2", "Mineral-Water Partition Coefficient (L/kg)"},
                          {"Label6", "QLabel", "Frame2", "Degradation Half-Life (h)"},
                          {"Label12", "QLabel", "Frame2", "78.11"},
                          {"Label13", "QLabel", "Frame2", "25"},
                          {"Label18", "QLabel", "Frame2", "1780"},
                          {"Label17", "QLabel", "Frame2", "12700"},
                          {"lblLogKow", "QLabel", "Frame2", "2.13"},
                          {"Label16", "QLabel", "Frame2", "65"},
                          {"Label15", "QLabel", "Frame2", "0.5"},
                          {"Label14", "QLabel", "Frame2", "170"},
                          {"cmdDB_OK", "QPushButton", "frmDatabaseOp", "&Add"},
                          {"cmdDB_Canc", "QPushButton", "frmDatabaseOp", "&Cancel"},
                          {"cmdDB_Help", "QPushButton", "frmDatabaseOp", "&Help"},
                      });
    for (QLabel* value : {s.Label12, s.Label13, s.Label18, s.Label17, s.lblLogKow, s.Label16, s.Label15, s.Label14}) {
        SCOPED_TRACE(value->objectName().toStdString());
        EXPECT_TRUE(value->alignment() & Qt::AlignRight);
        EXPECT_FALSE(value->autoFillBackground());
    }
    EXPECT_EQ(tabChain(s, "cmdDB_OK"), (QStringList{"cmdDB_OK", "cmdDB_Canc", "cmdDB_Help"}));
    // Buttons in one row, left to right; none is the default one.
    EXPECT_EQ(s.cmdDB_OK->y(), s.cmdDB_Canc->y());
    EXPECT_EQ(s.cmdDB_Canc->y(), s.cmdDB_Help->y());
    EXPECT_LT(s.cmdDB_OK->x(), s.cmdDB_Canc->x());
    EXPECT_LT(s.cmdDB_Canc->x(), s.cmdDB_Help->x());
    for (QPushButton* b : {s.cmdDB_OK, s.cmdDB_Canc, s.cmdDB_Help}) {
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
    }
    prog.forms.frmDatabaseOp.destroy();
    prog.st.DbOpMode.clear();
}

TEST_F(ChemWindowControls, LabelsShowTheirWholeTexts)
{
    InstallFontSubstitutions();  // as the program's start-up does
    frmChemProp& c = chem();
    expectLabelsShowTheirWholeText(c);
    {
        SCOPED_TRACE("frmNewChem");
        expectLabelsShowTheirWholeText(prog.forms.frmNewChem.get());
        prog.forms.frmNewChem.destroy();
    }
    for (const char* mode : {"SAVE", "DELETE"}) {
        SCOPED_TRACE(mode);
        prog.st.DbOpMode = mode;
        expectLabelsShowTheirWholeText(prog.forms.frmDBMessage.get());
        prog.forms.frmDBMessage.destroy();
    }
    // The longest texts a stored value gives: fifteen digits, a sign, an exponent; shown by the
    // dialog and then by the sheet.
    ASSERT_TRUE(c.chemTable.add("Long", std::vector<std::string>{"0.333333333333333", "25", "-1.23456789012345E-20",
                                                                 "123456789012345", "2.13", "65", "0.5", "170"}));
    c.cboChemName->addItem("Long");
    c.cboChemName->setCurrentIndex(c.cboChemName->count() - 1);
    c.cboChemName_Click();
    ASSERT_EQ(c.Text1->text(), "0.333333333333333");
    ASSERT_EQ(c.Text3->text(), "-1.23456789012345E-20");
    {
        SCOPED_TRACE("frmChemProp, long values");
        expectLabelsShowTheirWholeText(c);
    }
    for (const char* mode : {"ADD", "CHANGE", "DELETE_DB", "DELETE_SIM"}) {
        SCOPED_TRACE(mode);
        prog.st.DbOpMode = mode;
        expectLabelsShowTheirWholeText(prog.forms.frmDatabaseOp.get());
        prog.forms.frmDatabaseOp.destroy();
    }
    // A long name, like those of the shipped congeners, on the sheet.
    c.cboChemName->setEditText("PCB 153 (2,2',4,4',5,5'-hexachlorobiphenyl)");
    prog.st.DbOpMode = "ADD";
    {
        SCOPED_TRACE("frmDatabaseOp, long name");
        expectLabelsShowTheirWholeText(prog.forms.frmDatabaseOp.get());
        prog.forms.frmDatabaseOp.destroy();
    }
    prog.st.DbOpMode.clear();
    flushDeletes();
}

// A long name on the sheet shows whole, within its frame: on more lines, then in smaller type;
// the name the sheet's OK writes is the one typed.
TEST_F(ChemWindowControls, TheSheetShowsALongNameWhole)
{
    InstallFontSubstitutions();  // as the program's start-up does
    struct Case {
        const char* what;
        std::string name;
    };
    const Case cases[] = {
        {"short", "Benzene"},
        {"a shipped congener", "PCB 153 (2,2',4,4',5,5'-hexachlorobiphenyl)"},
        {"two lines of words", "1,2,3,4,5,6-Hexachlorocyclohexane technical mixture of isomers (alpha, beta)"},
        {"one unbroken word", "Dichlorodiphenyltrichloroethanemethoxychlorpyrifosmethylparathion"},
        {"about a hundred characters",
         "2,2',3,3',4,4',5,5',6,6'-Decachlorobiphenyl and 2,3,7,8-tetrachlorodibenzo-para-dioxin mixture A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chem().cboChemName->setEditText(QString::fromStdString(c.name));
        prog.st.DbOpMode = "ADD";
        frmDatabaseOp& s = prog.forms.frmDatabaseOp.get();
        const QLabel* name = s.Label5;
        EXPECT_EQ(name->text().toStdString(), c.name);
        EXPECT_EQ(s.nameShown().toStdString(), c.name);
        const QRect area = name->contentsRect();
        EXPECT_LE(FitLabel::wrappedHeight(name->font(), name->text(), area.width()), area.height());
        EXPECT_GE(name->font().pointSizeF(), FitLabel::SmallestPointSize);
        // Inside the frame, above its lower border.
        EXPECT_LE(name->geometry().bottom(), s.Frame1->height() - 3);
        EXPECT_EQ(name->x(), twipsToPixels(1680));
        EXPECT_EQ(name->y(), twipsToPixels(240));
        EXPECT_EQ(name->width(), twipsToPixels(3615));
        if (c.name.size() < 40) {
            EXPECT_EQ(name->height(), twipsToPixels(255)) << "a short name keeps the design size";
            EXPECT_EQ(name->font().pointSizeF(), 8.25);
        }
        if (c.name.size() > 90)
            SaveWindowPicture(s, QStringLiteral("chemical"), "frmDatabaseOp_longName");
        prog.forms.frmDatabaseOp.destroy();
        flushDeletes();
    }
    prog.st.DbOpMode.clear();
}

}  // namespace
}  // namespace zorv::test
