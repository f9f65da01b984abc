#pragma once
// The environment table "Env": the name column EnvName and the seventeen values of an
// environment in record order, with the boxes of the environment dialogs and the value labels of
// the confirmation sheet that show them, the order and the tests across fields of the field
// check, the stock record's name, and the captions of each dialog's value rows.

#include <array>
#include <string_view>

#include "core/RecordDialogs.h"
#include "core/model/RecordSchema.h"

namespace zorv {

// A, Y, YD, VF_1, VF_2, LR, THICK, MDA, MDW, VolRoot, RootLipid, FOC, FOCM, DEN(2) ... DEN(5).
const RecordSchema& EnvironmentSchema();
inline constexpr std::size_t EnvironmentValueCount = 17;

// Positions of the values in record order.
namespace EnvColumn {
inline constexpr std::size_t Area = 0, Depth = 1, DiffPath = 2, VolFracAir = 3, VolFracWater = 4, LeachRate = 5,
                             BoundaryThick = 6, DiffAir = 7, DiffWater = 8, RootVol = 9, RootLipid = 10, FracOC = 11,
                             FracOCinOM = 12, DensWater = 13, DensOM = 14, DensMM = 15, DensRoots = 16;
}

// The stock record: while the name box holds exactly this name its Save and Delete are off, and
// its stored row is never changed or deleted by the program.
inline constexpr std::string_view DefaultEnvName = "Default - version 2.00";
inline constexpr std::string_view UserDefinedPrefix = "User defined - ";
inline constexpr std::string_view StockRefusedPrompt =
    "The stock environment \"Default - version 2.00\" cannot be changed or deleted.\r\n"
    "Save the values under another name instead.";
inline constexpr std::string_view StockRefusedTitle = "Stock Environment";

// The frames of the value rows: the left column and the two frames at the right.
enum class EnvFrame { Left, Densities, Carbon };

// One value row of a dialog: its caption and where it stands in its frame (twips).
struct EnvRowPlace {
    EnvFrame frame;
    int top;
    int captionWidth;
    int captionHeight = 255;
};

using EnvRowCaptions = std::array<RowCaption, EnvironmentValueCount>;
using EnvRowPlaces = std::array<EnvRowPlace, EnvironmentValueCount>;

extern const EnvRowCaptions EnvPropCaptions;   // frmEnvProp
extern const EnvRowCaptions NewEnvCaptions;    // frmNewEnv
extern const EnvRowCaptions EnvSheetCaptions;  // frmDbOpEnv

}  // namespace zorv
