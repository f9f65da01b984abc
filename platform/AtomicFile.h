#pragma once
// Writing a file so that it is either complete or not there at all.

#include <QByteArray>
#include <QString>
#include <optional>

namespace zorv {

// Makes bytes the whole content of the file at path. The bytes go to a temporary file in the
// same folder, which is flushed to the disk and then renamed over the target in one step; when
// anything fails (the folder cannot be written, the disk is full, the rename fails) the temporary
// file is removed and a file that stood at path is left as it was.
// Returns nullopt when the file was written, else the reason it was not, as one sentence.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace zorv
