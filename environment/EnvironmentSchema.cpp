/*
 * Defines the layout of the environment table and the caption tables of its three windows.
 * kColumns gives each stored column in record order, the same order as EnvColumn, with its dialog
 * box, its sheet label and its field kind. kCheckOrder and kCrossRules tell the field check the
 * order in which to visit the boxes and which entries it compares. kSchema binds these together
 * and EnvironmentSchema hands it out. Each caption table is also in record order, so its entry i
 * captions column i.
 */
#include "environment/EnvironmentSchema.h"

namespace zorv {

namespace {
// Entry i must agree with EnvColumn. For example, index 3 is VF_1, EnvColumn::VolFracAir. VolRoot
// is the only column of kind NonNegativeFraction; the other fractions use Fraction.
constexpr std::array<RecordColumn, EnvironmentValueCount> kColumns{{
    {"A", "Text5", "Label3", FieldKind::Positive},
    {"Y", "Text6", "Label4", FieldKind::Positive},
    {"YD", "Text8", "Label8", FieldKind::Positive},
    {"VF_1", "Text10", "Label9", FieldKind::Fraction},
    {"VF_2", "Text11", "Label12", FieldKind::Fraction},
    {"LR", "Text1", "Label15", FieldKind::Positive},
    {"THICK", "Text3", "Label33", FieldKind::Positive},
    {"MDA", "Text4", "Label34", FieldKind::Positive},
    {"MDW", "Text13", "Label35", FieldKind::Positive},
    {"VolRoot", "txtRootVol", "lblRootVol", FieldKind::NonNegativeFraction},
    {"RootLipid", "txtRootLipid", "lblRootLipid", FieldKind::Fraction},
    {"FOC", "Text12", "Label14", FieldKind::Fraction},
    {"FOCM", "Text2", "Label17", FieldKind::Fraction},
    {"DEN(2)", "Text7", "Label26", FieldKind::Positive},
    {"DEN(3)", "Text9", "Label28", FieldKind::Positive},
    {"DEN(4)", "Text16", "Label29", FieldKind::Positive},
    {"DEN(5)", "txtRootDens", "lblRootDens", FieldKind::Positive},
}};

// The field check follows the screen: the left column, the densities, then the two carbon
// fractions.
constexpr std::array<std::size_t, EnvironmentValueCount> kCheckOrder{0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                                     9, 10, 13, 14, 15, 16, 11, 12};
// Entries of the check: 0 is the name, entry k + 1 the box kCheckOrder[k].
constexpr std::size_t kAirEntry = 4, kWaterEntry = 5, kRootVolEntry = 10, kDrySoilEntry = 16,
                      kOrganicMatterEntry = 17;
// Air and water must sum to less than one; with the roots too, for the solids to keep a volume.
const std::array<CrossFieldRule, 3> kCrossRules{{
    {RuleStep::AirWaterSum, kAirEntry, kWaterEntry},
    {RuleStep::PoreSpaceSum, kAirEntry, kWaterEntry, kRootVolEntry},
    {RuleStep::OrganicCarbonOrder, kDrySoilEntry, kOrganicMatterEntry},
}};

// Fields in RecordSchema order: nonNumberStoredMatches is true, so a NULL or non-numeric stored
// value counts as equal to any box. databaseWhat makes the messages say "environmental" rather
// than "environment". Check entry k + 1 is box kCheckOrder[k], so the air entry 4 maps to column 3
// (VF_1), water 5 to column 4 (VF_2), roots 10 to column 9 (VolRoot), dry soil 16 to column 11
// (FOC) and organic matter 17 to column 12 (FOCM).
const RecordSchema kSchema{"Env", "EnvName", kColumns, true, "environment", kCheckOrder, kCrossRules,
                           "environmental"};
}  // namespace

// Returns a namespace-scope object, so the reference stays valid for the whole run.
const RecordSchema& EnvironmentSchema()
{
    return kSchema;
}

// Captions of the properties dialog. Each row gives the label's object name and the caption text
// around its unit sign; area and the two diffusivities carry the square sign.
const EnvRowCaptions EnvPropCaptions{{
    {"Label13", "Area (m", UnitSign::Square, ")"},
    {"Label11", "Depth (m)", UnitSign::None, ""},
    {"Label10", "Diffusion Path Length (m)", UnitSign::None, ""},
    {"Label7", "Volume Fraction of Air ", UnitSign::None, ""},
    {"Label6", "Volume Fraction of Water", UnitSign::None, ""},
    {"Label2", "Leaching Rate (mm/day)", UnitSign::None, ""},
    {"Label15", "Air Boundary Layer Thickness (m)", UnitSign::None, ""},
    {"Label16", "Molecular Diffusivity in Air (m", UnitSign::Square, "/d)"},
    {"Label17", "Molecular Diffusivity in Water (m", UnitSign::Square, "/d)"},
    {"Label18", "Volume Fraction of Roots", UnitSign::None, ""},
    {"Label14", "Fraction of Lipid in Roots", UnitSign::None, ""},
    {"Label5", "In Dry Soil", UnitSign::None, ""},
    {"Label4", "In Organic Matter", UnitSign::None, ""},
    {"Label9", "Water", UnitSign::None, ""},
    {"Label12", "Organic Matter", UnitSign::None, ""},
    {"Label21", "Mineral Matter", UnitSign::None, ""},
    {"Label24", "Roots", UnitSign::None, ""},
}};

// Captions of the new-environment dialog. Its label names differ from the properties dialog's
// (Label3 for root volume, Label18 for roots), so each dialog must name its labels from its own
// table.
const EnvRowCaptions NewEnvCaptions{{
    {"Label13", "Area (m ", UnitSign::Square, ")"},
    {"Label11", "Depth (m)", UnitSign::None, ""},
    {"Label10", "Diffusion Path Length (m)", UnitSign::None, ""},
    {"Label7", "Volume Fraction of Air ", UnitSign::None, ""},
    {"Label6", "Volume Fraction of Water", UnitSign::None, ""},
    {"Label2", "Leaching Rate (mm/day)", UnitSign::None, ""},
    {"Label15", "Air Boundary Layer Thickness (m)", UnitSign::None, ""},
    {"Label16", "Molecular Diffusitivity in Air (m", UnitSign::Square, "/d)"},
    {"Label17", "Molecular Diffusitivity in Water (m", UnitSign::Square, "/d)"},
    {"Label3", "Volume Fraction of Roots", UnitSign::None, ""},
    {"Label14", "Fraction of Lipid in Roots", UnitSign::None, ""},
    {"Label5", "In Dry Soil", UnitSign::None, ""},
    {"Label4", "In Organic Matter", UnitSign::None, ""},
    {"Label9", "Water", UnitSign::None, ""},
    {"Label12", "Organic Matter", UnitSign::None, ""},
    {"Label21", "Mineral Matter", UnitSign::None, ""},
    {"Label18", "Roots", UnitSign::None, ""},
}};

// Captions of the confirmation sheet, used both when the sheet is built and when its unit captions
// are redrawn. Four rows carry a sign: area and the two diffusivities a square, the root volume a
// cube.
const EnvRowCaptions EnvSheetCaptions{{
    {"Label13", "Area (m ", UnitSign::Square, ")"},
    {"Label11", "Soil Depth (m)", UnitSign::None, ""},
    {"Label10", "Diffusion Path Length (m)", UnitSign::None, ""},
    {"Label7", "Volume Fraction of Air ", UnitSign::None, ""},
    {"Label6", "Volume Fraction of Water", UnitSign::None, ""},
    {"Label2", "Leaching Rate (mm/day)", UnitSign::None, ""},
    {"Label30", "Air Boundary Layer Thickness", UnitSign::None, ""},
    {"Label31", "Molecular Diffusivity in Air (m", UnitSign::Square, "/day)"},
    {"Label32", "Molecular Diffusivity in Water (m", UnitSign::Square, "/day)"},
    {"Label36", "Volume of Roots (m", UnitSign::Cube, ")"},
    {"Label37", "Fraction of Lipid in Roots", UnitSign::None, ""},
    {"Label5", "In Dry Soil", UnitSign::None, ""},
    {"Label16", "In Organic Matter", UnitSign::None, ""},
    {"Label19", "Water", UnitSign::None, ""},
    {"Label20", "Organic Matter", UnitSign::None, ""},
    {"Label21", "Mineral Matter", UnitSign::None, ""},
    {"Label38", "Roots", UnitSign::None, ""},
}};

}  // namespace zorv
