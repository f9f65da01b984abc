#pragma once
// How the printed report and the data file write a value as a number: one blank (a minus sign
// when the value is negative), the general number-to-text conversion of the 32-bit value ("." as
// the point, no digit grouping, whatever the locale), and one blank. 128.2 gives " 128.2 ", -5
// gives "-5 ", -0 gives " 0 ".

#include <string>

namespace zorv {

std::string NumberPrintForm(float value);

}  // namespace zorv
