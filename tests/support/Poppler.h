#pragma once
// The programs of poppler-utils (pdftotext, pdfinfo, pdftoppm) with which the print tests read
// the PDF files they print; tools/deps.sh installs them. Where one is missing, the cases that
// need it skip with kPopplerMissing, a reason CI does not allow.

#include <QStandardPaths>
#include <QString>

namespace zorv::test {

inline constexpr const char* kPopplerMissing = "poppler-utils is not installed (tools/deps.sh installs it)";

// The path of the program, or an empty text where it is not installed.
inline QString PopplerProgram(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

}  // namespace zorv::test
