#include "chemical/frmDatabaseOp.h"

#include <QGroupBox>
#include <QLabel>

#include "chemical/ChemicalSchema.h"
#include "chemical/frmChemProp.h"
#include "core/Program.h"

namespace zorv {

namespace {
const DbConfirmSheetTexts kTexts{
    {"Database Addition", "\n\rThe following addition will be made to the\n\rChemical Database.",
     "Please check your entries,\n\rthen select \"Add\" to proceed, or \"Cancel\".", "&Add"},
    {"Database Change",
     "The following chemical is currently in the\n\rChemical Database.  Selection of the \"Change\" Button\n\rwill "
     "cause the existing values to be replaced.",
     "You may select \"Cancel\" to go back and change\n\r the Chemical name, if desired, or select \"Change\" to "
     "proceed.",
     "C&hange"},
    {"Database Deletion", "\n\rThe following chemical will be deleted from\n\rthe Chemical Database.",
     "Please check your entries,\n\rthen select \"Delete\" to proceed, or \"Cancel\".", "&Delete"},
    {"Simulation Deletion", "\n\rThe following chemical will be deleted from\n\rthe current simulation",
     "Please check your entries,\n\rthen select \"Delete\" to proceed, or \"Cancel\".", "&Delete"},
    "Chemical Name",
    "DB_OP",
};

const DbConfirmSheetLayout kLayout{
    "frmDatabaseOp",
    6015,
    6585,
    "Label3",
    "Label1",
    "Label2",
    "Frame1",
    "Label4",
    "Label5",
    {0, 0, 6015, 255},        // Label3, the band
    {360, 480, 480, 480},     // Image1
    {960, 360, 4815, 735},    // Label1
    {240, 1140, 5535, 495},   // Label2
    {240, 1680, 5535, 615},   // Frame1
    {240, 240, 1335, 255},    // Label4
    {1680, 240, 3615, 255},   // Label5
    {1020, 6000, 1095, 375},  // cmdDB_OK
    {2460, 6000, 1095, 375},  // cmdDB_Canc
    {3900, 6000, 1095, 375},  // cmdDB_Help
};

constexpr int RowTop = 300;
constexpr int RowStep = 375;
}  // namespace

frmDatabaseOp::frmDatabaseOp(Program& prog_) : DbConfirmSheet(prog_, ChemicalWindows(), kLayout, kTexts)
{
    Label3 = band;
    Label1 = statement;
    Label2 = instruction;
    Frame1 = nameFrame;
    Label4 = nameCaption;
    Label5 = nameLabel;

    Frame2 = RecordFrame("Frame2", QString(), this, {240, 2400, 5535, 3375}, false);
    const RecordSchema& schema = ChemicalSchema();
    for (std::size_t i = 0; i < ChemicalValueCount; ++i) {
        const int top = RowTop + static_cast<int>(i) * RowStep;
        const RowCaption& caption = ChemSheetCaptions[i];
        captions_[i] = RecordLabel(caption.label, CaptionText(caption, prog.st), Frame2, {240, top, 3135, 255});
        // Wide enough for the longest text of a stored value: fifteen digits, a sign and an exponent.
        const std::string label(schema.columns[i].sheetLabel);
        valueLabels.push_back(makeValueLabel(label.c_str(), Frame2, {3420, top, 1875, 255}));
    }
    Label11 = captions_[0];
    Label7 = captions_[1];
    Label8 = captions_[2];
    Label9 = captions_[3];
    Label19 = captions_[4];
    Label10 = captions_[5];
    Label26 = captions_[6];
    Label6 = captions_[7];
    Label12 = valueLabels[0];
    Label13 = valueLabels[1];
    Label18 = valueLabels[2];
    Label17 = valueLabels[3];
    lblLogKow = valueLabels[4];
    Label16 = valueLabels[5];
    Label15 = valueLabels[6];
    Label14 = valueLabels[7];
}

void frmDatabaseOp::setUnitCaptions()
{
    Label7->setText(CaptionText(ChemSheetCaptions[1], prog.st));
    Label8->setText(CaptionText(ChemSheetCaptions[2], prog.st));
}

}  // namespace zorv
