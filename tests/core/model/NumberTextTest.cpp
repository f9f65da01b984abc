/*
 * Checks the number-text routines. ReadTypedNumber reads the leading decimal number of a text as a
 * double with an overflow flag, and IsNumericText accepts a text only if it is one whole decimal
 * number. FloatToText and DoubleToText write stored values back as text, and RoundToFloat narrows
 * a double to float. Fixed tables pin down edge cases. Seeded random runs compare ReadTypedNumber
 * with strtod_l in the C locale, and check that text written for a typed value reads back to
 * identical bits.
 */
#include "core/model/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

namespace zorv {
namespace {

// Copies the eight bytes of a double into an integer through memcpy, which avoids aliasing
// problems. Comparing these patterns tells -0.0 from 0.0, which == treats as equal.
std::uint64_t Bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// A text to read, the value it must yield, and whether overflow must be flagged; value is 0 in
// every case that expects overflow.
struct ReadCase {
    std::string text;
    double value;
    bool overflow;
};

// Texts with no leading decimal number, such as "nan", "inf" or "0x10", give 0 without overflow.
// Reading stops at the first character that cannot continue the number, so "1,5" gives 1 and a
// dangling "1e+" gives 1. Results beyond the double range flag overflow and hold 0. Results below
// the smallest subnormal quietly become 0, as does a zero mantissa with any exponent.
TEST(ReadTypedNumberTest, ReadsTheLeadingNumberOfHostileTexts)
{
    const std::vector<ReadCase> cases = {
        {"", 0, false},
        {" ", 0, false},
        {"abc", 0, false},
        {"nan", 0, false},
        {"inf", 0, false},
        {"-inf", 0, false},
        {"infinity", 0, false},
        {"1,5", 1, false},
        {"1,000", 1, false},
        {"0x10", 0, false},
        {"1.5m", 1.5, false},
        {"12abc", 12, false},
        {"+5", 5, false},
        {".5", 0.5, false},
        {"-.5", -0.5, false},
        {"5.", 5, false},
        {"5.e3", 5000, false},
        {".", 0, false},
        {"+", 0, false},
        {"-", 0, false},
        {"+.e5", 0, false},
        {"1e", 1, false},
        {"1e+", 1, false},
        {"1e-", 1, false},
        {"1E+05", 1e5, false},
        {"1e-3", 1e-3, false},
        {"2.5E3x", 2500, false},
        {"1e5e3", 1e5, false},
        {"1.2.3", 1.2, false},
        {" 2.5 ", 2.5, false},
        {"\t1", 1, false},
        {" \t -7.25", -7.25, false},
        {"0.1", 0.1, false},
        {"3E-39", 3e-39, false},
        {"3.1E+38", 3.1e38, false},
        {"1E-46", 1e-46, false},
        {"000000000000000000001", 1, false},
        {"1.7976931348623157e308", DBL_MAX, false},
        {"4.9e-324", std::numeric_limits<double>::denorm_min(), false},
        {"1e-400", 0, false},
        {"2e-324", 0, false},
        {"0e999999999999999999", 0, false},
        {"0.000e-99999", 0, false},
        {"1e999", 0, true},
        {"-1e999", 0, true},
        {"1.8e308", 0, true},
        {"1e99999999999999999999", 0, true},
        {"0.0001e312", 1e308, false},
        {"1000e-326", 1e-323, false},
    };
    // "0.0001e312" shows the exponent is combined with the digits' own scale: 1e-4 times 1e312 is
    // 1e308, in range, though 1e312 alone is not. EXPECT_EQ here cannot tell the sign of a zero.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        const TypedNumber n = ReadTypedNumber(c.text);
        EXPECT_EQ(n.overflow, c.overflow);
        EXPECT_EQ(n.value, c.value);
    }
}

// Blanks, tabs and line feeds are passed over wherever they stand, so digits on either side of
// them are one number; any other character still ends it. The numeric-text test is not changed
// by this: it still rejects every one of these texts but those with blanks around the number.
TEST(ReadTypedNumberTest, PassesOverBlanksTabsAndLineFeedsAnywhere)
{
    // Since blanks, tabs and line feeds are dropped before the number is assembled, "1 e-400"
    // underflows to 0 just as "1e-400" does. Hundreds of blanks and line feeds around and between
    // digits still give 75.
    const std::vector<ReadCase> cases = {
        {"1 000", 1000, false},
        {"1 2", 12, false},
        {"\n1", 1, false},
        {"1\n", 1, false},
        {"- 5", -5, false},
        {"+ \t\n 5", 5, false},
        {"2 . 5", 2.5, false},
        {"1 e 3", 1000, false},
        {"1e -3", 1e-3, false},
        {"1\t2\n3 4", 1234, false},
        {" \n\t ", 0, false},
        {"\n", 0, false},
        {"1e3 400", 0, true},  // reads as 1e3400
        {"- 1e 999", 0, true},
        {"1 e-400", 0, false},
        {"- 0", -0.0, false},
        {"1 ,5", 1, false},     // a comma still ends the number
        {"1\r2", 1, false},     // a carriage return is not passed over
        {"1\xC2\xA0" "2", 1, false},  // nor a non-breaking space
        {"1 2abc 3", 12, false},
        {std::string(200, ' ') + "7" + std::string(200, '\n') + "5", 75, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        const TypedNumber n = ReadTypedNumber(c.text);
        EXPECT_EQ(n.overflow, c.overflow);
        // Comparing bit patterns makes the "- 0" case require negative zero, not merely a value
        // equal to 0.
        EXPECT_EQ(Bits(n.value), Bits(c.value));
    }
    EXPECT_TRUE(std::signbit(ReadTypedNumber("- 0").value));
    for (const char* text : {"1 000", "1 2", "\n1", "- 5", "1e3 400", "2 . 5"})
        EXPECT_FALSE(IsNumericText(text)) << text;
}

// The minus sign carries to a zero result whether it is typed as -0 or reached by underflow from
// -1e-400.
TEST(ReadTypedNumberTest, KeepsTheSignOfZero)
{
    EXPECT_TRUE(std::signbit(ReadTypedNumber("-0").value));
    EXPECT_TRUE(std::signbit(ReadTypedNumber("-1e-400").value));
    EXPECT_FALSE(std::signbit(ReadTypedNumber("0").value));
    EXPECT_FALSE(std::signbit(ReadTypedNumber("1e-400").value));
}

// A 1 followed by 299 zeros is 1e299. With 309 zeros it passes DBL_MAX, about 1.8e308, and must
// overflow. A fraction of 298 threes must round to the same double as 1.0 / 3.0.
TEST(ReadTypedNumberTest, ReadsTextsOfThreeHundredCharacters)
{
    const std::string big = "1" + std::string(299, '0');
    EXPECT_EQ(ReadTypedNumber(big).value, 1e299);
    EXPECT_FALSE(ReadTypedNumber(big).overflow);
    EXPECT_TRUE(ReadTypedNumber("1" + std::string(309, '0')).overflow);
    EXPECT_EQ(ReadTypedNumber("0." + std::string(297, '0') + "1").value, 1e-298);
    EXPECT_EQ(ReadTypedNumber(std::string(300, ' ') + "4").value, 4);
    EXPECT_EQ(ReadTypedNumber("2.5" + std::string(297, 'x')).value, 2.5);
    EXPECT_EQ(ReadTypedNumber("0." + std::string(298, '3')).value, 1.0 / 3.0);
    EXPECT_EQ(ReadTypedNumber("1e" + std::string(297, '0') + "5").value, 1e5);
    // An exponent of minus 296 nines underflows to 0 and is not reported as overflow, so the flag
    // only marks results too large for a double.
    EXPECT_EQ(ReadTypedNumber("1e-" + std::string(296, '9')).value, 0.0);
    EXPECT_FALSE(ReadTypedNumber("1e-" + std::string(296, '9')).overflow);
    // 300 zeros after the point then a 1 give 1e-301, and e301 brings it back to exactly 1.
    EXPECT_EQ(ReadTypedNumber("0." + std::string(300, '0') + "1e301").value, 1.0);
}

// Texts of the decimal grammar with blanks before and junk after, read against the C library's
// correctly rounded conversion in the "C" locale.
TEST(ReadTypedNumberTest, AgreesWithCorrectlyRoundedConversionOnRandomTexts)
{
    // A locale built with newlocale and passed to strtod_l fixes '.' as the decimal point
    // regardless of the process locale, giving a reference result.
    locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(c, nullptr);
    // The fixed seed makes every run generate the same 20000 texts, so a failure can be
    // reproduced.
    std::mt19937_64 random(20240611);
    const char* blanks[] = {"", " ", "\t", "  \t"};
    const char* tails[] = {"", ",5", "m", " x7", "%", ".", "e", "E+"};
    for (int i = 0; i < 20000; ++i) {
        std::string number;
        switch (random() % 3) {
        case 0: number += '-'; break;
        case 1: number += '+'; break;
        default: break;
        }
        // Up to 24 digits on each side of the point. When both counts are zero, a 7 is appended so
        // the number has a digit; a point alone may stand in front of it, giving ".7".
        const int intDigits = static_cast<int>(random() % 25);
        const int fracDigits = static_cast<int>(random() % 25);
        for (int d = 0; d < intDigits; ++d)
            number += static_cast<char>('0' + random() % 10);
        if (fracDigits > 0 || random() % 2) {
            number += '.';
            for (int d = 0; d < fracDigits; ++d)
                number += static_cast<char>('0' + random() % 10);
        }
        if (intDigits == 0 && fracDigits == 0)
            number += '7';
        if (random() % 2) {
            number += random() % 2 ? 'e' : 'E';
            if (random() % 2)
                number += random() % 2 ? '-' : '+';
            // Exponents up to 699 in either direction reach both overflow past DBL_MAX and
            // underflow below the smallest subnormal.
            number += std::to_string(random() % 700);
        }
        // Only the number goes to strtod_l; the blanks and tail are added for ReadTypedNumber,
        // which must skip the blanks and stop at the tail. Each tail leaves the value unchanged: a
        // comma or letter ends the number, a second point or a bare "e" or "E+" cannot extend it,
        // and " x7" loses its blank and then stops at x.
        const std::string text = blanks[random() % 4] + number + tails[random() % 8];
        SCOPED_TRACE("text \"" + text + "\"");

        const double expected = strtod_l(number.c_str(), nullptr, c);
        const TypedNumber n = ReadTypedNumber(text);
        // Where the reference overflows to infinity, ReadTypedNumber must flag overflow instead.
        // Everywhere else the bits must match exactly, including the sign of zeros from underflow.
        if (std::isinf(expected)) {
            EXPECT_TRUE(n.overflow);
        } else {
            EXPECT_FALSE(n.overflow);
            EXPECT_EQ(Bits(n.value), Bits(expected));
        }
    }
    freelocale(c);
}

struct NumericCase {
    std::string text;
    bool numeric;
};

// Blanks and tabs may surround the number, but a line feed, carriage return or inner blank may
// not. An exponent needs at least one digit but its size is unchecked, so 1e999 and 1e-400 count
// as numeric.
TEST(IsNumericTextTest, AcceptsOnlyOneWholeDecimalNumber)
{
    const std::vector<NumericCase> cases = {
        {"1", true},
        {"+5", true},
        {"-5", true},
        {"-0", true},
        {".5", true},
        {"-.5", true},
        {"5.", true},
        {" 2.5 ", true},
        {"\t1", true},
        {"1\t", true},
        {"1e5", true},
        {"1E+05", true},
        {"2.5e-3", true},
        {"1e999", true},
        {"1e-400", true},
        {"3E-39", true},
        {"3.1E+38", true},
        {"1E-46", true},
        {"", false},
        {" ", false},
        {"\t", false},
        {"nan", false},
        {"NaN", false},
        {"inf", false},
        {"-inf", false},
        {"1,5", false},
        {"1,000", false},
        {"1.5m", false},
        {"0x10", false},
        {"1e", false},
        {"1e+", false},
        {"e5", false},
        {".", false},
        {"+", false},
        {"-", false},
        {"- 5", false},
        {"1 2", false},
        {"1.2.3", false},
        {"++5", false},
        {"5-", false},
        {"\n1", false},
        {"1\r\n", false},
        {"1d5", false},
        {"&H10", false},
    };
    for (const NumericCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(IsNumericText(c.text), c.numeric);
    }
}

// Length alone is no reason to reject: 150 blanks before a 150-digit number pass, while 299 digits
// followed by x fail.
TEST(IsNumericTextTest, JudgesLongTexts)
{
    EXPECT_TRUE(IsNumericText(std::string(150, ' ') + "1" + std::string(149, '0')));
    EXPECT_TRUE(IsNumericText("0." + std::string(298, '9')));
    EXPECT_FALSE(IsNumericText(std::string(299, '1') + "x"));
}

struct FloatTextCase {
    float value;
    std::string text;
};

// At most seven significant digits are written, with trailing zeros and a bare point dropped. E
// notation with a signed exponent of at least two digits is used below 1E-04 or when the exponent
// reaches 7, so 12345678 becomes 1.234568E+07 while 9999999 stays plain. Both zeros give "0".
TEST(FloatToTextTest, WritesAtMostSevenSignificantDigits)
{
    const std::vector<FloatTextCase> cases = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f, "1"},
        {1.1f, "1.1"},
        {-2.5f, "-2.5"},
        {1e3f, "1000"},
        {123.456f, "123.456"},
        {2.675f, "2.675"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {-1e7f, "-1E+07"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        {0.00001f, "1E-05"},
        {1e-10f, "1E-10"},
        {1e30f, "1E+30"},
        {FLT_MAX, "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {1.0f / 3.0f, "0.3333333"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const FloatTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToText(c.value), c.text);
    }
}

struct DoubleTextCase {
    double value;
    std::string text;
};

// Fifteen significant digits, or sixteen or seventeen where fifteen would not read back as the
// same double (values typed with more digits, or not typed at all).
TEST(DoubleToTextTest, WritesFifteenDigitsOrTheFewMoreThatReadBackExactly)
{
    // Plain notation holds while the exponent is below the digit count used. So 1e15 written with
    // 15 digits is 1E+15, yet 1234567890123456, written with 16, stays plain. Below 1E-04, E
    // notation is used.
    const std::vector<DoubleTextCase> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-2.5, "-2.5"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1234567890123456"},
        {0.12345678901234567, "0.12345678901234566"},
        {0.123456789012345, "0.123456789012345"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {1e100, "1E+100"},
        {1e-100, "1E-100"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
    };
    for (const DoubleTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DoubleToText(c.value), c.text);
    }
}

// Counts digits of the mantissa only, stopping at 'E', and trims leading and trailing zeros.
// "0.001230E+05" gives 123, hence 3, and "1000" gives 1. A text with no nonzero digit counts as 0.
int SignificantDigits(const std::string& text)
{
    std::string digits;
    for (char ch : text) {
        if (ch == 'E')
            break;
        if (ch >= '0' && ch <= '9')
            digits += ch;
    }
    const auto first = digits.find_first_not_of('0');
    const auto last = digits.find_last_not_of('0');
    return first == std::string::npos ? 0 : static_cast<int>(last - first + 1);
}

// A stored value written back into a box must read back as exactly the same double.
TEST(DoubleToTextTest, ReadsBackTheSameDoubleForTypedTextsOfUpToSeventeenDigits)
{
    // Each text is d.ddd...E followed by an exponent, with a nonzero leading digit and 1 to 17
    // significant digits. Exponents from -322 to 307 keep every value below DBL_MAX, so overflow
    // is asserted never to occur.
    std::mt19937_64 random(7);
    int checked = 0;
    for (int i = 0; i < 50000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string text = random() % 2 ? "-" : "";
        text += static_cast<char>('1' + random() % 9);
        text += '.';
        for (int d = 1; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        const int exponent = static_cast<int>(random() % 630) - 322;
        text += "E" + std::to_string(exponent);

        const TypedNumber typed = ReadTypedNumber(text);
        ASSERT_FALSE(typed.overflow) << text;
        const std::string shown = DoubleToText(typed.value);
        SCOPED_TRACE(text + " shown as " + shown);
        // Texts of 15 digits or fewer may be shown with at most 15 digits, longer ones with up to
        // 17.
        EXPECT_LE(SignificantDigits(shown), digits <= 15 ? 15 : 17);
        EXPECT_TRUE(IsNumericText(shown));
        // The shown text must pass IsNumericText and read back to identical bits, sign included.
        EXPECT_EQ(Bits(ReadTypedNumber(shown).value), Bits(typed.value));
        ++checked;
    }
    EXPECT_EQ(checked, 50000);
}

// The same for a value held as a float: six typed digits survive the seven-digit text.
TEST(FloatToTextTest, ReadsBackTheSameFloatForTypedTextsOfSixDigits)
{
    // Exponents from -37 to 37 keep typed values within the float's normal range, between FLT_MIN
    // and FLT_MAX.
    std::mt19937_64 random(11);
    for (int i = 0; i < 50000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 6);
        std::string text = random() % 2 ? "-" : "";
        text += static_cast<char>('1' + random() % 9);
        text += '.';
        for (int d = 1; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        text += "E" + std::to_string(static_cast<int>(random() % 75) - 37);

        // The text is read as a double and rounded once to float, as a stored float value is
        // produced.
        const float typed = RoundToFloat(ReadTypedNumber(text).value);
        const std::string shown = FloatToText(typed);
        SCOPED_TRACE(text + " shown as " + shown);
        EXPECT_LE(SignificantDigits(shown), 7);
        EXPECT_EQ(RoundToFloat(ReadTypedNumber(shown).value), typed);
    }
}

// Rounds to the nearest float and sends values beyond the float range to infinity of the same
// sign. 2^-150 is exactly half of the smallest subnormal 2^-149, so anything slightly above it
// rounds up to denorm_min.
TEST(RoundToFloatTest, RoundsToNearestAndSaturatesToInfinity)
{
    EXPECT_EQ(RoundToFloat(0.1), 0.1f);
    EXPECT_EQ(RoundToFloat(1e39), std::numeric_limits<float>::infinity());
    EXPECT_EQ(RoundToFloat(-1e39), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(RoundToFloat(1e-46), 0.0f);  // below half the smallest subnormal
    EXPECT_EQ(RoundToFloat(std::ldexp(1.0, -150)), 0.0f);  // exactly half: ties to even zero
    EXPECT_EQ(RoundToFloat(std::ldexp(1.0, -150) * 1.0000001), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(RoundToFloat(3e-39), 3e-39f);
}

}  // namespace
}  // namespace zorv
