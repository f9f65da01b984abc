#pragma once
// The chemical database confirmation sheet: the chemical's name and eight values under a
// statement of the pending action (by DbOpMode); OK adds, changes or deletes the chemical,
// refills the chemical properties dialog and closes (the flow is the shared sheet's).

#include <array>

#include "core/DbConfirmSheet.h"

namespace zorv {

class frmDatabaseOp : public DbConfirmSheet {
    Q_OBJECT
public:
    explicit frmDatabaseOp(Program& prog);

    TitleBand* Label3;  // title band
    QLabel* Label1;     // statement
    QLabel* Label2;     // instruction
    QGroupBox* Frame1;
    QLabel* Label4;  // "Chemical Name"
    QLabel* Label5;  // the name
    QGroupBox* Frame2;
    // Caption labels of the eight rows and their value labels, in record order.
    QLabel* Label11;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label19;
    QLabel* Label10;
    QLabel* Label26;
    QLabel* Label6;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label18;
    QLabel* Label17;
    QLabel* lblLogKow;
    QLabel* Label16;
    QLabel* Label15;
    QLabel* Label14;

protected:
    void setUnitCaptions() override;

private:
    std::array<QLabel*, 8> captions_{};
};

}  // namespace zorv
