#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorv {

// Written on POSIX calls rather than QSaveFile: QSaveFile (Qt 6.4) loses the error of its
// buffered writes and renames an empty file over the target when the disk is full.

namespace {

QString failure(const char* step, int error)
{
    return QString::fromLatin1(step) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)) + u'.';
}

// Opens a new, empty file beside the target, named so that it cannot clash with another.
int createTemporary(const QString& folder, const QString& name, QByteArray& tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = folder + QStringLiteral("/.") + name + u'.'
                                  + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        tempPath = QFile::encodeName(candidate);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so that the file it names gets the new content.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
    const QString folder = target.absolutePath();
    const QByteArray finalPath = QFile::encodeName(target.absoluteFilePath());

    QByteArray tempPath;
    const int fd = createTemporary(folder, target.fileName(), tempPath);
    if (fd < 0)
        return failure("Cannot create a file in the folder", errno);

    const auto abandon = [&](const char* step) {
        const int error = errno;
        ::unlink(tempPath.constData());
        return failure(step, error);
    };

    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat existing {};
    if (::stat(finalPath.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);

    if (!writeAll(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) || ::fsync(fd) != 0) {
        const QString reason = abandon("Cannot write the file");
        ::close(fd);
        return reason;
    }
    if (::close(fd) != 0)
        return abandon("Cannot write the file");
    if (::rename(tempPath.constData(), finalPath.constData()) != 0)
        return abandon("Cannot replace the file");

    // Make the new name itself durable; a folder that cannot be synced does not undo the save.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

}  // namespace zorv
