#pragma once
// The layout of one record table of the program's databases: the table, its name column and
// its numeric columns in record order, with the object names of the controls that show each
// value and the field kind that validates it. The chemical and the environment tables each
// have one; the record-table layer and the record dialogs work from it alone.
// No Qt here.

#include <span>
#include <string_view>

#include "core/FieldRules.h"

namespace zorv {

struct RecordColumn {
    std::string_view column;      // stored column, found by name
    std::string_view box;         // value box of the properties and new-record dialogs
    std::string_view sheetLabel;  // value label of the confirmation sheet
    FieldKind kind;               // how the value box is validated
};

struct RecordSchema {
    std::string_view table;       // the record source
    std::string_view nameColumn;  // the first column; read by position, written by this name
    std::span<const RecordColumn> columns;
    // How the comparison treats a stored value that is not a number (NULL, or text written by
    // other means): true counts it as equal to any box, false as a difference.
    bool nonNumberStoredMatches = false;
    // The record's kind in the user's messages: "chemical" gives "The chemical database ...".
    std::string_view what;
};

}  // namespace zorv
