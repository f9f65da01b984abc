/*
 * Turns a 32-bit float into display text by picking a band from its value and then rounding to
 * that band's digits in integer arithmetic. Each path first reduces |x| to a seven-digit integer
 * mantissa and a decimal exponent. It then divides that integer by a power of ten, with halves
 * rounded up, so no float rounding enters the shown digits. Fixed splits the scaled integer into
 * whole and fraction parts, and Scientific keeps three mantissa digits.
 */
#include "core/model/FormatNum.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zorv {

namespace {

// |x| as mantissa * 10^(exponent - 6), with mantissa an integer of exactly 7 digits
// (1000000..9999999), correctly rounded from the float's exact value.
struct SevenDigits {
    std::uint64_t mantissa;
    int exponent;
};

SevenDigits ReduceToSevenDigits(float x)
{
    char buffer[32];
    // The float widens to double exactly, and six digits after the point give seven significant
    // digits. For example, 2.675f, held as 2.67499995..., writes 2.675000e+00, giving mantissa
    // 2675000 and exponent 0.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(x)),
                                      std::chars_format::scientific, 6);
    // "d.dddddde[+-]dd"
    SevenDigits d{0, 0};
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    // from_chars does not accept a leading '+', so it is stepped over; a '-' stays for from_chars
    // to read.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, d.exponent);
    return d;
}

std::uint64_t Pow10(int n)
{
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Divides by 10^n, rounding halves away from zero (the value is a magnitude).
std::uint64_t DivideRounded(std::uint64_t value, int n)
{
    if (n <= 0)
        return value * Pow10(-n);
    if (n > 18)
        return 0;  // value < 10^7, so far below half of 10^n
    const std::uint64_t p = Pow10(n);
    return (value + p / 2) / p;
}

std::string Fixed(float x, int decimals)
{
    const SevenDigits d = ReduceToSevenDigits(x);
    // |x| * 10^decimals = mantissa * 10^(exponent - 6 + decimals)
    const std::uint64_t scaled = DivideRounded(d.mantissa, 6 - d.exponent - decimals);
    const std::uint64_t unit = Pow10(decimals);
    std::string text;
    if (x < 0 && scaled != 0)
        text += '-';
    text += std::to_string(scaled / unit);
    if (decimals > 0) {
        const std::string fraction = std::to_string(scaled % unit);
        text += '.';
        // The remainder is padded with leading zeros up to the decimals: 0.05f with 4 decimals
        // gives scaled 500 and unit 10000, so the text is "0" "." "0" "500".
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

std::string Scientific(float x)
{
    const SevenDigits d = ReduceToSevenDigits(x);
    std::uint64_t mantissa = DivideRounded(d.mantissa, 4);  // three digits: 100..1000
    int exponent = d.exponent;
    // A mantissa such as 9995000 rounds to 1000; it becomes 100 and the exponent rises by one, so
    // the text reads 1.00 at the next power of ten.
    if (mantissa == 1000) {
        mantissa = 100;
        ++exponent;
    }
    std::string text;
    if (x < 0)
        text += '-';
    text += static_cast<char>('0' + mantissa / 100);
    text += '.';
    text += static_cast<char>('0' + mantissa / 10 % 10);
    text += static_cast<char>('0' + mantissa % 10);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2)
        text += '0';
    text += digits;
    return text;
}

}  // namespace

std::string FormatNum(float x)
{
    if (!std::isfinite(x))
        return {};
    if (x < -100000.0f)
        return Scientific(x);
    if (x <= -100.0f)
        return Fixed(x, 0);
    if (x < 0.0f)
        return Fixed(x, 2);
    // -0.0f compares equal to 0.0f and fails x < 0.0f, so it passes the negative bands and shows
    // "0".
    if (x == 0.0f)
        return "0";
    if (x < 0.01f)
        return Scientific(x);
    if (x < 0.1f)
        return Fixed(x, 4);
    if (x < 1.0f)
        return Fixed(x, 3);
    if (x < 10.0f)
        return Fixed(x, 2);
    if (x < 100.0f)
        return Fixed(x, 1);
    if (x < 100000.0f)
        return Fixed(x, 0);
    return Scientific(x);
}

}  // namespace zorv
