/*
 * Checks the typed text of dialog fields against a fixed order of rejection steps and against the
 * dialog's tests across fields, and maps each step to its message. Evaluate runs one field's steps
 * and also returns the value rounded to a 32-bit float. RunFieldRules stores those floats by entry
 * index, so each test across fields, run as soon as its last entry passes, reads values that have
 * already been checked. CheckField and RunFieldRules share Evaluate, so a field gets the same step
 * either way.
 */
#include "core/model/FieldRules.h"

#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/model/NumberText.h"

namespace zorv {

namespace {

// single is filled only once the text has converted without overflow; after an earlier rejection,
// or for a Name entry, it stays 0.
struct FieldOutcome {
    std::optional<RuleStep> rejection;
    float single = 0.0f;  // the value held as a 32-bit float (for the tests across fields)
};

// The steps after the magnitude test, applied to the held value (float or double).
template <typename T>
std::optional<RuleStep> CheckValue(T v, FieldKind kind)
{
    // The bounds as constants of the value's own precision (the nearest float or double).
    constexpr T upper = std::is_same_v<T, float> ? T(3e38f) : T(3e38);
    constexpr T lower = std::is_same_v<T, float> ? T(3e-38f) : T(3e-38);
    // Zero is let through here so that it reaches the kind's own test, where a Positive field gets
    // Zero rather than Magnitude. An infinity exceeds upper, so a double that became infinite when
    // rounded to float is rejected here under Single precision.
    if (v != 0 && (std::fabs(v) < lower || std::fabs(v) > upper))
        return RuleStep::Magnitude;
    switch (kind) {
    case FieldKind::Positive:
        // -0.0 compares equal to 0, so a typed "-0" gives Zero, not Negative.
        if (v == 0)
            return RuleStep::Zero;
        if (v < 0)
            return RuleStep::Negative;
        break;
    case FieldKind::Temperature:
        // Under Single the bound is -273.15f, so any typed value that rounds to that float is
        // rejected as well.
        if (v <= T(-273.15))  // the nearest float or double, as the other bounds
            return RuleStep::AbsoluteZero;
        break;
    case FieldKind::LogKow:
        if (v < -3 || v > 12)
            return RuleStep::LogKowRange;
        break;
    case FieldKind::NonNegativeFraction:
        // Negative is tested first, so -0.5 gives Negative here while a plain Fraction field gives
        // FractionRange for it; after the fallthrough only v > 1 can still reject.
        if (v < 0)
            return RuleStep::Negative;
        [[fallthrough]];
    case FieldKind::Fraction:
        if (v < 0 || v > 1)
            return RuleStep::FractionRange;
        break;
    case FieldKind::Name:
    case FieldKind::AnySign:
        break;
    }
    return std::nullopt;
}

FieldOutcome Evaluate(std::string_view text, FieldKind kind, FieldPrecision precision)
{
    // An empty text fails every kind, a Name passes anything else, and only then is the text read
    // as a number.
    if (text.empty())
        return {RuleStep::Empty};
    if (kind == FieldKind::Name)
        return {};
    if (!IsNumericText(text))
        return {RuleStep::NotNumeric};
    const TypedNumber number = ReadTypedNumber(text);
    if (number.overflow)
        return {RuleStep::ConversionOverflow};
    // The float is taken before the precision is chosen because RunFieldRules stores it for the
    // tests across fields under either precision.
    const float single = RoundToFloat(number.value);
    if (precision == FieldPrecision::Double)
        return {CheckValue(number.value, kind), single};
    return {CheckValue(single, kind), single};
}

// Dispatches a test across fields to its public check, and the two-entry tests ignore third. The
// throw cannot be reached from RunFieldRules, its only caller, which rejects any other step before
// its loop starts.
std::optional<RuleStep> CheckCrossRule(RuleStep step, float first, float second, float third)
{
    switch (step) {
    case RuleStep::AirWaterSum:
        return CheckAirWaterSum(first, second);
    case RuleStep::OrganicCarbonOrder:
        return CheckOrganicCarbonOrder(first, second);
    case RuleStep::PoreSpaceSum:
        return CheckPoreSpaceSum(first, second, third);
    default:
        throw std::invalid_argument("not a test across fields");
    }
}

}  // namespace

std::optional<RuleStep> CheckField(std::string_view text, FieldKind kind, FieldPrecision precision)
{
    return Evaluate(text, kind, precision).rejection;
}

RuleMessage MessageFor(RuleStep step, const MessageTable& t)
{
    // Some steps share a prompt: ConversionOverflow and Magnitude both show the exponent prompt,
    // and AirWaterSum and PoreSpaceSum both show the sum prompt. A value outside the enumerators
    // leaves the switch and throws.
    switch (step) {
    case RuleStep::Empty:
        return {t.MsgTitleIncomplete, t.MsgIncomplete};
    case RuleStep::NotNumeric:
        return {t.MsgTitleNonNumeric, t.MsgNonNumeric};
    case RuleStep::ConversionOverflow:
    case RuleStep::Magnitude:
        return {t.MsgTitleBounds, t.MsgExponent};
    case RuleStep::Zero:
        return {t.MsgTitleZero, t.MsgZero};
    case RuleStep::Negative:
        return {t.MsgTitleNegative, t.MsgNegative};
    case RuleStep::LogKowRange:
        return {t.MsgTitleBounds, t.MsgLogKow};
    case RuleStep::FractionRange:
        return {t.MsgTitleBounds, t.MsgFraction};
    case RuleStep::AirWaterSum:
        return {t.MsgTitleBounds, t.MsgSumOne};
    case RuleStep::OrganicCarbonOrder:
        return {t.MsgTitleBounds, t.MsgOCinOM};
    case RuleStep::AbsoluteZero:
        return {t.MsgTitleBounds, t.MsgAbsoluteZero};
    case RuleStep::PoreSpaceSum:
        return {t.MsgTitleBounds, t.MsgSumOne};
    }
    throw std::invalid_argument("unknown rule step");
}

bool EmptiesBox(RuleStep step) { return step != RuleStep::Empty; }

std::optional<RuleStep> CheckAirWaterSum(float air, float water)
{
    // Starting from 0.0f and adding in float rounds the sum to a float, so 0.5f + 0.5f gives
    // exactly 1.0f and fails.
    float sum = 0.0f;
    sum = sum + air;
    sum = sum + water;
    if (sum < 1.0f)
        return std::nullopt;
    return RuleStep::AirWaterSum;
}

std::optional<RuleStep> CheckOrganicCarbonOrder(float drySoil, float organicMatter)
{
    // Equal values fail: 0.02 and 0.02 return OrganicCarbonOrder.
    if (drySoil < organicMatter)
        return std::nullopt;
    return RuleStep::OrganicCarbonOrder;
}

std::optional<RuleStep> CheckPoreSpaceSum(float air, float water, float roots)
{
    float sum = 0.0f;
    sum = sum + air;
    sum = sum + water;
    sum = sum + roots;
    if (sum < 1.0f)
        return std::nullopt;
    return RuleStep::PoreSpaceSum;
}

std::optional<FieldRejection> RunFieldRules(std::span<const FieldEntry> entries,
                                            std::span<const CrossFieldRule> crossRules,
                                            FieldPrecision precision)
{
    // Every rule is validated before any entry is read, so a misplaced rule throws even when an
    // entry would have been rejected first.
    for (const CrossFieldRule& rule : crossRules) {
        if (rule.step != RuleStep::AirWaterSum && rule.step != RuleStep::OrganicCarbonOrder
            && rule.step != RuleStep::PoreSpaceSum)
            throw std::invalid_argument("not a test across fields");
        if ((rule.step == RuleStep::PoreSpaceSum) != rule.thirdEntry.has_value())
            throw std::invalid_argument("test across fields with the wrong number of entries");
        const std::size_t last = rule.thirdEntry.value_or(rule.secondEntry);
        // Together these demand first < second < third < entries.size(), or first < second < size
        // for two-entry rules. The index bounds come before any entries[] read, so the
        // short-circuit keeps those reads in range. For example, {PoreSpaceSum, 0, 1, 1} throws
        // because third equals second.
        if (rule.firstEntry >= rule.secondEntry || rule.secondEntry > last || last >= entries.size()
            || (rule.thirdEntry && *rule.thirdEntry == rule.secondEntry)
            || entries[rule.firstEntry].kind == FieldKind::Name
            || entries[rule.secondEntry].kind == FieldKind::Name || entries[last].kind == FieldKind::Name)
            throw std::invalid_argument("test across fields on misplaced entries");
    }

    // held[i] is written only after entry i passes, so a rule that fires at i reads only checked
    // values at indices up to i.
    std::vector<float> held(entries.size(), 0.0f);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FieldOutcome outcome = Evaluate(entries[i].text, entries[i].kind, precision);
        if (outcome.rejection)
            return FieldRejection{i, std::nullopt, *outcome.rejection};
        held[i] = outcome.single;
        for (const CrossFieldRule& rule : crossRules) {
            // A rule fires when i is its last entry. PoreSpaceSum on entries 0, 1 and 2 runs right
            // after entry 2 passes, and it never runs if entry 0 or 1 was rejected.
            if (rule.thirdEntry.value_or(rule.secondEntry) != i)
                continue;
            const float third = rule.thirdEntry ? held[*rule.thirdEntry] : 0.0f;
            if (const auto step = CheckCrossRule(rule.step, held[rule.firstEntry], held[rule.secondEntry], third))
                return FieldRejection{rule.firstEntry, rule.secondEntry, *step, rule.thirdEntry};
        }
    }
    return std::nullopt;
}

}  // namespace zorv
