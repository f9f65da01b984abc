#include "core/model/NumberPrintForm.h"

#include <cmath>

#include "core/model/NumberText.h"

namespace zorv {

std::string NumberPrintForm(float value)
{
    // The sign takes the place of the leading blank, so the digits are those of the magnitude.
    const bool negative = value < 0;
    return (negative ? "-" : " ") + FloatToText(negative ? -value : value) + " ";
}

}  // namespace zorv
