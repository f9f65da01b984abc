#include "core/DisplayText.h"

namespace zorv {

QString LabelText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool pair = i + 1 < text.size() &&
                          ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        if (pair) {
            shown += '\n';
            ++i;
        } else {
            shown += c;
        }
    }
    return QString::fromStdString(shown);
}

QString TextFromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zorv
