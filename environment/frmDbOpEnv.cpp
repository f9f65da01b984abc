/*
 * Builds the environment confirmation sheet on DbConfirmSheet. The base receives the layout and
 * the texts for four operations (addition, change, deletion and simulation deletion). This class
 * adds three frames holding a caption and a value label for each record position, plus the
 * computed air density. Form_Load underlines an access letter in the band after the base load.
 * setUnitCaptions redraws the signed captions and the air density from the state, and afterReload
 * passes the properties dialog's Delete state back to its stock rule.
 */
#include "environment/frmDbOpEnv.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/model/FormatNum.h"
#include "core/Program.h"
#include "environment/frmEnvProp.h"
#include "platform/TitleBand.h"

namespace zorv {

namespace {
// Each of the four operations gives a band title, a statement, an instruction and an OK-button
// caption. Of the band titles, only the simulation deletion's holds an '&'.
const DbConfirmSheetTexts kTexts{
    {"Database Addition", "The following addition will be made to the Environment Database.",
     "Please check your entries then select \"Add\" to proceed, or \"Cancel\".", "&Add"},
    {"Database Change",
     "The following environment is currently in the Environment Database.  Selection of the \"Change\" Button "
     "will cause the existing values to be replaced.",
     "You may select \"Cancel\" to go back and change the environment name, if desired, or select \"Change\" to "
     "proceed.",
     "C&hange"},
    {"Database Deletion", "The following environment will be deleted from the Environment Database.",
     "Please check your entries, then select \"Delete\" to proceed, or \"Cancel\".", "&Delete"},
    {"S&imulation Deletion", "The following environment will be deleted from the current simulation",
     "Please check your entries, then select \"Delete\" to proceed, or \"Cancel\".", "&Delete"},
    "Environment Name",
    "ENVDB_OP",
};

// Places in twips. The three buttons share a top of 6000 and a width of 1095, with left edges 1320
// apart.
const DbConfirmSheetLayout kLayout{
    "frmDbOpEnv",
    8745,
    6585,
    "Label23",
    "Label1",
    "Label24",
    "Frame5",
    "Label22",
    "Label27",
    {0, 0, 8775, 255},        // Label23, the band
    {360, 360, 480, 480},     // Image1
    {960, 360, 7335, 495},    // Label1
    {360, 840, 7935, 495},    // Label24
    {240, 1320, 8175, 735},   // Frame5
    {240, 240, 1455, 255},    // Label22
    {1800, 240, 5895, 255},   // Label27
    {4680, 6000, 1095, 375},  // cmdDB_OK
    {6000, 6000, 1095, 375},  // cmdDB_Canc
    {7320, 6000, 1095, 375},  // cmdDB_Help
};

// Unlike EnvRowPlace, a sheet row has no caption height: every caption and value label here is 255
// twips high.
struct SheetRow {
    EnvFrame frame;
    int top;
    int captionWidth;
};
// In record order.
constexpr std::array<SheetRow, EnvironmentValueCount> kRows{{
    {EnvFrame::Left, 240, 2415},
    {EnvFrame::Left, 600, 2775},
    {EnvFrame::Left, 960, 2415},
    {EnvFrame::Left, 1320, 2535},
    {EnvFrame::Left, 1680, 2655},
    {EnvFrame::Left, 2040, 2535},
    {EnvFrame::Left, 2400, 2655},  // wider than 2175: the caption fits on one line
    {EnvFrame::Left, 2760, 2775},
    {EnvFrame::Left, 3120, 2775},
    {EnvFrame::Left, 3480, 2655},
    {EnvFrame::Left, 3840, 2655},
    {EnvFrame::Carbon, 360, 1335},
    {EnvFrame::Carbon, 720, 1455},
    {EnvFrame::Densities, 720, 1335},
    {EnvFrame::Densities, 1080, 1215},
    {EnvFrame::Densities, 1440, 1575},
    {EnvFrame::Densities, 1800, 1575},
}};

// "S&imulation Deletion": the band shows its access letter underlined, as a caption does.
QString BandWithAccessLetter(const QString& caption)
{
    // "S&imulation Deletion" gives "S<u>i</u>mulation Deletion". Each piece is HTML-escaped
    // because the band switches to rich text. With no '&', or an '&' as the last character, the
    // caption comes back escaped with no underline.
    const qsizetype amp = caption.indexOf(u'&');
    if (amp < 0 || amp + 1 >= caption.size())
        return caption.toHtmlEscaped();
    return caption.left(amp).toHtmlEscaped() + QStringLiteral("<u>") + caption.mid(amp + 1, 1).toHtmlEscaped()
           + QStringLiteral("</u>") + caption.mid(amp + 2).toHtmlEscaped();
}
}  // namespace

// The base builds the band, texts and name row; these lines alias its widgets under the sheet's
// own object names.
frmDbOpEnv::frmDbOpEnv(Program& prog_) : DbConfirmSheet(prog_, EnvironmentWindows(), kLayout, kTexts)
{
    Label23 = band;
    Label1 = statement;
    Label24 = instruction;
    Frame5 = nameFrame;
    Label22 = nameCaption;
    Label27 = nameLabel;

    Frame4 = RecordFrame("Frame4", QString(), this, {240, 2160, 4215, 4215}, false);
    // Frame2 starts without a title; setUnitCaptions gives it the densities caption with its cube
    // sign.
    Frame2 = RecordFrame("Frame2", QString(), this, {4680, 2160, 3735, 2295}, false);
    Frame1 = RecordFrame("Frame1", QStringLiteral("Mass Fractions of Organic Carbon"), this, {4680, 4560, 3735, 1215},
                         false);
    Label18 = RecordLabel("Label18", QStringLiteral("Air"), Frame2, {360, 360, 1335, 255});
    // The air density value is not a record column, so it stays outside valueLabels.
    Label25 = makeValueLabel("Label25", Frame2, {2640, 360, 735, 255});

    const RecordSchema& schema = EnvironmentSchema();
    // Left-column rows put the caption at x 240 and a value label 855 wide at x 3000. Rows in the
    // right frames use x 360 and a label 735 wide at x 2640. Value labels are appended in record
    // order.
    for (std::size_t i = 0; i < EnvironmentValueCount; ++i) {
        const SheetRow& row = kRows[i];
        const RowCaption& caption = EnvSheetCaptions[i];
        QGroupBox* frame = row.frame == EnvFrame::Left ? Frame4 : row.frame == EnvFrame::Densities ? Frame2 : Frame1;
        const bool left = row.frame == EnvFrame::Left;
        captions[i] = RecordLabel(caption.label, CaptionText(caption, prog.st), frame,
                                  {left ? 240 : 360, row.top, row.captionWidth, 255});
        // Copied so that the label name can be passed as a null-terminated C string.
        const std::string label(schema.columns[i].sheetLabel);
        valueLabels.push_back(makeValueLabel(label.c_str(), frame, {left ? 3000 : 2640, row.top, left ? 855 : 735, 255}));
    }
}

void frmDbOpEnv::Form_Load()
{
    // The '&' test comes after the base load so that it sees whatever band text that load leaves.
    DbConfirmSheet::Form_Load();
    // Only a band holding '&' becomes rich text; every other band stays plain and shows its text
    // as it is.
    if (band->text().contains(u'&')) {
        band->setTextFormat(Qt::RichText);
        band->setText(BandWithAccessLetter(band->text()));
    }
}

void frmDbOpEnv::setUnitCaptions()
{
    for (std::size_t i = 0; i < EnvironmentValueCount; ++i) {
        if (EnvSheetCaptions[i].sign != UnitSign::None)
            captions[i]->setText(CaptionText(EnvSheetCaptions[i], prog.st));
    }
    // The densities title is built from a temporary caption because EnvSheetCaptions has no row
    // for the frame itself.
    Frame2->setTitle(CaptionText({"Frame2", "Densities (kg/m", UnitSign::Cube, ")"}, prog.st));
    // Shows the air density that the state holds at this moment.
    Label25->setText(QString::fromStdString(FormatNum(prog.st.PhaseDens[PhaseIndex::PoreAir])));
}

void frmDbOpEnv::afterReload()
{
    // Getting the properties dialog may build it.
    frmEnvProp& env = prog.forms.frmEnvProp.get();
    // Passes the Delete button's current enabled state back into the properties dialog's stock
    // rule.
    env.applyStockRule(env.cmdDelete->isEnabled());
}

}  // namespace zorv
