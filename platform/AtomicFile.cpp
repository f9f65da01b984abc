#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zorv {

// Written on POSIX calls rather than QSaveFile: QSaveFile (Qt 6.4) loses the error of its
// buffered writes and renames an empty file over the target when the disk is full.
//
// Every step works relative to one descriptor of the target's folder, so the temporary, the
// checks of the target and the rename all concern the same folder even if a name on the path to
// it is changed during the save.

namespace {

constexpr char kTemporaryMark[] = ".zorv-save-";
constexpr int kRandomLength = 6;
constexpr char kRandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

WriteFailure failure(const char* step, int error)
{
    return {WriteFailure::Kind::Failed,
            QString::fromLatin1(step) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)) + u'.'};
}

bool isRandomLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// ".<name>.zorv-save-": what the temporaries of the target called name start with.
QByteArray temporaryPrefix(const QByteArray& name)
{
    return '.' + name + kTemporaryMark;
}

bool isTemporaryName(const char* entry, const QByteArray& prefix)
{
    const std::size_t length = std::strlen(entry);
    if (length != static_cast<std::size_t>(prefix.size()) + kRandomLength
        || std::memcmp(entry, prefix.constData(), static_cast<std::size_t>(prefix.size())) != 0)
        return false;
    for (const char* c = entry + prefix.size(); *c; ++c) {
        if (!isRandomLetter(*c))
            return false;
    }
    return true;
}

// Removes the temporary called name when it is a plain file of the user's that no save holds
// locked (the lock goes with the process that took it, however that process ended).
void removeIfStale(int dirFd, const char* name)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        // Still the file that was checked, not one put there under the same name since.
        && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino)
        ::unlinkat(dirFd, name, 0);
    ::close(fd);
}

// Removes what earlier saves of the target left in its folder. Anything that cannot be read or
// removed is left; it does not stop the save.
void removeStaleTemporaries(int dirFd, const QByteArray& prefix)
{
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (dir == nullptr) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryName(entry->d_name, prefix))
            stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : stale)
        removeIfStale(dirFd, name.c_str());
}

// Opens a new, empty, locked file beside the target, named so that it cannot clash with another.
int createTemporary(int dirFd, const QByteArray& prefix, QByteArray& tempName)
{
    QRandomGenerator& random = *QRandomGenerator::global();
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = prefix;
        for (int i = 0; i < kRandomLength; ++i)
            tempName += kRandomLetters[random.bounded(static_cast<int>(sizeof kRandomLetters) - 1)];
        const int fd = ::openat(dirFd, tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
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

// Whether what now stands at name in the folder may be replaced: nothing, a folder (the rename
// itself refuses that), or an entry of the user's that is the only name of its file.
std::optional<WriteFailure> refusal(int dirFd, const char* name)
{
    struct stat current {};
    if (::fstatat(dirFd, name, &current, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(current.st_mode))
        return std::nullopt;
    if (current.st_uid != ::geteuid())
        return WriteFailure{WriteFailure::Kind::OtherOwner, QStringLiteral("The file belongs to another user.")};
    if (S_ISREG(current.st_mode) && current.st_nlink > 1)
        return WriteFailure{WriteFailure::Kind::OtherLinks, QStringLiteral("The file has more than one hard link.")};
    return std::nullopt;
}

}  // namespace

std::optional<WriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so that the file it names gets the new content.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    const QByteArray prefix = temporaryPrefix(name);

    // A path descriptor needs no read permission on the folder, as creating a file in it does not.
    const int dirFd = ::open(QFile::encodeName(target.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return failure("Cannot create a file in the folder", errno);

    removeStaleTemporaries(dirFd, prefix);

    QByteArray tempName;
    const int fd = createTemporary(dirFd, prefix, tempName);
    if (fd < 0) {
        const WriteFailure reason = failure("Cannot create a file in the folder", errno);
        ::close(dirFd);
        return reason;
    }

    const auto abandon = [&](WriteFailure reason) {
        ::unlinkat(dirFd, tempName.constData(), 0);
        ::close(fd);
        ::close(dirFd);
        return reason;
    };

    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat existing {};
    if (::fstatat(dirFd, name.constData(), &existing, 0) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);

    if (!writeAll(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) || ::fsync(fd) != 0)
        return abandon(failure("Cannot write the file", errno));

    // Checked on what stands at the name right before it is replaced.
    if (std::optional<WriteFailure> refused = refusal(dirFd, name.constData()))
        return abandon(*std::move(refused));
    if (::renameat(dirFd, tempName.constData(), dirFd, name.constData()) != 0)
        return abandon(failure("Cannot replace the file", errno));

    // The lock goes with the descriptor; a failed close cannot undo data already synced.
    ::close(fd);

    // Make the new name itself durable; a folder that cannot be synced does not undo the save.
    const int syncFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (syncFd >= 0) {
        ::fsync(syncFd);
        ::close(syncFd);
    }
    ::close(dirFd);
    return std::nullopt;
}

}  // namespace zorv
