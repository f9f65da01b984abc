#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace zorv {

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // Flushes the buffer, syncs the temporary file to the disk and renames it over the target;
    // on failure the temporary file is removed.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

}  // namespace zorv
