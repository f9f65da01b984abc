#include "chemical/ChemicalSchema.h"


namespace zorv {

namespace {
constexpr std::array<RecordColumn, ChemicalValueCount> kColumns{{
    {"W", "Text1", "Label12", FieldKind::Positive},
    {"TC", "Text2", "Label13", FieldKind::Temperature},
    {"S", "Text3", "Label18", FieldKind::Positive},
    {"P", "Text4", "Label17", FieldKind::Positive},
    {"logKOW", "txtLogKow", "lblLogKow", FieldKind::LogKow},
    {"KOC", "Text5", "Label16", FieldKind::Positive},
    {"KPM", "Text18", "Label15", FieldKind::Positive},
    {"TH", "Text6", "Label14", FieldKind::Positive},
}};

const RecordSchema kSchema{"Chemicals", "ChemName", kColumns, false, "chemical"};
}  // namespace

const RecordSchema& ChemicalSchema()
{
    return kSchema;
}

const RowCaptions ChemPropCaptions{{
    {"Label6", "Molar Mass (g/mol)", UnitSign::None, ""},
    {"Label7", "Data Temperature (", UnitSign::Deg, "C)"},
    {"Label8", "Water Solubility (g/m ", UnitSign::Cube, ")"},
    {"Label9", "Vapour Pressure (Pa)", UnitSign::None, ""},
    {"Label4", "Log Kow", UnitSign::None, ""},
    {"Label10", "Organic Carbon Partition Coefficient Koc", UnitSign::None, ""},
    {"Label26", "Mineral Matter-Water Partition Coefficient Kmw (L/kg)", UnitSign::None, ""},
    {"Label3", "Degradation Half-Life (h)", UnitSign::None, ""},
}};

const RowCaptions NewChemCaptions{{
    {"Label6", "Molar Mass (g/mol)", UnitSign::None, ""},
    {"Label7", "Data Temperature (", UnitSign::Deg, "C)"},
    {"Label8", "Water Solubility (g/m", UnitSign::Cube, ")"},
    {"Label9", "Vapour Pressure (Pa)", UnitSign::None, ""},
    {"Label4", "Log Kow", UnitSign::None, ""},
    {"Label10", "Organic Carbon Partition Coefficient, Koc (L/kg)", UnitSign::None, ""},
    {"Label26", "Mineral-Water Partition Coefficient, Kmw (L/kg)", UnitSign::None, ""},
    {"Label3", "Degradation Half-Life (h)", UnitSign::None, ""},
}};

const RowCaptions ChemSheetCaptions{{
    {"Label11", "Molar Mass (g/mol)", UnitSign::None, ""},
    {"Label7", "Data Temperature (", UnitSign::Deg, "C)"},
    {"Label8", "Water Solubility (g/m ", UnitSign::Cube, ")"},
    {"Label9", "Vapour Pressure (Pa)", UnitSign::None, ""},
    {"Label19", "Log Kow", UnitSign::None, ""},
    {"Label10", "Organic Carbon Partition Coefficient", UnitSign::None, ""},
    {"Label26", "Mineral-Water Partition Coefficient (L/kg)", UnitSign::None, ""},
    {"Label6", "Degradation Half-Life (h)", UnitSign::None, ""},
}};

}  // namespace zorv
