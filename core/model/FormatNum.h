#pragma once
// The display format of computed and stored numbers.

#include <string>

namespace zorv {

// Chooses by the value's band either scientific notation or a fixed number of decimals:
//   x < -100000            scientific         0 < x < 0.01         scientific
//   -100000 <= x <= -100   no decimals        0.01 <= x < 0.1      4 decimals
//   -100 < x < 0           2 decimals         0.1 <= x < 1         3 decimals
//   x = 0                  "0"                1 <= x < 10          2 decimals
//                                             10 <= x < 100        1 decimal
//                                             100 <= x < 100000    no decimals
//                                             x >= 100000          scientific
// The band bounds are 32-bit floats compared with the 32-bit value, so a value stored from 0.01
// falls in the 4-decimal band. The band is chosen before rounding (9.996 shows "10.00").
//
// Rounding: the value is first reduced to its 7 significant decimal digits (as the general
// number-to-text conversion writes it), then rounded to the shown digits with halves away from
// zero: 2.675f shows "2.68", 150.5 shows "151". Scientific text has one mantissa digit, the
// point, two decimals, "E", the exponent's sign and at least two exponent digits ("1.23E+05",
// "1.40E-45"); a mantissa rounding to 10 moves to the next exponent. A negative value whose
// shown digits are all zero drops its minus sign (-0.001 shows "0.00"). "." is always the
// decimal point. NaN and the infinities fit no band and give the empty text.
std::string FormatNum(float x);

}  // namespace zorv
