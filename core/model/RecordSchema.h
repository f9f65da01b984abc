#pragma once
// The layout of one record table of the program's databases: the table, its name column and
// its numeric columns in record order, with the object names of the controls that show each
// value and the field kind that validates it. The chemical and the environment tables each
// have one; the record-table layer and the record dialogs work from it alone.
// No Qt here.

#include <cstddef>
#include <span>
#include <string_view>

#include "core/model/FieldRules.h"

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
    // The record's kind in the user's messages: "the chemical is no longer stored".
    std::string_view what;
    // The order in which the field check visits the value boxes, as indices into columns; empty:
    // column order. The check's entries are the name (entry 0), then the boxes in this order.
    std::span<const std::size_t> checkOrder = {};
    // Tests across fields of the check, on its entries (see checkOrder).
    std::span<const CrossFieldRule> crossRules = {};
    // The database in the user's messages: "The chemical database could not be changed"; empty:
    // the same word as what.
    std::string_view databaseWhat = {};
};

}  // namespace zorv
