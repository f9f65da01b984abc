#pragma once
// The new-chemical dialog: an empty form for a chemical's name and eight values. OK validates
// them with the chemical rules and hands the texts, as typed, to the chemical properties dialog;
// it writes nothing to the table or the simulation state.

#include <array>
#include <span>

#include "platform/Window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class Program;
class TitleBand;

class frmNewChem : public Window {
    Q_OBJECT
public:
    explicit frmNewChem(Program& prog);

    void Form_Load() override;

    void CheckFields();
    void UpdateChemProp();

    void cmdCPOK_Click();
    void cdmCPCanc_Click();
    void cmdCPHelp_Click();

    TitleBand* Label1;
    QLabel* Label2;
    QLineEdit* txtChemName;
    QGroupBox* Frame1;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label4;
    QLabel* Label10;
    QLabel* Label26;
    QLabel* Label3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* txtLogKow;
    QLineEdit* Text5;
    QLineEdit* Text18;
    QLineEdit* Text6;
    QPushButton* cmdCPOK;
    QPushButton* cdmCPCanc;
    QPushButton* cmdCPHelp;

    std::span<QLineEdit* const> valueBoxes() const { return boxes_; }

protected:
    void escapePressed() override { cdmCPCanc_Click(); }

private:
    Program& prog;
    std::array<QLineEdit*, 8> boxes_{};
    std::array<QLabel*, 8> captions_{};
};

}  // namespace zorv
