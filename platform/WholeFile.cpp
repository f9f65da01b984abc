#include "platform/WholeFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zorv {

namespace {

using Outcome = WholeFile::Outcome;

// The open descriptor, closed at the end of the read whatever its outcome.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// What a failed look-up or open of the name says of the file: missing where the name leads
// nowhere, else unreadable.
Outcome failedName(int error)
{
    return error == ENOENT || error == ENOTDIR ? Outcome::Missing : Outcome::Unreadable;
}

WholeFile failed(Outcome outcome, int error = 0)
{
    WholeFile file;
    file.outcome = outcome;
    file.error = error;
    return file;
}

}  // namespace

WholeFile ReadWholeFile(const QString& path, qsizetype maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // A first look, so that a name plainly not a regular file is refused without opening it:
    // opening a device may act on it.
    if (::fstatat(AT_FDCWD, name.constData(), &info, 0) != 0)
        return failed(failedName(errno), errno);
    if (!S_ISREG(info.st_mode))
        return failed(Outcome::NotRegular);

    // The name may stand for something else by now. Opened without waiting (a pipe waits for a
    // writer otherwise) and without becoming the program's terminal, what was opened is what
    // counts: from here on the file is reached by its descriptor alone.
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A socket cannot be opened (nor a device without its driver).
        if (errno == ENXIO)
            return failed(Outcome::NotRegular);
        return failed(failedName(errno), errno);
    }
    const Descriptor file(fd);
    if (::fstat(fd, &info) != 0)
        return failed(Outcome::Unreadable, errno);
    if (!S_ISREG(info.st_mode))
        return failed(Outcome::NotRegular);
    // A regular file: its reads are plain ones again.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failed(Outcome::Unreadable, errno);

    // One byte past the bound tells a larger file, whatever its size said a moment ago.
    const qsizetype limit = maxBytes + 1;
    QByteArray data;
    data.reserve(static_cast<qsizetype>(std::min<off_t>(std::max<off_t>(info.st_size, 0), maxBytes)) + 1);
    char chunk[64 * 1024];
    while (data.size() < limit) {
        const ssize_t n = ::read(fd, chunk, static_cast<size_t>(std::min<qsizetype>(sizeof chunk, limit - data.size())));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(Outcome::Unreadable, errno);
        }
        if (n == 0)
            break;
        data.append(chunk, n);
    }

    WholeFile whole;
    whole.outcome = Outcome::Read;
    if (data.size() > maxBytes) {
        data.truncate(maxBytes);
        whole.outcome = Outcome::TooLarge;
    }
    whole.bytes = std::move(data);
    return whole;
}

}  // namespace zorv
