#pragma once
// The ordered tests of the input dialogs' fields and the two tests across fields.
//
// Every field kind runs a fixed sequence of steps; the first step that rejects the text ends the
// field's check, and the first rejected field ends a dialog's check. The dialogs apply the
// rejection themselves: empty the box (see EmptiesBox), highlight it, show MessageFor(step),
// focus it.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/MessageTable.h"

namespace zorv {

// Temperature: a temperature in degrees Celsius, of either sign but above absolute zero.
enum class FieldKind { Name, Positive, AnySign, Temperature, LogKow, Fraction, NonNegativeFraction };

enum class RuleStep {
    Empty,               // the text is exactly "" (blanks are text)
    NotNumeric,          // IsNumericText rejects the text
    ConversionOverflow,  // the number lies beyond the range of a 64-bit double
    Magnitude,           // not zero and |v| below 3E-38 or above 3E+38 (infinity included)
    Zero,                // v == 0
    Negative,            // v < 0
    LogKowRange,         // v < -3 or v > 12
    FractionRange,       // v < 0 or v > 1
    AirWaterSum,         // air + water is not below 1
    OrganicCarbonOrder,  // dry-soil fraction is not below the organic-matter fraction
    AbsoluteZero,        // v <= -273.15 (a temperature at or below absolute zero)
    PoreSpaceSum,        // air + water + roots is not below 1: no room is left for the solids
};

// How the converted value is held for the tests. Single: rounded to the nearest 32-bit float and
// compared with 32-bit constants (chemical and environment values; a number beyond the float
// range becomes infinite, one of magnitude at most 2^-150 becomes zero). Double: the reader's
// 64-bit value compared with 64-bit constants (the dosage).
enum class FieldPrecision { Single, Double };

// The first step of the kind's sequence that rejects the text, or nullopt when it passes.
//   Name:                Empty
//   Positive:            Empty, NotNumeric, ConversionOverflow, Magnitude, Zero, Negative
//   AnySign:             Empty, NotNumeric, ConversionOverflow, Magnitude
//   Temperature:         Empty, NotNumeric, ConversionOverflow, Magnitude, AbsoluteZero
//   LogKow:              Empty, NotNumeric, ConversionOverflow, Magnitude, LogKowRange
//   Fraction:            Empty, NotNumeric, ConversionOverflow, Magnitude, FractionRange
//   NonNegativeFraction: Empty, NotNumeric, ConversionOverflow, Magnitude, Negative, FractionRange
// Every bound passes: 3E-38, 3E+38, -3, 12, 0 and 1; absolute zero itself, -273.15, does not
// (no temperature can reach it).
[[nodiscard]] std::optional<RuleStep> CheckField(std::string_view text, FieldKind kind,
                                                 FieldPrecision precision = FieldPrecision::Single);

// Title and prompt of the message that a step shows, taken from the table.
struct RuleMessage {
    const std::string& title;
    const std::string& prompt;
};
RuleMessage MessageFor(RuleStep step, const MessageTable& table);

// Every step but Empty empties the rejected box; the two steps across fields empty both boxes.
bool EmptiesBox(RuleStep step);

// The two tests across fields, on values already held as 32-bit floats.
// Air-water sum: the sum starts from the air value and adds the water value in 32-bit float
// arithmetic; it passes only when that sum is below 1 (a sum of exactly 1 fails).
[[nodiscard]] std::optional<RuleStep> CheckAirWaterSum(float air, float water);
// Organic-carbon order: passes only when the dry-soil fraction is below the organic-matter
// fraction (equal values fail).
[[nodiscard]] std::optional<RuleStep> CheckOrganicCarbonOrder(float drySoil, float organicMatter);
// Pore space: air, then water, then roots added in 32-bit float arithmetic; passes only when the
// sum is below 1.
[[nodiscard]] std::optional<RuleStep> CheckPoreSpaceSum(float air, float water, float roots);

// A whole dialog's sequence: the entries in checking order; the first rejection ends the check.
struct FieldEntry {
    std::string_view text;
    FieldKind kind;
};

// A test across two entries. It runs right after the later entry, secondEntry, has passed its own
// steps, on the values of both entries held as 32-bit floats (whatever the precision of the run).
// step is RuleStep::AirWaterSum (firstEntry: the air fraction, secondEntry: the water fraction)
// or RuleStep::OrganicCarbonOrder (firstEntry: the dry-soil fraction, secondEntry: the
// organic-matter fraction), or RuleStep::PoreSpaceSum over three entries (air, water, roots;
// it runs after thirdEntry). The entries must come in that order and be numeric kinds;
// otherwise RunFieldRules throws std::invalid_argument.
struct CrossFieldRule {
    RuleStep step;
    std::size_t firstEntry;
    std::size_t secondEntry;
    std::optional<std::size_t> thirdEntry = std::nullopt;  // PoreSpaceSum only
};

// The first rejection of a dialog's check. For a single field, entry is the rejected field and
// secondEntry is empty. For a test across fields, entry is the first box of the pair (the one that
// takes the focus) and secondEntry the other; both boxes are emptied and highlighted.
struct FieldRejection {
    std::size_t entry;
    std::optional<std::size_t> secondEntry;
    RuleStep step;
    std::optional<std::size_t> thirdEntry = std::nullopt;  // the third box of PoreSpaceSum
};

// Runs every entry's steps in order and each test across fields right after its second entry;
// returns the first rejection, or nullopt when everything passes.
[[nodiscard]] std::optional<FieldRejection> RunFieldRules(std::span<const FieldEntry> entries,
                                                          std::span<const CrossFieldRule> crossRules = {},
                                                          FieldPrecision precision = FieldPrecision::Single);

}  // namespace zorv
