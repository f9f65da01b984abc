#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace zorv {

QString FileErrorReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("access is denied");
    case EIO:
        return QStringLiteral("the disk reported an error");
    case EFBIG:
        return QStringLiteral("the file is too large");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    default:
        break;
    }
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

}  // namespace zorv
