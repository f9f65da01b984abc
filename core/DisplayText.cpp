#include "core/DisplayText.h"

namespace zorv {

QString TextFromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zorv
