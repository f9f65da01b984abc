#pragma once
// Multi-line texts are stored with their exact line breaks (CR LF or LF CR). A label shows
// a line break only for LF, so the text is turned into LF-separated lines when shown.

#include <QString>
#include <string>
#include <string_view>

namespace zorv {

// Each CR LF and each LF CR becomes one LF; a lone CR or LF is kept as it is.
QString LabelText(const std::string& text);

// A UTF-8 text as it stands.
QString TextFromUtf8(std::string_view text);

}  // namespace zorv
