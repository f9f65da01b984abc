#include "chemical/frmNewChem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chemical/ChemicalSchema.h"
#include "chemical/frmChemProp.h"
#include "core/HelpViewers.h"
#include "core/Program.h"
#include "core/RecordDialogs.h"
#include "platform/Colours.h"
#include "platform/TitleBand.h"
#include "platform/Twips.h"

namespace zorv {

namespace {
constexpr int Width = 5805;
constexpr int Height = 6210;
}  // namespace

frmNewChem::frmNewChem(Program& prog_) : Window("frmNewChem"), prog(prog_)
{
    setFixedTwipsSize(Width, Height);
    SetDialogFont(this);

    Label1 = new TitleBand("Label1", QStringLiteral("New Chemical"), this);
    setTwipsGeometry(Label1, 0, 0, Width, 255);

    Label2 = RecordLabel("Label2", QStringLiteral("Chemical Name"), this, {240, 480, 1335, 255});
    txtChemName = RecordTextBox("txtChemName", this, {1680, 450, 3885, 315});

    Frame1 = RecordFrame("Frame1", QString(), this, {120, 960, 5565, 4095}, true);
    buildValueRows(Frame1, NewChemCaptions, prog.st, {4095, 4380, 855});

    cmdCPOK = RecordButton("cmdCPOK", QStringLiteral("O&K"), this, {1140, 5400, 1095, 375});
    cdmCPCanc = RecordButton("cdmCPCanc", QStringLiteral("&Cancel"), this, {2355, 5400, 1095, 375});
    cmdCPHelp = RecordButton("cmdCPHelp", QStringLiteral("&Help"), this, {3570, 5400, 1095, 375});
    cmdCPOK->setDefault(true);

    QWidget* order[] = {txtChemName, Text1, Text2, Text3, Text4, txtLogKow, Text5,
                        Text18,      Text6, cmdCPOK, cdmCPCanc, cmdCPHelp};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(txtChemName, &QLineEdit::textChanged, this,
            [this] { setBackColour(txtChemName, WindowBackgroundColour()); });
    for (QLineEdit* box : boxes_)
        connect(box, &QLineEdit::textChanged, this, [box] { setBackColour(box, WindowBackgroundColour()); });
    connect(cmdCPOK, &QPushButton::clicked, this, &frmNewChem::cmdCPOK_Click);
    connect(cdmCPCanc, &QPushButton::clicked, this, &frmNewChem::cdmCPCanc_Click);
    connect(cmdCPHelp, &QPushButton::clicked, this, &frmNewChem::cmdCPHelp_Click);
}

void frmNewChem::Form_Load()
{
    prog.setPointer(Pointer::Busy);
    centreOnScreen(prog.desktop);
    Label7->setText(CaptionText(NewChemCaptions[1], prog.st));
    Label8->setText(CaptionText(NewChemCaptions[2], prog.st));
    txtChemName->setFocus();
    prog.setPointer(Pointer::Normal);
}

void frmNewChem::CheckFields()
{
    CheckRecordFields(prog, txtChemName, boxes_, ChemicalSchema());
}

void frmNewChem::UpdateChemProp()
{
    frmChemProp& chem = prog.forms.frmChemProp.get();
    chem.cboChemName->setEditText(txtChemName->text());
    const std::span<QLineEdit* const> target = chem.valueBoxes();
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        target[i]->setText(boxes_[i]->text());
    chem.cmdDelete->setEnabled(true);
}

void frmNewChem::cmdCPOK_Click()
{
    NewRecordAccept(prog, ChemicalWindows(), [this] { CheckFields(); }, [this] { UpdateChemProp(); });
}

void frmNewChem::cdmCPCanc_Click()
{
    NewRecordCancel(prog, ChemicalWindows());
}

void frmNewChem::cmdCPHelp_Click()
{
    RecordHelp(prog, Label1, "NEWCHEM");
}

}  // namespace zorv
