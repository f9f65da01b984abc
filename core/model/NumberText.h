#pragma once
// Reading typed numbers and writing numbers as plain text, independent of the C and Qt locales.
//
// Blanks: a space (0x20) or a horizontal tab (0x09). Nothing else (no line break, no
// non-breaking space) counts as a blank. The reader also passes over line feeds (0x0A).
//
// Decimal grammar shared by the reader and the numeric-text test:
//   [+|-] digits [ "." [digits] ] [ (E|e) [+|-] digits ]
//   [+|-] "." digits [ (E|e) [+|-] digits ]
// The mantissa needs at least one digit; an exponent is part of the number only when at least
// one digit follows the letter (and its optional sign). "." is the only decimal point; there is
// no digit grouping, no hexadecimal form and no "nan" or "inf".

#include <string>
#include <string_view>

namespace zorv {

struct TypedNumber {
    double value;   // the number read; 0 when the text has no leading number or overflows
    bool overflow;  // the number lies beyond the range of a 64-bit double
};

// Reads the number at the start of the text and stops at the first character that cannot
// continue it; blanks and line feeds anywhere in the text are passed over, as if they were not
// there: "12abc" reads 12, "1,5" reads 1, "0x10" reads 0, "1e+" reads 1, "abc" and "" read 0,
// "1 000" reads 1000, "- 5" reads -5, "\n1" reads 1, and "1e3 400" reads as "1e3400" (overflow). The scanned digits are converted with correct rounding to the
// nearest double. A number too small for a double reads as 0 (keeping its sign); one too large
// sets overflow.
TypedNumber ReadTypedNumber(std::string_view text);

// True when the whole text is one number of the grammar above with optional blanks before and
// after it. "", blanks alone, "1,5", "1.5m", "1e", "nan", "inf" and "0x10" are not numeric.
// A numeric text can still overflow the reader ("1e999").
bool IsNumericText(std::string_view text);

// General number-to-text conversion: the shortest text of at most 7 (float) or 15 (double)
// significant digits, correctly rounded, with "." as the point and no leading blank. Trailing
// zeros of the fraction and a bare point are dropped. The exponent form is used when the decimal
// exponent of the rounded value is below -4 or at least the digit count (7 or 15): mantissa,
// "E", the exponent's sign ("+" or "-") and at least two exponent digits.
//   0.1f -> "0.1", 1000 -> "1000", 1234567 -> "1234567", 12345678 -> "1.234568E+07",
//   0.0001 -> "0.0001", 0.00001 -> "1E-05", -2.5 -> "-2.5", -0 -> "0".
// Non-finite values give "inf", "-inf" or "nan".
std::string FloatToText(float v);
// The same with fifteen digits for a double, or sixteen or seventeen where fifteen would not
// read back as the same double: a stored value shown in a box always compares equal to itself.
std::string DoubleToText(double v);

// Rounds a double to the nearest 32-bit float (ties to even); beyond the float range it gives
// an infinity, and magnitudes of at most 2^-150 give zero.
float RoundToFloat(double v);

}  // namespace zorv
