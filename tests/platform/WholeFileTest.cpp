// Reading an outside file whole: what each kind of name gives, and that nothing put in place of
// the file makes the read wait, even between the look at the name and the opening.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "platform/RtfReader.h"
#include "platform/WholeFile.h"
#include "platform/wmf/WmfReader.h"
#include "support/FileFaults.h"
#include "support/PipeUnblocker.h"

namespace zorv {

using Outcome = WholeFile::Outcome;

QString outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Read: return QStringLiteral("Read");
    case Outcome::Missing: return QStringLiteral("Missing");
    case Outcome::NotRegular: return QStringLiteral("NotRegular");
    case Outcome::TooLarge: return QStringLiteral("TooLarge");
    case Outcome::Unreadable: return QStringLiteral("Unreadable");
    }
    return QStringLiteral("Outcome(%1)").arg(static_cast<int>(outcome));
}

void PrintTo(Outcome outcome, std::ostream* os)
{
    *os << outcomeName(outcome).toStdString();
}

namespace {

constexpr qsizetype Bound = 16;

// What the tests put at a name in their folder.
class Scratch {
public:
    Scratch() : root_(QDir(dir_.path()).canonicalPath()) {}
    bool valid() const { return dir_.isValid() && !root_.isEmpty(); }
    QString path(const char* name) const { return root_ + '/' + QLatin1String(name); }

    QString file(const char* name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name;
        EXPECT_EQ(f.write(bytes), bytes.size()) << name;
        return f.fileName();
    }
    QString fifo(const char* name) const
    {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0) << name << ": " << std::strerror(errno);
        return path(name);
    }
    QString folder(const char* name) const
    {
        EXPECT_TRUE(QDir().mkpath(path(name))) << name;
        return path(name);
    }
    QString link(const char* name, const QString& to) const
    {
        EXPECT_TRUE(QFile::link(to, path(name))) << name;
        return path(name);
    }
    // A listening socket's name; the name stays after the socket is closed.
    QString socket(const char* name) const
    {
        const QByteArray at = QFile::encodeName(path(name));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        EXPECT_LT(static_cast<std::size_t>(at.size()), sizeof address.sun_path) << name;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at.constData());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_GE(fd, 0) << std::strerror(errno);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << name << ": " << std::strerror(errno);
        ::close(fd);
        return path(name);
    }

private:
    QTemporaryDir dir_;
    QString root_;
};

// --- what each kind of name gives ---------------------------------------------------------------

struct NameCase {
    const char* name;
    std::function<QString(const Scratch&)> make;  // the path to read
    Outcome outcome;
    QByteArray bytes;  // what is read (for TooLarge: the first Bound bytes)
    int error;         // for Missing and Unreadable
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

const QByteArray Full(Bound, 'x');

const NameCase nameCases[] = {
    {"RegularFile", [](const Scratch& s) { return s.file("f", QByteArray("bytes\0of it", 11)); }, Outcome::Read,
     QByteArray("bytes\0of it", 11), 0},
    {"EmptyFile", [](const Scratch& s) { return s.file("f", {}); }, Outcome::Read, {}, 0},
    {"FileOfTheBound", [](const Scratch& s) { return s.file("f", Full); }, Outcome::Read, Full, 0},
    {"FileOneByteOverTheBound", [](const Scratch& s) { return s.file("f", Full + "y"); }, Outcome::TooLarge, Full, 0},
    {"FileFarOverTheBound", [](const Scratch& s) { return s.file("f", QByteArray(1 << 20, 'z')); },
     Outcome::TooLarge, QByteArray(Bound, 'z'), 0},
    {"LinkToARegularFile", [](const Scratch& s) { return s.link("l", s.file("f", "linked")); }, Outcome::Read,
     "linked", 0},
    {"Missing", [](const Scratch& s) { return s.path("none"); }, Outcome::Missing, {}, ENOENT},
    {"LinkToNothing", [](const Scratch& s) { return s.link("l", s.path("none")); }, Outcome::Missing, {}, ENOENT},
    {"BelowAFile", [](const Scratch& s) { return s.file("f", "x") + "/below"; }, Outcome::Missing, {}, ENOTDIR},
    {"Folder", [](const Scratch& s) { return s.folder("d"); }, Outcome::NotRegular, {}, 0},
    {"FifoWithNoWriter", [](const Scratch& s) { return s.fifo("p"); }, Outcome::NotRegular, {}, 0},
    {"Device", [](const Scratch&) { return QStringLiteral("/dev/null"); }, Outcome::NotRegular, {}, 0},
    {"LinkToADevice", [](const Scratch& s) { return s.link("l", QStringLiteral("/dev/zero")); }, Outcome::NotRegular,
     {}, 0},
    {"Socket", [](const Scratch& s) { return s.socket("s"); }, Outcome::NotRegular, {}, 0},
    // This process's memory file is a regular file whose read fails at its start.
    {"ReadFails", [](const Scratch&) { return QStringLiteral("/proc/self/mem"); }, Outcome::Unreadable, {}, EIO},
};

class WholeFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(WholeFileName, GivesItsOutcomeAtOnce)
{
    const NameCase& c = GetParam();
    Scratch scratch;
    ASSERT_TRUE(scratch.valid());
    const QString path = c.make(scratch);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the case's file could not be made";
    // A pipe waited on is let go after a while, so that the case fails instead of hanging.
    PipeUnblocker unblocker(path);
    const WholeFile file = ReadWholeFile(path, Bound);
    EXPECT_FALSE(unblocker.finish()) << "the pipe was opened and waited on";
    EXPECT_EQ(file.outcome, c.outcome);
    EXPECT_EQ(file.bytes.toStdString(), c.bytes.toStdString());
    EXPECT_EQ(file.error, c.error) << std::strerror(file.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileName, ::testing::ValuesIn(nameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// An open that the system refuses leaves the file unread with the system's reason.
TEST(WholeFile, AnOpenRefusedIsUnreadable)
{
    Scratch scratch;
    ASSERT_TRUE(scratch.valid());
    const QString path = scratch.file("f", "kept out");
    const test::RefusedCall refused(test::Call::Open, path.toStdString(), EACCES);
    const WholeFile file = ReadWholeFile(path, Bound);
    EXPECT_EQ(refused.refused(), 1);
    EXPECT_EQ(file.outcome, Outcome::Unreadable);
    EXPECT_EQ(file.error, EACCES);
    EXPECT_TRUE(file.bytes.isEmpty());
}

// The diagram picture's reader words each outcome as it always has.
TEST(WholeFile, ThePictureReaderWordsEachOutcome)
{
    Scratch scratch;
    ASSERT_TRUE(scratch.valid());
    QFile big(scratch.path("big.wmf"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(WmfPicture::MaxFileBytes + 1));
    big.close();
    const QByteArray atTheBound(WmfPicture::MaxFileBytes, 'w');
    const struct {
        const char* name;
        QString path;
        QString told;  // empty: read
    } cases[] = {
        {"missing", scratch.path("none.wmf"), "\"" + scratch.path("none.wmf") + "\" does not exist"},
        {"folder", scratch.folder("d.wmf"), "\"" + scratch.path("d.wmf") + "\" is not a file"},
        {"fifo", scratch.fifo("p.wmf"), "\"" + scratch.path("p.wmf") + "\" is not a file"},
        {"over the bound", big.fileName(), "\"" + big.fileName() + "\" is larger than 8388608 bytes"},
        {"read fails", QStringLiteral("/proc/self/mem"), QStringLiteral("cannot read \"/proc/self/mem\": Input/output error")},
        {"at the bound", scratch.file("full.wmf", atTheBound), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = "previous";
        PipeUnblocker unblocker(c.path);
        const WmfReadResult r = ReadWmfFileBytes(c.path, bytes);
        EXPECT_FALSE(unblocker.finish()) << "the pipe was opened and waited on";
        EXPECT_EQ(r.ok, c.told.isEmpty());
        EXPECT_EQ(r.error.toStdString(), c.told.toStdString());
        if (c.told.isEmpty()) {
            EXPECT_TRUE(bytes == atTheBound) << "read " << bytes.size() << " bytes";
        } else {
            EXPECT_TRUE(bytes.isEmpty()) << "kept " << bytes.size() << " bytes";
        }
    }
}

// --- something else put in place of the file right before it is opened ------------------------

// What another program puts in place of the file: made beside it, then renamed over it.
struct SwapCase {
    const char* name;
    std::function<QString(const Scratch&)> make;
};

void PrintTo(const SwapCase& c, std::ostream* os)
{
    *os << c.name;
}

const SwapCase swapCases[] = {
    {"FifoWithNoWriter", [](const Scratch& s) { return s.fifo("swap-in"); }},
    {"LinkToADevice", [](const Scratch& s) { return s.link("swap-in", QStringLiteral("/dev/zero")); }},
    {"Socket", [](const Scratch& s) { return s.socket("swap-in"); }},
};

// Each reader of a whole outside file: what it tells of a file it read (empty) or refused.
struct Reader {
    const char* name;
    std::function<QString(const QString& path)> read;
    std::function<QString(const QString& path)> notRegular;  // what it tells of a refused one
};

void PrintTo(const Reader& r, std::ostream* os)
{
    *os << r.name;
}

const Reader readers[] = {
    {"ReadWholeFile",
     [](const QString& path) {
         const WholeFile file = ReadWholeFile(path, 1024);
         return file.outcome == Outcome::Read ? QString() : outcomeName(file.outcome);
     },
     [](const QString&) { return outcomeName(Outcome::NotRegular); }},
    {"ReadWmfFileBytes",
     [](const QString& path) {
         QByteArray bytes;
         const WmfReadResult r = ReadWmfFileBytes(path, bytes);
         return r.ok ? QString() : r.error;
     },
     [](const QString& path) { return QStringLiteral("\"%1\" is not a file").arg(path); }},
    {"LoadRtfFile",
     [](const QString& path) {
         QTextDocument doc;
         const RtfReadResult r = LoadRtfFile(path, doc);
         return r.unread ? r.error : QString();
     },
     [](const QString& path) { return QStringLiteral("cannot read \"%1\": not a regular file").arg(path); }},
};

class WholeFileSwappedBeforeItsOpening : public ::testing::TestWithParam<std::tuple<SwapCase, Reader>> {};

// The file is a regular one when its name is looked at; right before it is opened, another
// program renames something else over it. The reader opens that without waiting and refuses it.
// Where the opening waited (a pipe, for a writer), the pipe is let go after a while, so that the
// case fails instead of hanging.
TEST_P(WholeFileSwappedBeforeItsOpening, IsRefusedAtOnce)
{
    const auto& [swap, reader] = GetParam();
    Scratch scratch;
    ASSERT_TRUE(scratch.valid());
    const QString target = scratch.file("file", "{\\rtf1 the page}");
    const QString swapIn = swap.make(scratch);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the case's files could not be made";
    ASSERT_EQ(reader.read(target).toStdString(), "") << "the file as it stands is read";

    const std::string targetName = QFile::encodeName(target).toStdString();
    const QByteArray from = QFile::encodeName(swapIn);
    std::atomic<int> swapped{0};
    QString told;
    bool waited = false;
    {
        const test::BeforeCall swapper(test::Call::Open, targetName, [&](const std::string& path) {
            if (path == targetName && swapped.fetch_add(1) == 0) {
                EXPECT_EQ(::rename(from.constData(), path.c_str()), 0) << std::strerror(errno);
            }
        });
        PipeUnblocker unblocker(target);
        told = reader.read(target);
        waited = unblocker.finish();
    }
    ASSERT_GE(swapped.load(), 1) << "the reader never opened the file";
    EXPECT_FALSE(waited) << "the opening waited on the pipe";
    EXPECT_EQ(told.toStdString(), reader.notRegular(target).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFileSwappedBeforeItsOpening, ::testing::Combine(::testing::ValuesIn(swapCases), ::testing::ValuesIn(readers)),
    [](const ::testing::TestParamInfo<std::tuple<SwapCase, Reader>>& info) {
        return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
    });

}  // namespace
}  // namespace zorv
