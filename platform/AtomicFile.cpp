#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "platform/SystemError.h"

namespace zorv {

// Written on POSIX calls rather than QSaveFile: QSaveFile (Qt 6.4) loses the error of its
// buffered writes and renames an empty file over the target when the disk is full.
//
// Every step works relative to one descriptor of the target's folder, so the temporary, the
// checks of the target and the rename all concern the same folder even if a name on the path to
// it is changed during the save.

namespace {

constexpr char kTemporaryMark[] = ".zorv-save-";
constexpr qsizetype kMarkLength = sizeof kTemporaryMark - 1;
constexpr int kRandomLength = 6;
constexpr char kRandomLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The first random letter says how the temporary is kept: a letter where its lock keeps it, a
// digit where it is written unlocked (see SaveTemporary in the header).
constexpr int kFirstOfLocked = 0;     // the letters
constexpr int kFirstOfUnlocked = 52;  // the digits
constexpr int kRandomCount = static_cast<int>(sizeof kRandomLetters) - 1;
// How old a temporary written unlocked must be before a clean-up takes it for one that a killed
// save left, by the time its content was last written. No lock can show that its save has
// ended, so the age must: every save writes its temporary from its creation to its rename in
// one go, within seconds even on a slow network folder, and a printout within the time of its
// job. The time is the file system's while the clean-up compares it with its own clock, which
// on another machine of a network may be minutes off (authentication with Kerberos, common on
// such networks, allows five). Half an hour covers both with room to spare; the price is only
// that what a killed save left there waits that long for the next save of its file.
constexpr time_t kUnlockedStaleAfterSeconds = 30 * 60;
// What a temporary's name adds to its target part: the leading dot, the mark, the random letters.
constexpr qsizetype kTemporaryExtra = 1 + kMarkLength + kRandomLength;
// What a shortened target part ends with: "~" and eight hex digits.
constexpr qsizetype kHashLength = 1 + 8;

WriteFailure failure(const char* step, int error)
{
    return {WriteFailure::Kind::Failed, QString::fromLatin1(step) + QStringLiteral(": ") + FileErrorReason(error) + u'.'};
}

bool isRandomLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether the temporary called entry was written unlocked, by its first random letter.
bool isUnlockedTemporary(std::string_view entry)
{
    const char first = entry[entry.size() - kRandomLength];
    return first >= '0' && first <= '9';
}

// Whether the file was last written longer ago than any save that writes it unlocked takes.
bool isOlderThanAnyUnlockedSave(const struct stat& file)
{
    timespec now {};
    return ::clock_gettime(CLOCK_REALTIME, &now) == 0 && file.st_mtim.tv_sec < now.tv_sec - kUnlockedStaleAfterSeconds;
}

// The target part of a temporary's name (".<part>.zorv-save-XXXXXX"); empty for any other name.
std::string_view targetPartOf(std::string_view entry)
{
    if (entry.size() < static_cast<std::size_t>(kTemporaryExtra) + 1 || entry.front() != '.')
        return {};
    const std::string_view random = entry.substr(entry.size() - kRandomLength);
    const std::string_view mark = entry.substr(entry.size() - kRandomLength - kMarkLength, kMarkLength);
    if (mark != kTemporaryMark || !std::all_of(random.begin(), random.end(), isRandomLetter))
        return {};
    return entry.substr(1, entry.size() - static_cast<std::size_t>(kTemporaryExtra));
}

// A hash of a name that stays the same from one run to the next (32-bit FNV-1a).
quint32 stableHash(const QByteArray& name)
{
    quint32 hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Takes the lock of the file open as fd without waiting. Gives 0 when it is taken; EWOULDBLOCK
// when another process holds it; else the error of the lock.
int lockNoWait(int fd)
{
    int locked = 0;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    return locked == 0 ? 0 : errno;
}

// Whether a failed lock says that the folder takes no locks at all, not that another process
// holds one: ENOLCK where a network folder's lock service is not running, EOPNOTSUPP or ENOSYS
// where the file system has none.
bool takesNoLocks(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

// Whether the folder still has the file of that device and inode at name: a lock on a
// file whose name was removed, or given to another file, in the meantime guards nothing. Gives 0
// when it has; ENOENT when name no longer is that file; else the error of the look.
int stillAt(int dirFd, const char* name, dev_t device, ino_t inode)
{
    struct stat named {};
    if (::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    return named.st_dev == device && named.st_ino == inode ? 0 : ENOENT;
}

// Removes the temporary called name when it is a plain file of the user's that no save holds
// locked (the lock goes with the process that took it, however that process ended) and, where it
// was written unlocked, that was last written longer ago than any save takes. The name is removed
// only while this holds the lock of the file it names, as SaveTemporary::create relies on. Where
// the folder takes no locks, nothing can be shown stale, so nothing is removed.
void removeIfStale(int dirFd, const char* name)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && lockNoWait(fd) == 0 && (!isUnlockedTemporary(name) || isOlderThanAnyUnlockedSave(opened))
        && stillAt(dirFd, name, opened.st_dev, opened.st_ino) == 0)
        ::unlinkat(dirFd, name, 0);
    ::close(fd);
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
        return WriteFailure{WriteFailure::Kind::OtherOwner, {}};
    if (S_ISREG(current.st_mode) && current.st_nlink > 1)
        return WriteFailure{WriteFailure::Kind::OtherLinks, {}};
    return std::nullopt;
}

}  // namespace

SaveTemporary::~SaveTemporary()
{
    close();
    if (dirFd_ >= 0)
        ::close(dirFd_);
}

int SaveTemporary::openFolder(const QString& folder)
{
    // A path descriptor needs no read permission on the folder, as creating a file in it does not.
    dirFd_ = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0)
        return errno;
    const long longest = ::fpathconf(dirFd_, _PC_NAME_MAX);
    if (longest > 0)
        nameMax_ = static_cast<int>(std::min<long>(longest, 4096));
    return 0;
}

QByteArray SaveTemporary::targetPart(const QByteArray& name) const
{
    if (name.size() + kTemporaryExtra <= nameMax_)
        return name;
    // The first bytes of the name, not cutting a UTF-8 character, so that a file manager shows
    // which file the temporary is of.
    qsizetype keep = std::clamp<qsizetype>(nameMax_ - kTemporaryExtra - kHashLength, 0, name.size());
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.left(keep) + '~' + QByteArray::number(stableHash(name), 16).rightJustified(8, '0');
}

void SaveTemporary::removeStale(const std::function<bool(std::string_view targetPart)>& isTargetPart) const
{
    // Anything that cannot be read or removed is left; it does not stop the save.
    const int listFd = ::openat(dirFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (dir == nullptr) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view part = targetPartOf(entry->d_name);
        if (!part.empty() && isTargetPart(part))
            stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : stale)
        removeIfStale(dirFd_, name.c_str());
}

void SaveTemporary::removeStaleOf(const QByteArray& name) const
{
    const QByteArray part = targetPart(name);
    removeStale([&](std::string_view candidate) { return candidate == std::string_view(part); });
}

int SaveTemporary::create(const QByteArray& name)
{
    // A new file has its name before it can be locked, and in between another process's clean-up
    // may open it, find it unlocked and remove it as stale. So the file is locked and then looked
    // up by its name again, as removeIfStale does. A clean-up removes a name only while it holds
    // the lock of the file found at that name, so this lock is granted only once no clean-up
    // holds it: one that took the file has removed it by then (the name is gone or, should a
    // later save have drawn the same letters, is another file), one that comes later finds it
    // locked. The file still found at its name once locked is therefore safe until it is closed.
    // One that was taken is given up and another name tried; it is not removed here, as a name is
    // removed only by whoever holds the lock of its file. This needs no name outside the
    // temporaries' pattern, so a process killed at any step leaves nothing that a later clean-up
    // would not recognise (a file created under another name and renamed into the pattern once
    // locked would stay for good when the process is killed before the rename).
    //
    // Where the folder takes no locks for this process, a clean-up of another process may still
    // take locks there (two machines on one network folder, only one of them running its lock
    // service), and would take this file for stale once it holds its unlocked lock. So the file
    // made to learn that the folder takes no locks is given up, and the temporary kept unlocked
    // is made under a name that says so from its first moment: a clean-up removes such a file
    // only once it is older than any save takes. It is used once it is seen at its name, and not
    // locked: a lock taken there would make a clean-up's passing lock look like a removal.
    const QByteArray prefix = '.' + targetPart(name) + kTemporaryMark;
    QRandomGenerator& random = *QRandomGenerator::global();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = prefix;
        candidate += noLocks_ ? kRandomLetters[random.bounded(kFirstOfUnlocked, kRandomCount)]
                              : kRandomLetters[random.bounded(kFirstOfLocked, kFirstOfUnlocked)];
        for (int i = 1; i < kRandomLength; ++i)
            candidate += kRandomLetters[random.bounded(kRandomCount)];
        // Readable too: a temporary taken before its rename is read back into a new one (renew).
        const int fd = ::openat(dirFd_, candidate.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0) {
            // Not known as this file, the name is removed all the same: it was made a moment ago
            // under letters no other file had.
            const int error = errno;
            ::unlinkat(dirFd_, candidate.constData(), 0);
            ::close(fd);
            return error;
        }
        // Removes the name unless it is known to be no longer this file: an unlocked file is
        // removed while seen at its name, or where that cannot be looked at, as just above.
        const auto removeMade = [&](bool locked) {
            if (locked || stillAt(dirFd_, candidate.constData(), opened.st_dev, opened.st_ino) != ENOENT)
                ::unlinkat(dirFd_, candidate.constData(), 0);
            ::close(fd);
        };
        int error = noLocks_ ? ENOLCK : lockNoWait(fd);
        const bool locked = error == 0;
        if (!locked && !noLocks_ && takesNoLocks(error)) {
            noLocks_ = true;
            removeMade(false);
            continue;
        }
        if (locked || noLocks_)
            error = stillAt(dirFd_, candidate.constData(), opened.st_dev, opened.st_ino);
        if (error == 0) {
            fd_ = fd;
            name_ = candidate;
            device_ = opened.st_dev;
            inode_ = opened.st_ino;
            locked_ = locked;
            committed_ = false;
            return 0;
        }
        // Taken by a clean-up, which removes it, or already removed: another name is tried.
        if (error == EWOULDBLOCK || error == ENOENT) {
            ::close(fd);
            continue;
        }
        // Any other failure ends the save, and the file made for it goes: a temporary that cannot
        // be locked could be taken at any time, one that cannot be looked up by its name is not
        // known to be safe. It is removed while locked, as close() does, or else unless its
        // name is seen to be another file's.
        removeMade(locked);
        return error;
    }
    return EEXIST;
}

bool SaveTemporary::wasTaken() const
{
    // A file without a name left was removed; the folder is still there (a removed one has no
    // link either), so a new temporary can be made in it.
    struct stat file {};
    struct stat folder {};
    return fd_ >= 0 && !committed_ && ::fstat(fd_, &file) == 0 && file.st_nlink == 0
        && ::fstat(dirFd_, &folder) == 0 && folder.st_nlink > 0;
}

int SaveTemporary::renew(const QByteArray& name)
{
    if (!wasTaken())
        return EINVAL;
    // The taken file has no name left; its descriptor still reaches its bytes.
    const int taken = fd_;
    fd_ = -1;
    const auto letGo = [taken](int error) {
        ::close(taken);
        return error;
    };
    if (const int error = create(name))
        return letGo(error);
    struct stat info {};
    if (::fstat(taken, &info) != 0)
        return letGo(errno);
    char buffer[64 * 1024];
    for (off_t at = 0; at < info.st_size;) {
        const ssize_t n = ::pread(taken, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return letGo(n < 0 ? errno : EIO);
        if (!writeAll(fd_, buffer, static_cast<std::size_t>(n)))
            return letGo(errno);
        at += n;
    }
    if (::fsync(fd_) != 0)
        return letGo(errno);
    return letGo(0);
}

int SaveTemporary::commit(const QByteArray& target, bool replace)
{
    if (replace) {
        if (::renameat(dirFd_, name_.constData(), dirFd_, target.constData()) != 0)
            return errno;
    } else if (::renameat2(dirFd_, name_.constData(), dirFd_, target.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        // A file system that cannot rename without replacing: the name is checked just before.
        struct stat existing {};
        if (::fstatat(dirFd_, target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
            return EEXIST;
        if (::renameat(dirFd_, name_.constData(), dirFd_, target.constData()) != 0)
            return errno;
    }
    committed_ = true;
    return 0;
}

int SaveTemporary::close()
{
    if (fd_ < 0)
        return 0;
    // Removed while still locked, as create() relies on; one that is not locked (the folder
    // takes no locks) only while its name is still this file.
    if (!committed_ && (locked_ || stillAt(dirFd_, name_.constData(), device_, inode_) == 0))
        ::unlinkat(dirFd_, name_.constData(), 0);
    const int error = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return error;
}

namespace {

// One go of a save whose folder temporary has open: a new temporary of the target called name
// gets bytes and then the target's name. A failure leaves the temporary open, for the caller to
// see whether it was taken (SaveTemporary::wasTaken); taken says so for a rename that failed
// because the temporary was gone.
std::optional<WriteFailure> replaceWith(SaveTemporary& temporary, const QByteArray& name, const QByteArray& bytes, bool& taken)
{
    if (const int error = temporary.create(name))
        return failure("Cannot create a file in the folder", error);
    const int dirFd = temporary.folder();
    const int fd = temporary.fd();

    if (!writeAll(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return failure("Cannot write the file", errno);

    // A replaced file keeps its group where the user may give it (else the new file has the
    // user's), then its permissions; the set-ID bits are not carried over to new content. A new
    // file gets the usual ones.
    struct stat existing {};
    if (::fstatat(dirFd, name.constData(), &existing, 0) == 0 && S_ISREG(existing.st_mode)) {
        struct stat created {};
        if (::fstat(fd, &created) == 0 && created.st_gid != existing.st_gid)
            static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), existing.st_gid));
        ::fchmod(fd, existing.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID));
    }

    if (::fsync(fd) != 0)
        return failure("Cannot write the file", errno);

    // Checked on what stands at the name right before it is replaced.
    if (std::optional<WriteFailure> refused = refusal(dirFd, name.constData()))
        return refused;
    if (const int error = temporary.commit(name, true)) {
        taken = error == ENOENT && temporary.wasTaken();
        return failure("Cannot replace the file", error);
    }
    return std::nullopt;
}

}  // namespace

std::optional<WriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so that the file it names gets the new content.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath());
    const QByteArray name = QFile::encodeName(target.fileName());

    SaveTemporary temporary;
    if (const int error = temporary.openFolder(target.absolutePath()))
        return failure("Cannot create a file in the folder", error);
    // Told before anything is written: the rename at the end would fail.
    if (name.size() > temporary.nameMax())
        return failure("Cannot create the file", ENAMETOOLONG);

    temporary.removeStaleOf(name);
    // A temporary taken before its rename (a clean-up of another process found it stale) is no
    // failure of the save: it starts again with a new one, its bytes being all at hand.
    for (int attempt = 1;; ++attempt) {
        bool taken = false;
        std::optional<WriteFailure> failed = replaceWith(temporary, name, bytes, taken);
        if (!failed)
            break;
        if (!taken || attempt == SaveAttempts)
            return failed;
        temporary.close();
    }

    // The lock goes with the descriptor; a failed close cannot undo data already synced.
    temporary.close();

    // Make the new name itself durable; a folder that cannot be synced does not undo the save.
    const int syncFd = ::openat(temporary.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (syncFd >= 0) {
        ::fsync(syncFd);
        ::close(syncFd);
    }
    return std::nullopt;
}

}  // namespace zorv
