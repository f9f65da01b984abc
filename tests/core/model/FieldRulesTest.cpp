/*
 * Checks the field rules that vet text typed into dialog boxes. CheckField turns one text, a
 * FieldKind and a FieldPrecision into the first RuleStep it fails, or nullopt when the text is
 * accepted. CheckAirWaterSum and CheckOrganicCarbonOrder compare two values that have already been
 * accepted. RunFieldRules checks a list of entries in order and runs each test across fields once
 * both of its entries have passed, then returns the first rejection. MessageFor and EmptiesBox map
 * each step to its entry in a filled MessageTable and to whether the box is cleared.
 */
#include "core/model/FieldRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/MessageTable.h"

namespace zorv {
namespace {

using Step = RuleStep;
// Stands for an accepted text, so expectations read as a step or as Pass.
constexpr std::optional<RuleStep> Pass = std::nullopt;

// Comparing names rather than enum values makes a failing EXPECT_EQ print readable words; an empty
// optional prints as "pass".
std::string StepName(std::optional<RuleStep> step)
{
    if (!step)
        return "pass";
    switch (*step) {
    case Step::Empty: return "Empty";
    case Step::NotNumeric: return "NotNumeric";
    case Step::ConversionOverflow: return "ConversionOverflow";
    case Step::Magnitude: return "Magnitude";
    case Step::Zero: return "Zero";
    case Step::Negative: return "Negative";
    case Step::LogKowRange: return "LogKowRange";
    case Step::FractionRange: return "FractionRange";
    case Step::AirWaterSum: return "AirWaterSum";
    case Step::OrganicCarbonOrder: return "OrganicCarbonOrder";
    case Step::AbsoluteZero: return "AbsoluteZero";
    case Step::PoreSpaceSum: return "PoreSpaceSum";
    }
    // Reached only for a value outside the listed enumerators, which keeps the function returning
    // on every path.
    return "?";
}

struct FieldCase {
    std::string text;
    std::optional<RuleStep> expected;
};

// Runs every case even after a failure, because EXPECT_EQ does not stop the loop; the trace quotes
// the text so each failure names its input.
void ExpectField(FieldKind kind, FieldPrecision precision, const std::vector<FieldCase>& cases)
{
    for (const FieldCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(StepName(CheckField(c.text, kind, precision)), StepName(c.expected));
    }
}

// Fits in a double but far exceeds the float bound, so it reaches Magnitude rather than
// ConversionOverflow.
const std::string kHugeText = "1" + std::string(299, '0');              // 1E+299
// Not zero as a double, but rounds to the float zero, so the result depends on the precision.
const std::string kTinyText = "0." + std::string(297, '0') + "1";      // 1E-298
// Starts with 150 digits, so a parse that took only a numeric prefix would accept it; the whole
// text must be a number.
const std::string kLongJunk = std::string(150, '7') + std::string(150, 'x');

TEST(CheckFieldTest, PositiveValuesHeldAsFloats)
{
    // The cases fix the step order for Positive: Empty, NotNumeric, ConversionOverflow, Magnitude,
    // Zero, Negative. The bounds are judged on the value after rounding to float. 1E-46 becomes
    // zero and so fails Zero. 1E-45 becomes the smallest nonzero float, which is below 3E-38 and
    // so fails Magnitude. Blank or tab text is NotNumeric, but whitespace around a number is
    // allowed.
    ExpectField(FieldKind::Positive, FieldPrecision::Single, {
        {"", Step::Empty},
        {" ", Step::NotNumeric},
        {"\t", Step::NotNumeric},
        {"abc", Step::NotNumeric},
        {"nan", Step::NotNumeric},
        {"inf", Step::NotNumeric},
        {"1,5", Step::NotNumeric},
        {"0x10", Step::NotNumeric},
        {"1e", Step::NotNumeric},
        {"1e+", Step::NotNumeric},
        {"1e999x", Step::NotNumeric},
        {kLongJunk, Step::NotNumeric},
        {"1e999", Step::ConversionOverflow},
        {"-1e999", Step::ConversionOverflow},
        {"1E+39", Step::Magnitude},
        {"3.4E+38", Step::Magnitude},
        {"3.1E+38", Step::Magnitude},
        {"3.0000002E+38", Step::Magnitude},
        {"3.0000001E+38", Pass},  // held as the float 3E+38
        {"3E+38", Pass},
        {"3E-38", Pass},
        {"2.99999999E-38", Pass},  // held as the float 3E-38
        {"2.9E-38", Step::Magnitude},
        {"3E-39", Step::Magnitude},
        {"1E-40", Step::Magnitude},
        {"-1E-40", Step::Magnitude},  // magnitude comes before negative
        {"-1E+39", Step::Magnitude},
        {kHugeText, Step::Magnitude},
        {"1E-46", Step::Zero},  // rounds to the float zero
        {"1E-50", Step::Zero},
        {"1e-400", Step::Zero},
        {kTinyText, Step::Zero},
        {"0", Step::Zero},
        {"-0", Step::Zero},
        {"0.000", Step::Zero},
        {"-5", Step::Negative},
        {"-18", Step::Negative},
        {"+5", Pass},
        {".5", Pass},
        {"5.", Pass},
        {" 2.5 ", Pass},
        {"\t1", Pass},
        {"1E-45", Step::Magnitude},
    });
}

// The same bounds without rounding to float: 1E-46 and 1E-298 stay nonzero and fail Magnitude.
// 1e-400 underflows the double to zero and fails Zero.
TEST(CheckFieldTest, PositiveValuesHeldAsDoubles)
{
    ExpectField(FieldKind::Positive, FieldPrecision::Double, {
        {"", Step::Empty},
        {" ", Step::NotNumeric},
        {"abc", Step::NotNumeric},
        {"1e999", Step::ConversionOverflow},
        {"1.7976931348623157e308", Step::Magnitude},
        {"1E+39", Step::Magnitude},
        {"1E-39", Step::Magnitude},
        {"3.1E+38", Step::Magnitude},
        {"3.0000001E+38", Step::Magnitude},
        {"2.99999999E-38", Step::Magnitude},
        {"1E-46", Step::Magnitude},  // no rounding to a float here
        {kTinyText, Step::Magnitude},
        {"1e-400", Step::Zero},
        {"3E+38", Pass},
        {"3E-38", Pass},
        {"0", Step::Zero},
        {"-1", Step::Negative},
        {"2.5", Pass},
        {"1", Pass},
    });
}

// AnySign drops Zero and Negative, so at Single both signs of 1E-46 pass as a rounded zero, while
// magnitudes between zero and 3E-38 still fail.
TEST(CheckFieldTest, AnySignValues)
{
    ExpectField(FieldKind::AnySign, FieldPrecision::Single, {
        {"", Step::Empty},
        {"-", Step::NotNumeric},
        {"1e999", Step::ConversionOverflow},
        {"-3.1E+38", Step::Magnitude},
        {"-2.9E-38", Step::Magnitude},
        {"-3E+38", Pass},
        {"0", Pass},
        {"-40", Pass},
        {"-300", Pass},
        {"25", Pass},
        {"1E-46", Pass},
        {"-1E-46", Pass},
    });
    // At Double, 1E-46 keeps its nonzero value and fails Magnitude, while -300 passes at either
    // precision.
    ExpectField(FieldKind::AnySign, FieldPrecision::Double, {{"1E-46", Step::Magnitude}, {"-300", Pass}});
}

TEST(CheckFieldTest, LogKowValues)
{
    // The accepted range is -3 to 12 inclusive, compared after rounding: 12.0000001 becomes the
    // float 12, while 12.000001 stays above it. Magnitude is checked first, so 1E+39 never reaches
    // the range test.
    ExpectField(FieldKind::LogKow, FieldPrecision::Single, {
        {"", Step::Empty},
        {"x", Step::NotNumeric},
        {"1e999", Step::ConversionOverflow},
        {"1E+39", Step::Magnitude},  // magnitude comes before the range
        {"-1E-40", Step::Magnitude},
        {"-3", Pass},
        {"12", Pass},
        {"0", Pass},
        {"-2", Pass},
        {"1E-46", Pass},
        {"12.0000001", Pass},  // held as 12
        {"12.000001", Step::LogKowRange},
        {"-3.01", Step::LogKowRange},
        {"12.01", Step::LogKowRange},
        {"12.5", Step::LogKowRange},
        {"-3.5", Step::LogKowRange},
        {"3E+38", Step::LogKowRange},
    });
}

TEST(CheckFieldTest, FractionValues)
{
    // The range is 0 to 1 inclusive, so a negative value fails FractionRange here. 1.00000001
    // rounds to the float 1 and passes, and 1E-50 rounds to zero and passes.
    ExpectField(FieldKind::Fraction, FieldPrecision::Single, {
        {"", Step::Empty},
        {"0,5", Step::NotNumeric},
        {"1e999", Step::ConversionOverflow},
        {"1E-40", Step::Magnitude},
        {"-1E-40", Step::Magnitude},
        {"0", Pass},
        {"-0", Pass},
        {"1", Pass},
        {"0.5", Pass},
        {"1.00000001", Pass},  // held as 1
        {"1E-50", Pass},
        {"-1E-46", Pass},
        {"1.0000001", Step::FractionRange},
        {"1.5", Step::FractionRange},
        {"-0.1", Step::FractionRange},
        {"-5", Step::FractionRange},
    });
}

TEST(CheckFieldTest, NonNegativeFractionValues)
{
    // Unlike Fraction, a negative value stops at Negative before the range is tested; only values
    // above 1 reach FractionRange.
    ExpectField(FieldKind::NonNegativeFraction, FieldPrecision::Single, {
        {"", Step::Empty},
        {" ", Step::NotNumeric},
        {"1e999", Step::ConversionOverflow},
        {"-1E-40", Step::Magnitude},
        {"-0.1", Step::Negative},  // negative comes before the range
        {"-5", Step::Negative},
        {"1.5", Step::FractionRange},
        {"0", Pass},
        {"-0", Pass},
        {"1", Pass},
        {"-1E-46", Pass},
    });
}

TEST(CheckFieldTest, NamesAreOnlyTestedForEmptiness)
{
    // Only the empty text is rejected. A blank, a number out of range or a 300-character name all
    // pass.
    ExpectField(FieldKind::Name, FieldPrecision::Single, {
        {"", Step::Empty},
        {" ", Pass},
        {"Benzene", Pass},
        {"1e999", Pass},
        {"0", Pass},
        {std::string(300, 'n'), Pass},
    });
}

// A temperature is any value above absolute zero, compared at the value's own precision: the
// float nearest -273.15 is itself rejected, and so is every text that rounds to it.
TEST(CheckFieldTest, TemperaturesAboveAbsoluteZero)
{
    // -273.149999 and -273.150001 both round to the float nearest -273.15 and are rejected, while
    // -273.1499 rounds to a float above it. Magnitude still comes first for values that are huge
    // or tiny in size.
    ExpectField(FieldKind::Temperature, FieldPrecision::Single, {
        {"", Step::Empty},
        {"-", Step::NotNumeric},
        {"1e999", Step::ConversionOverflow},
        {"-1e999", Step::ConversionOverflow},
        {"-3.1E+38", Step::Magnitude},  // magnitude comes before absolute zero
        {"-1E+39", Step::Magnitude},
        {"-2.9E-38", Step::Magnitude},
        {"-3E+38", Step::AbsoluteZero},
        {"-300", Step::AbsoluteZero},
        {"-273.16", Step::AbsoluteZero},
        {"-273.15", Step::AbsoluteZero},
        {"-273.150001", Step::AbsoluteZero},  // held as the float nearest -273.15
        {"-273.149999", Step::AbsoluteZero},
        {"-273.1499", Pass},
        {"-273.14", Pass},
        {"-273", Pass},
        {"-40", Pass},
        {"0", Pass},
        {"-0", Pass},
        {"1E-46", Pass},
        {"25", Pass},
        {"3E+38", Pass},
    });
    // As doubles, -273.149999 stays above -273.15 and passes. 1E-46 stays nonzero and fails
    // Magnitude.
    ExpectField(FieldKind::Temperature, FieldPrecision::Double, {
        {"-273.15", Step::AbsoluteZero},
        {"-273.149999", Pass},
        {"-273.150001", Step::AbsoluteZero},
        {"1E-46", Step::Magnitude},
    });
}

// Over a set of hostile texts each kind reaches exactly the steps of its own sequence.
TEST(CheckFieldTest, EachKindReachesOnlyItsOwnSteps)
{
    // Comparing whole sets means each listed step must be reached by some text here, so a text
    // removed from this list can make a kind lose a step it still owns.
    const std::vector<std::string> texts = {
        "", " ", "nan", "inf", "1,5", "0x10", "1e999", "1e-400", "-0", "3E-39", "3.1E+38", "3E+38", "3E-38",
        "2.9E-38", "1E-46", kHugeText, kTinyText, kLongJunk, "+5", ".5", "5.", "1e", "1e+", " 2.5 ", "\t1",
        "-5", "0", "-0.1", "1.5", "12.5", "-3.5", "0.5", "-300"};
    struct KindSteps {
        FieldKind kind;
        std::set<RuleStep> steps;
    };
    // The sets list which steps each kind can produce. Name can produce only Empty. Only Positive
    // can produce Zero. The range steps belong to LogKow, Fraction and NonNegativeFraction.
    const std::vector<KindSteps> kinds = {
        {FieldKind::Name, {Step::Empty}},
        {FieldKind::Positive,
         {Step::Empty, Step::NotNumeric, Step::ConversionOverflow, Step::Magnitude, Step::Zero, Step::Negative}},
        {FieldKind::AnySign, {Step::Empty, Step::NotNumeric, Step::ConversionOverflow, Step::Magnitude}},
        {FieldKind::Temperature,
         {Step::Empty, Step::NotNumeric, Step::ConversionOverflow, Step::Magnitude, Step::AbsoluteZero}},
        {FieldKind::LogKow,
         {Step::Empty, Step::NotNumeric, Step::ConversionOverflow, Step::Magnitude, Step::LogKowRange}},
        {FieldKind::Fraction,
         {Step::Empty, Step::NotNumeric, Step::ConversionOverflow, Step::Magnitude, Step::FractionRange}},
        {FieldKind::NonNegativeFraction,
         {Step::Empty, Step::NotNumeric, Step::ConversionOverflow, Step::Magnitude, Step::Negative,
          Step::FractionRange}},
    };
    for (const KindSteps& k : kinds) {
        // Traces the kind by its enumerator number, since no name function exists for kinds.
        SCOPED_TRACE(static_cast<int>(k.kind));
        std::set<RuleStep> reached;
        for (const std::string& text : texts) {
            // Uses the default precision; every listed step is reachable at either precision,
            // because "0" and "1e-400" give Zero even as doubles.
            if (const auto step = CheckField(text, k.kind))
                reached.insert(*step);
        }
        EXPECT_EQ(reached, k.steps);
    }
}

TEST(MessageForTest, NamesTheEntriesOfTheTable)
{
    // The table is filled before use, so the pointer checks below compare against fields that hold
    // their final text.
    MessageTable t;
    FillMessageTable(t);
    struct MessageCase {
        RuleStep step;
        const std::string* title;
        const std::string* prompt;
        bool empties;
    };
    // ConversionOverflow and Magnitude share one title and prompt. Every listed step except Empty
    // clears its box.
    const std::vector<MessageCase> cases = {
        {Step::Empty, &t.MsgTitleIncomplete, &t.MsgIncomplete, false},
        {Step::NotNumeric, &t.MsgTitleNonNumeric, &t.MsgNonNumeric, true},
        {Step::ConversionOverflow, &t.MsgTitleBounds, &t.MsgExponent, true},
        {Step::Magnitude, &t.MsgTitleBounds, &t.MsgExponent, true},
        {Step::Zero, &t.MsgTitleZero, &t.MsgZero, true},
        {Step::Negative, &t.MsgTitleNegative, &t.MsgNegative, true},
        {Step::LogKowRange, &t.MsgTitleBounds, &t.MsgLogKow, true},
        {Step::FractionRange, &t.MsgTitleBounds, &t.MsgFraction, true},
        {Step::AirWaterSum, &t.MsgTitleBounds, &t.MsgSumOne, true},
        {Step::OrganicCarbonOrder, &t.MsgTitleBounds, &t.MsgOCinOM, true},
        {Step::AbsoluteZero, &t.MsgTitleBounds, &t.MsgAbsoluteZero, true},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(StepName(c.step));
        const RuleMessage m = MessageFor(c.step, t);
        // Comparing addresses checks that the message refers to the table's own strings rather
        // than copies with equal text.
        EXPECT_EQ(&m.title, c.title);
        EXPECT_EQ(&m.prompt, c.prompt);
        EXPECT_EQ(EmptiesBox(c.step), c.empties);
    }
}

// Returns the largest float below x; for x = 0.5 that is 0.5 - 2^-25.
float Below(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }

TEST(CrossFieldTest, AirAndWaterMustSumBelowOneInFloatArithmetic)
{
    struct SumCase {
        float air;
        float water;
        bool passes;
    };
    // The sum is formed in float, so rounding decides borderline cases. 0.5 - 1.4e-8 rounds to
    // 0.5, because the float spacing just below 0.5 is 2^-25, about 2.98e-8. 1 - 2^-25 lies
    // halfway between 1 - 2^-24 and 1 and rounds to even, which gives 1. A sum equal to 1 fails.
    const std::vector<SumCase> cases = {
        {0.3f, 0.3f, true},
        {0.0f, 0.0f, true},
        {0.6f, 0.4f, false},  // sums to 1
        {1.0f, 0.0f, false},
        {0.0f, 1.0f, false},
        {0.7f, 0.7f, false},
        {0.5f, 0.5f, false},
        {0.5f, static_cast<float>(0.5 - 1.4e-8), false},  // held as 0.5
        {0.5f, static_cast<float>(0.5 - 1e-7), true},
        {0.5f, Below(0.5f), false},         // 1 - 2^-25 rounds to the float 1
        {0.5f, Below(Below(0.5f)), true},   // 1 - 2^-24 is a float below 1
        {Below(1.0f), 0.0f, true},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.air) + " + " + std::to_string(c.water));
        const auto result = CheckAirWaterSum(c.air, c.water);
        // The check returns only AirWaterSum or nothing; the step is compared only when a
        // rejection is present.
        EXPECT_EQ(result == std::nullopt, c.passes);
        if (result) {
            EXPECT_EQ(*result, Step::AirWaterSum);
        }
    }
}

TEST(CrossFieldTest, DrySoilCarbonMustBeBelowOrganicMatterCarbon)
{
    struct OrderCase {
        float drySoil;
        float organicMatter;
        bool passes;
    };
    // The dry-soil fraction must be strictly below the organic-matter fraction, so equal values,
    // including two zeros, fail, while zero against 0.5 passes.
    const std::vector<OrderCase> cases = {
        {0.02f, 0.5f, true},
        {0.0f, 0.5f, true},
        {0.5f, 0.5f, false},
        {0.0f, 0.0f, false},
        {0.6f, 0.5f, false},
        {Below(0.5f), 0.5f, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.drySoil) + " vs " + std::to_string(c.organicMatter));
        const auto result = CheckOrganicCarbonOrder(c.drySoil, c.organicMatter);
        EXPECT_EQ(result == std::nullopt, c.passes);
        if (result) {
            EXPECT_EQ(*result, Step::OrganicCarbonOrder);
        }
    }
}

// The environment dialog's sequence: name, seventeen values, and the two tests across fields.
class EnvironmentSequenceTest : public ::testing::Test {
protected:
    // The enumerators are both the indices into texts and the entry numbers named by the rules
    // across fields and by expected rejections; Count sizes the arrays.
    enum Box { Name, Area, Depth, Path, Air, Water, Leaching, Thickness, DiffAir, DiffWater, RootVol,
               RootLipid, DenWater, DenOrganic, DenMineral, DenRoots, DrySoilCarbon, OrganicCarbon, Count };

    // Each default text passes its own kind and both tests across fields: 0.2 + 0.3 is below 1,
    // and 0.02 is below 0.56.
    std::array<std::string, Count> texts = {"Meadow", "10000", "0.1", "0.05", "0.2", "0.3", "1", "0.005", "0.43",
                                            "4.3E-05", "0.01", "0.02", "1000", "1000", "2500", "1000", "0.02",
                                            "0.56"};

    std::optional<FieldRejection> Run() const
    {
        // Must stay in the same order as Box, since entry i takes kinds[i].
        static constexpr FieldKind kinds[Count] = {
            FieldKind::Name, FieldKind::Positive, FieldKind::Positive, FieldKind::Positive, FieldKind::Fraction,
            FieldKind::Fraction, FieldKind::Positive, FieldKind::Positive, FieldKind::Positive,
            FieldKind::Positive, FieldKind::NonNegativeFraction, FieldKind::Fraction, FieldKind::Positive,
            FieldKind::Positive, FieldKind::Positive, FieldKind::Positive, FieldKind::Fraction,
            FieldKind::Fraction};
        std::vector<FieldEntry> entries;
        for (int i = 0; i < Count; ++i)
            entries.push_back({texts[i], kinds[i]});
        // The rules name their boxes by index, with the first index below the second.
        const CrossFieldRule rules[] = {{Step::AirWaterSum, Air, Water},
                                        {Step::OrganicCarbonOrder, DrySoilCarbon, OrganicCarbon}};
        return RunFieldRules(entries, rules);
    }
};

TEST_F(EnvironmentSequenceTest, ReportsTheFirstRejectionInCheckingOrder)
{
    struct SequenceCase {
        const char* what;
        std::vector<std::pair<Box, std::string>> edits;
        std::optional<FieldRejection> expected;
    };
    // Earlier boxes win, and a test across fields is reported before any later box but after both
    // of its own boxes pass their own steps. The expectations assume the default precision rounds
    // to float: area 1E-50 gives Zero rather than Magnitude, air 1E-50 passes as zero, and
    // 0.499999986 becomes 0.5 so that 0.5 + 0.5 fails the sum.
    const std::vector<SequenceCase> cases = {
        {"valid environment", {}, std::nullopt},
        {"name of a blank", {{Name, " "}}, std::nullopt},
        {"empty name before empty area", {{Name, ""}, {Area, ""}}, FieldRejection{Name, std::nullopt, Step::Empty}},
        {"area of zero", {{Area, "0"}}, FieldRejection{Area, std::nullopt, Step::Zero}},
        {"area of -5", {{Area, "-5"}}, FieldRejection{Area, std::nullopt, Step::Negative}},
        {"area of 1E-50", {{Area, "1E-50"}}, FieldRejection{Area, std::nullopt, Step::Zero}},
        {"area first, organic matter later", {{OrganicCarbon, ""}, {Area, "0"}},
         FieldRejection{Area, std::nullopt, Step::Zero}},
        {"air 0.6 with water 0.4", {{Air, "0.6"}, {Water, "0.4"}}, FieldRejection{Air, Water, Step::AirWaterSum}},
        {"sum before a later empty box", {{Air, "0.6"}, {Water, "0.4"}, {Leaching, ""}},
         FieldRejection{Air, Water, Step::AirWaterSum}},
        {"water held as 0.5", {{Air, "0.5"}, {Water, "0.499999986"}}, FieldRejection{Air, Water, Step::AirWaterSum}},
        {"water just below 0.5", {{Air, "0.5"}, {Water, "0.4999999"}}, std::nullopt},
        {"air 1E-50 counts as zero", {{Air, "1E-50"}, {Water, "0.99"}}, std::nullopt},
        {"water's own range first", {{Air, "0.6"}, {Water, "1.5"}},
         FieldRejection{Water, std::nullopt, Step::FractionRange}},
        {"non-numeric air before empty density", {{Air, "abc"}, {DenWater, ""}},
         FieldRejection{Air, std::nullopt, Step::NotNumeric}},
        {"negative root volume", {{RootVol, "-0.1"}}, FieldRejection{RootVol, std::nullopt, Step::Negative}},
        {"negative root lipid", {{RootLipid, "-0.1"}}, FieldRejection{RootLipid, std::nullopt, Step::FractionRange}},
        {"root volume of zero", {{RootVol, "0"}}, std::nullopt},
        {"root density before dry-soil carbon", {{DenRoots, "0"}, {DrySoilCarbon, "abc"}},
         FieldRejection{DenRoots, std::nullopt, Step::Zero}},
        {"equal carbon fractions", {{DrySoilCarbon, "0.5"}, {OrganicCarbon, "0.5"}},
         FieldRejection{DrySoilCarbon, OrganicCarbon, Step::OrganicCarbonOrder}},
        {"zero carbon fractions", {{DrySoilCarbon, "0"}, {OrganicCarbon, "0"}},
         FieldRejection{DrySoilCarbon, OrganicCarbon, Step::OrganicCarbonOrder}},
        {"dry soil above organic matter", {{DrySoilCarbon, "0.6"}, {OrganicCarbon, "0.5"}},
         FieldRejection{DrySoilCarbon, OrganicCarbon, Step::OrganicCarbonOrder}},
        {"zero dry-soil carbon", {{DrySoilCarbon, "0"}, {OrganicCarbon, "0.5"}}, std::nullopt},
        {"organic matter's own steps first", {{DrySoilCarbon, "0.6"}, {OrganicCarbon, ""}},
         FieldRejection{OrganicCarbon, std::nullopt, Step::Empty}},
        {"huge diffusivity", {{DiffWater, "1E+39"}}, FieldRejection{DiffWater, std::nullopt, Step::Magnitude}},
        {"overflowing thickness", {{Thickness, "1e999"}},
         FieldRejection{Thickness, std::nullopt, Step::ConversionOverflow}},
    };
    // Restoring texts before each case keeps one case's edits from leaking into the next.
    const auto original = texts;
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        texts = original;
        for (const auto& [box, text] : c.edits)
            texts[box] = text;
        const auto result = Run();
        // ASSERT stops the test when presence differs, so c.expected is never read when it is
        // empty.
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (!result)
            continue;
        EXPECT_EQ(result->entry, c.expected->entry);
        EXPECT_EQ(result->secondEntry, c.expected->secondEntry);
        EXPECT_EQ(StepName(result->step), StepName(c.expected->step));
    }
}

TEST(RunFieldRulesTest, ChemicalSequenceStopsAtTheFirstRejectedValue)
{
    // name, molar mass, data temperature, solubility, vapour pressure, log Kow, Koc, Kmw, half-life
    const FieldKind kinds[] = {FieldKind::Name,     FieldKind::Positive, FieldKind::Temperature,
                               FieldKind::Positive, FieldKind::Positive, FieldKind::LogKow,
                               FieldKind::Positive, FieldKind::Positive, FieldKind::Positive};
    struct ChemicalCase {
        std::array<const char*, 9> texts;
        std::optional<std::size_t> entry;
        RuleStep step;
    };
    // When no entry is expected, the step is a placeholder that is never compared. A case with two
    // bad boxes expects the earlier one. 1E-46 passes as a temperature, but at the default
    // precision it fails as a half-life with Zero.
    const std::vector<ChemicalCase> cases = {
        {{"Benzene", "78.11", "25", "1780", "12700", "2.13", "59", "1", "240"}, std::nullopt, Step::Empty},
        {{"Benzene", "", "25", "1780", "12700", "2.13", "59", "1", ""}, 1, Step::Empty},
        {{"Benzene", "78.11", "-300", "1780", "12700", "2.13", "59", "1", ""}, 2, Step::AbsoluteZero},
        {{"Benzene", "78.11", "-273.1", "1780", "12700", "2.13", "59", "1", "240"}, std::nullopt, Step::Empty},
        {{"Benzene", "78.11", "1E-46", "1780", "12700", "2.13", "59", "1", "1E-46"}, 8, Step::Zero},
        {{"Benzene", "78.11", "25", "1780", "12700", "12.5", "59", "1", "-1"}, 5, Step::LogKowRange},
        {{"Benzene", "-18", "25", "1780", "12700", "2.13", "59", "1", "240"}, 1, Step::Negative},
    };
    for (const ChemicalCase& c : cases) {
        // Traces the expected entry, or -1 when every box should pass.
        SCOPED_TRACE(c.entry ? static_cast<int>(*c.entry) : -1);
        std::vector<FieldEntry> entries;
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            entries.push_back({c.texts[i], kinds[i]});
        const auto result = RunFieldRules(entries);
        ASSERT_EQ(result.has_value(), c.entry.has_value());
        if (!result)
            continue;
        EXPECT_EQ(result->entry, *c.entry);
        EXPECT_FALSE(result->secondEntry.has_value());
        EXPECT_EQ(StepName(result->step), StepName(c.step));
    }
}

TEST(RunFieldRulesTest, DosageIsTestedAtDoublePrecision)
{
    // 1E-46 is nonzero as a double and fails Magnitude, but rounds to zero as a float and fails
    // Zero instead; the precision is passed explicitly, with no tests across fields.
    const FieldEntry dosage[] = {{"1E-46", FieldKind::Positive}};
    const auto asDouble = RunFieldRules(dosage, {}, FieldPrecision::Double);
    ASSERT_TRUE(asDouble.has_value());
    EXPECT_EQ(asDouble->step, Step::Magnitude);
    const auto asFloat = RunFieldRules(dosage, {}, FieldPrecision::Single);
    ASSERT_TRUE(asFloat.has_value());
    EXPECT_EQ(asFloat->step, Step::Zero);
}

TEST(RunFieldRulesTest, RefusesMisplacedTestsAcrossFields)
{
    const FieldEntry entries[] = {{"Meadow", FieldKind::Name}, {"0.2", FieldKind::Fraction}, {"0.3", FieldKind::Fraction}};
    // Each rule must name two different value entries in rising order, inside the list, and use a
    // step that compares two fields. Any other rule makes RunFieldRules throw
    // std::invalid_argument rather than return a rejection.
    const std::vector<CrossFieldRule> wrong = {
        {Step::AirWaterSum, 2, 1},         // second before first
        {Step::AirWaterSum, 1, 1},         // one box
        {Step::AirWaterSum, 1, 3},         // past the entries
        {Step::OrganicCarbonOrder, 0, 2},  // the name is not a value
        {Step::Zero, 1, 2},                // not a test across fields
    };
    for (const CrossFieldRule& rule : wrong) {
        // Packs the two indices into one number, so 21 means entries 2 and 1.
        SCOPED_TRACE(rule.firstEntry * 10 + rule.secondEntry);
        EXPECT_THROW(static_cast<void>(RunFieldRules(entries, std::span(&rule, 1))), std::invalid_argument);
    }
    // A well-formed rule over 0.2 and 0.3, whose sum stays below 1, so nothing is rejected.
    const CrossFieldRule right = {Step::AirWaterSum, 1, 2};
    EXPECT_EQ(RunFieldRules(entries, std::span(&right, 1)), std::nullopt);
}

}  // namespace
}  // namespace zorv
