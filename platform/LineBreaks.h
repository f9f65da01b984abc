#pragma once
// Captions keep the line breaks they were written with: CR LF, LF CR, a lone CR or a lone LF.
// Labels show each of them as one line break.

#include <QString>

namespace zorv {

// The text with every kind of line break as one LF (CR LF and LF CR count as one break each).
QString OneLfPerLineBreak(const QString& text);

}  // namespace zorv
