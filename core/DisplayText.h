#pragma once
// Texts of the model (UTF-8) as the windows take them. How their line breaks are shown is
// platform/LineBreaks.h.

#include <QString>
#include <string_view>

namespace zorv {

// A UTF-8 text as it stands.
QString TextFromUtf8(std::string_view text);

}  // namespace zorv
