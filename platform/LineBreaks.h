#pragma once
// Texts keep the line breaks they were written with: CR LF, LF CR, and in names or file paths
// perhaps a lone CR or a lone LF. Qt shows a break only for LF, and not the same way everywhere:
// a label shows LF CR as one break and a lone CR as none, a message box shows LF CR as two. So
// the stored text stays as it is, and is converted only where it is shown, by one of two rules.

#include <QString>

namespace zorv {

// For labels (captions, names, the lines of a picture's labels): every kind of line break as
// one LF; CR LF and LF CR count as one break each, so do a lone CR and a lone LF.
QString OneLfPerLineBreak(const QString& text);

// For the prompt of a message box: each CR LF and each LF CR becomes one LF; all else stays,
// a lone CR or LF too (a prompt can quote a file path or a system's error text as it is).
QString MessageBoxLineBreaks(const QString& text);

}  // namespace zorv
