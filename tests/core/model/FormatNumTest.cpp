/*
 * Checks FormatNum's float-to-text bands against tables of inputs and the exact strings expected.
 * Each table goes through ExpectAll, so one list per test covers ordinary values, rounding that
 * carries into the next band, floats one step either side of each band edge, half-way rounding,
 * negative values that round to zero, and non-finite input.
 */
#include "core/model/FormatNum.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zorv {
namespace {

// One input and the exact string FormatNum must return for it.
struct FormatCase {
    float value;
    std::string text;
};

// Below and Above step to the adjacent float toward minus or plus infinity, so a case can sit one
// representable value either side of a band edge; Below(100.0f) is the largest float under 100.
float Below(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }
float Above(float x) { return std::nextafter(x, std::numeric_limits<float>::infinity()); }

// EXPECT_EQ does not stop the test, so every case runs even after a failure, and the trace names
// the expected text so a failing entry in a long list can be found.
void ExpectAll(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE("expected " + c.text);
        EXPECT_EQ(FormatNum(c.value), c.text);
    }
}

// Positive values keep three significant digits up to 100 (0.0100, 0.100, 1.00, 12.3), then show
// whole numbers up to 99999. From 100000 up, or below 0.01, they switch to E notation with three
// digits. Negatives above -100 take two decimals, so -0.5 shows -0.50 where 0.5 shows 0.500.
TEST(FormatNumTest, ShowsEachBandAsDocumented)
{
    ExpectAll({
        {-123456.0f, "-1.23E+05"},
        {-100000.0f, "-100000"},
        {-150.4f, "-150"},
        {-2.5f, "-2.50"},
        {0.0f, "0"},
        {0.00123f, "1.23E-03"},
        {0.01f, "0.0100"},
        {0.0123f, "0.0123"},
        {0.1f, "0.100"},
        {0.5f, "0.500"},
        {1.0f, "1.00"},
        {2.5f, "2.50"},
        {12.34f, "12.3"},
        {100.0f, "100"},
        {99999.0f, "99999"},
        {100000.0f, "1.00E+05"},
        {1234567.0f, "1.23E+06"},
        {240000.0f, "2.40E+05"},
        {0.005f, "5.00E-03"},
    });
}

// The number of decimals comes from the band of the unrounded value. So 9.996 stays in the 1-to-10
// band and shows as 10.00, not 10.0. The E form renormalises instead, so 0.009996 gives 1.00E-02
// and 9.996e5 gives 1.00E+06.
TEST(FormatNumTest, KeepsTheBandsDecimalsWhenRoundingReachesTheNextBand)
{
    ExpectAll({
        {9.996f, "10.00"},
        {99.96f, "100.0"},
        {0.099996f, "0.1000"},
        {99999.6f, "100000"},
        {-99.996f, "-100.00"},
        {0.9996f, "1.000"},
        {99.99999f, "100.0"},
        {0.0099f, "9.90E-03"},
        {0.009996f, "1.00E-02"},
        {9.996e5f, "1.00E+06"},
        {-9.996e5f, "-1.00E+06"},
        {9.999e9f, "1.00E+10"},
    });
}

// Bounds decided between neighbouring 32-bit floats.
TEST(FormatNumTest, DecidesBandsAtThirtyTwoBitPrecision)
{
    // Negative denorm_min falls in the two-decimal band and, rounding to zero, loses its minus,
    // while positive denorm_min goes to E notation.
    ExpectAll({
        {Below(-100000.0f), "-1.00E+05"},
        {-100001.0f, "-1.00E+05"},
        {Above(-100000.0f), "-100000"},  // -99999.99
        {-99999.0f, "-99999"},
        {-100.0f, "-100"},
        {Below(-100.0f), "-100"},
        {Above(-100.0f), "-100.00"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::denorm_min(), "1.40E-45"},
        {-std::numeric_limits<float>::denorm_min(), "0.00"},
        {Below(0.01f), "1.00E-02"},
        {0.01f, "0.0100"},
        {Below(0.1f), "0.1000"},
        {0.1f, "0.100"},
        {Below(1.0f), "1.000"},
        {1.0f, "1.00"},
        {Below(10.0f), "10.00"},
        {10.0f, "10.0"},
        {Below(100.0f), "100.0"},
        {100.0f, "100"},
        {Below(100000.0f), "100000"},
        {100000.0f, "1.00E+05"},
        {3.4e38f, "3.40E+38"},
        {FLT_MAX, "3.40E+38"},
        {-FLT_MAX, "-3.40E+38"},
        {1.4e-45f, "1.40E-45"},
        {FLT_MIN, "1.18E-38"},
        {1e-10f, "1.00E-10"},
    });
}

// A value is first reduced to 7 significant digits; halves of the shown digits round away from zero.
TEST(FormatNumTest, RoundsHalvesAwayFromZeroOnTheSevenDigitValue)
{
    // 2.675f is stored slightly below 2.675, but its seven-digit form 2.675000 is an exact half.
    // It therefore rounds up to 2.68, where rounding the stored float directly would give 2.67.
    ExpectAll({
        {150.5f, "151"},
        {-150.5f, "-151"},
        {2.675f, "2.68"},    // the float lies just below 2.675
        {1.005f, "1.01"},    // also just below
        {-2.675f, "-2.68"},
        {0.1235f, "0.124"},  // just below
        {0.01235f, "0.0124"},
        {12.25f, "12.3"},    // exactly half
        {12.35f, "12.4"},    // just above
        {1.235e-3f, "1.24E-03"},
        {-1.225e6f, "-1.23E+06"},
        {1.2345e5f, "1.23E+05"},
        {1.2349999f, "1.24"},  // 1.23499989...: its seven digits 1.235000 round up
    });
}

// A negative value whose shown digits are all zero prints as 0.00 with no minus. A value such as
// -0.005, which rounds away from zero to -0.01, keeps its sign.
TEST(FormatNumTest, DropsTheMinusOfANegativeValueShownAsZero)
{
    ExpectAll({
        {-0.001f, "0.00"},
        {-0.005f, "-0.01"},
        {-0.0049f, "0.00"},
        {-1e-30f, "0.00"},
        {-0.5f, "-0.50"},
    });
}

// NaN and both infinities give an empty string rather than any band's text.
TEST(FormatNumTest, GivesNoTextForValuesThatFitNoBand)
{
    EXPECT_EQ(FormatNum(std::numeric_limits<float>::quiet_NaN()), "");
    EXPECT_EQ(FormatNum(std::numeric_limits<float>::infinity()), "");
    EXPECT_EQ(FormatNum(-std::numeric_limits<float>::infinity()), "");
}

}  // namespace
}  // namespace zorv
