#include "platform/SaveFolder.h"

#include <QDir>
#include <QFileInfo>

namespace zorv {

QString SaveFolder(const QString& programFolder)
{
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable())
        return programFolder;
    return QDir::homePath();
}

}  // namespace zorv
