#pragma once
// Run-time files (pictures, help pages, databases) live in folders beside the program and are
// named as on a file system where letter case does not count ("\Images\check.ico" and
// "\Images\Check.ico" are one file). This finds them on a case-sensitive one.

#include <QString>

namespace zorv {

// base followed by relativePath, with '\' or '/' as separators. Each component is matched
// exactly first, then ignoring case. When nothing matches, the plain joined path is returned.
QString findRuntimeFile(const QString& base, const QString& relativePath);

}  // namespace zorv
