#pragma once
// The chemical table "Chemicals": the name column ChemName and the eight values of a chemical in
// record order, with the boxes of the chemical dialogs and the value labels of the
// confirmation sheet that show them, and the captions of each dialog's value rows.

#include <array>
#include <string>
#include <string_view>

#include "core/RecordDialogs.h"
#include "core/model/RecordSchema.h"

namespace zorv {

// W, TC, S, P, logKOW, KOC, KPM, TH.
const RecordSchema& ChemicalSchema();
inline constexpr std::size_t ChemicalValueCount = 8;

using RowCaptions = std::array<RowCaption, ChemicalValueCount>;

extern const RowCaptions ChemPropCaptions;  // frmChemProp
extern const RowCaptions NewChemCaptions;   // frmNewChem
extern const RowCaptions ChemSheetCaptions;  // frmDatabaseOp

}  // namespace zorv
