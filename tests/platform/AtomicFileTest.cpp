// The temporaries of a whole-file save: how they are named, that a save cut off by a kill
// leaves one behind, that the next save of that file removes exactly those of its own, that
// saves running at once never take one another's for those, that a folder which takes no locks
// (for every program, or for one of two) is saved to all the same, that a save whose temporary
// was taken from it starts again, and that a save failing at any step leaves no temporary.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <vector>
#include <ostream>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "support/FileFaults.h"
#include "support/TimeBounds.h"

namespace zorv {
namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names, sorted, each followed by a blank.
std::string sorted(QStringList names)
{
    names.sort();
    std::string text;
    for (const QString& name : names)
        text += name.toStdString() + ' ';
    return text;
}

std::string entries(const QString& folder)
{
    return sorted(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
}

QStringList hiddenEntries(const QString& folder)
{
    QStringList hidden = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    hidden.removeIf([](const QString& name) { return !name.startsWith(u'.'); });
    return hidden;
}

// Sets the time at which the file was last written (and read) that many minutes back.
bool makeOlder(const QString& path, int minutes)
{
    timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    const timespec then{now.tv_sec - minutes * 60, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

TEST(AtomicFileTemporary, IsNamedAfterTheTargetAndMarkedAsASave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE | IN_MOVED_FROM), 0);

    EXPECT_FALSE(WriteFileAtomically(dir.path() + QStringLiteral("/Sim1.csv"), "a,b\r\n"));

    // Every file created in the folder during the save, in order.
    QStringList created;
    QStringList renamed;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            const QString name = QFile::decodeName(e->len ? e->name : "");
            (e->mask & IN_CREATE ? created : renamed) << name;
            p += sizeof(inotify_event) + e->len;
        }
    }
    ::close(watch);

    ASSERT_EQ(created.size(), 1) << created.join(u' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.Sim1\\.csv\\.zorv-save-[A-Za-z0-9]{6}$"))
                    .match(created[0])
                    .hasMatch())
        << created[0].toStdString();
    EXPECT_EQ(renamed, created) << "the temporary is renamed over the target";
    EXPECT_EQ(entries(dir.path()), "Sim1.csv ");
}

// Saves bytes to target in a child process that the file size limit kills in the middle of its
// write, so that its temporary stays behind as after a crash. False when the child was not
// killed there.
bool saveKilledMidway(const QString& target)
{
    return test::KilledMidWrite(4096, [&] { static_cast<void>(WriteFileAtomically(target, QByteArray(1 << 20, 'n'))); });
}

// A save cut off between writing its temporary and renaming it (as by kill -9 while the data
// go to the disk) leaves the old file and the temporary; the next save of that file removes it.
TEST(AtomicFileTemporary, LeftByAKilledSaveIsRemovedByTheNextSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.path() + QStringLiteral("/Sim1.csv");
    ASSERT_TRUE(writeFile(target, "old\r\n"));

    ASSERT_TRUE(saveKilledMidway(target)) << "the save in the child ran to its end";

    const std::string left = entries(dir.path());
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\.Sim1\\.csv\\.zorv-save-[A-Za-z0-9]{6} Sim1\\.csv $"))
                    .match(QString::fromStdString(left))
                    .hasMatch())
        << left;
    EXPECT_EQ(readAll(target), "old\r\n");

    // A save of another file in that folder leaves it; the next save of this file removes it.
    EXPECT_FALSE(WriteFileAtomically(dir.path() + QStringLiteral("/Sim2.csv"), "other\r\n"));
    EXPECT_EQ(entries(dir.path()), left + "Sim2.csv ");
    EXPECT_FALSE(WriteFileAtomically(target, "new\r\n"));
    EXPECT_EQ(entries(dir.path()), "Sim1.csv Sim2.csv ");
    EXPECT_EQ(readAll(target), "new\r\n");
}

// The content of save i of process p: a first line that names it, then a body whose length
// differs from save to save, so that a file cut short or mixed from two saves is no save.
QByteArray saveContent(int p, int i)
{
    const QByteArray first = QByteArrayLiteral("process ") + QByteArray::number(p) + " save " + QByteArray::number(i) + "\r\n";
    return first + QByteArray((p * 131 + i * 17) % 4000, static_cast<char>('a' + p)) + "\r\nend\r\n";
}

bool isWholeSave(const QByteArray& bytes)
{
    static const QRegularExpression first(QStringLiteral("^process ([0-9]+) save ([0-9]+)\r\n"));
    const QRegularExpressionMatch match = first.match(QString::fromLatin1(bytes.left(40)));
    return match.hasMatch() && bytes == saveContent(match.captured(1).toInt(), match.captured(2).toInt());
}

// Several programs save one file over and over at the same time. Each save first removes the
// temporaries of the file that killed saves left, while the others' saves create theirs: none
// may be taken for stale, so every save succeeds, and the file always holds one whole save.
TEST(AtomicFileConcurrentSaves, NoneFailsAndTheFileAlwaysHoldsOneWholeSave)
{
    // On a tmpfs, where syncing a file costs nothing, so that the many saves take little time.
    test::ScratchMount disk(4096);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString folder = QString::fromStdString(disk.path());
    const QString target = folder + QStringLiteral("/Sim1.csv");
    constexpr int processes = 4;
    const int saves = test::RepeatsPerProcess(4000, test::TimeScale);

    const std::vector<std::string> reports = test::InConcurrentProcesses(processes, [&](int p) {
        int failed = 0;
        int torn = 0;
        std::string first;
        for (int i = 0; i < saves; ++i) {
            if (const std::optional<WriteFailure> failure = WriteFileAtomically(target, saveContent(p, i))) {
                if (failed++ == 0)
                    first = "save " + std::to_string(i) + ": " + failure->reason.toStdString();
            }
            if (!isWholeSave(readAll(target)))
                ++torn;
        }
        std::string report;
        if (failed > 0)
            report += std::to_string(failed) + " of " + std::to_string(saves) + " saves failed, first " + first;
        if (torn > 0)
            report += (report.empty() ? "" : "; ") + std::to_string(torn) + " times the file was no whole save";
        return report;
    });

    for (int p = 0; p < processes; ++p)
        EXPECT_EQ(reports[static_cast<std::size_t>(p)], "") << "process " << p;
    EXPECT_TRUE(isWholeSave(readAll(target)));
    EXPECT_EQ(entries(folder), "Sim1.csv ") << "every temporary went";
}

// What stands in the folder next to the target before the save, and whether the save may take it.
enum class Entry { OwnFile, Folder, LinkToOwnFile, OtherUsersFile, FileOfARunningSave };

struct NeighbourCase {
    const char* name;
    Entry entry;
    bool removed;
    int minutesOld = 0;  // since it was last written
};

void PrintTo(const NeighbourCase& c, std::ostream* os)
{
    *os << c.name;
}

const NeighbourCase neighbourCases[] = {
    {".Sim1.csv.zorv-save-a1B2c3", Entry::OwnFile, true},
    {".Sim1.csv.zorv-save-ZZZZZZ", Entry::OwnFile, true},
    // Names of another pattern or of another file.
    {".Sim1.csv.zorv-save-a1B2c", Entry::OwnFile, false},
    {".Sim1.csv.zorv-save-a1B2c3d", Entry::OwnFile, false},
    {".Sim1.csv.zorv-save-a1B2c3.tmp", Entry::OwnFile, false},
    {".Sim1.csv.zorv-save-a1-2c3", Entry::OwnFile, false},
    {".Sim1.csv.zorv-save-", Entry::OwnFile, false},
    {".Sim1.csv.zorv-keep-a1B2c3", Entry::OwnFile, false},
    {".Sim1.csv.k2l9xq.tmp", Entry::OwnFile, false},
    {"Sim1.csv.zorv-save-a1B2c3", Entry::OwnFile, false},
    {".sim1.csv.zorv-save-a1B2c3", Entry::OwnFile, false},
    {".Sim1.csv.bak.zorv-save-a1B2c3", Entry::OwnFile, false},
    {".Sim11.csv.zorv-save-a1B2c3", Entry::OwnFile, false},
    {".im1.csv.zorv-save-a1B2c3", Entry::OwnFile, false},
    // The pattern, but not a plain file of the user's that no save is writing.
    {".Sim1.csv.zorv-save-folder", Entry::Folder, false},
    {".Sim1.csv.zorv-save-link00", Entry::LinkToOwnFile, false},
    {".Sim1.csv.zorv-save-others", Entry::OtherUsersFile, false},
    {".Sim1.csv.zorv-save-living", Entry::FileOfARunningSave, false},
    // Written unlocked (a digit first), as where the folder takes no locks for the program that
    // saves: it may be writing it still, until it is older than any save takes.
    {".Sim1.csv.zorv-save-0a1B2c", Entry::OwnFile, false},
    {".Sim1.csv.zorv-save-9ZZZZZ", Entry::OwnFile, false, 10},
    {".Sim1.csv.zorv-save-5q5q5q", Entry::OwnFile, true, 24 * 60},
    {".Sim1.csv.zorv-save-0aged0", Entry::FileOfARunningSave, false, 24 * 60},
};

class AtomicFileNeighbour : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(AtomicFileNeighbour, OnlyStaleTemporariesOfTheTargetAreRemoved)
{
    const NeighbourCase& c = GetParam();
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
    const QString path = dir.path() + u'/' + QLatin1String(c.name);
    const QByteArray content = "left by someone\r\n";
    int lock = -1;
    switch (c.entry) {
    case Entry::OwnFile:
        ASSERT_TRUE(writeFile(path, content));
        break;
    case Entry::Folder:
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        break;
    case Entry::LinkToOwnFile:
        ASSERT_TRUE(writeFile(elsewhere.path() + QStringLiteral("/kept"), content));
        ASSERT_TRUE(QFile::link(elsewhere.path() + QStringLiteral("/kept"), path));
        break;
    case Entry::OtherUsersFile:
        ASSERT_TRUE(writeFile(path, content));
        if (!test::GiveToAnotherUser(QFile::encodeName(path).toStdString()))
            GTEST_SKIP() << test::kCannotGiveAway;
        break;
    case Entry::FileOfARunningSave:
        // Another process saving the same file holds the lock on its temporary.
        ASSERT_TRUE(writeFile(path, content));
        lock = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        break;
    }
    if (c.minutesOld > 0) {
        ASSERT_TRUE(makeOlder(path, c.minutesOld));
    }
    // The same name in a folder beside the target's is never looked at.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(writeFile(dir.path() + QStringLiteral("/sub/") + QLatin1String(c.name), content));

    const QString target = dir.path() + QStringLiteral("/Sim1.csv");
    EXPECT_FALSE(WriteFileAtomically(target, "new\r\n"));
    EXPECT_EQ(readAll(target), "new\r\n");

    QStringList expected{"Sim1.csv", "sub"};
    if (!c.removed)
        expected << QLatin1String(c.name);
    EXPECT_EQ(entries(dir.path()), sorted(expected));
    EXPECT_EQ(readAll(dir.path() + QStringLiteral("/sub/") + QLatin1String(c.name)), content);
    if (c.entry == Entry::LinkToOwnFile) {
        EXPECT_EQ(readAll(elsewhere.path() + QStringLiteral("/kept")), content);
    }
    if (c.entry == Entry::OwnFile && !c.removed) {
        EXPECT_EQ(readAll(path), content);
    }
    if (lock >= 0)
        ::close(lock);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileNeighbour, ::testing::ValuesIn(neighbourCases),
                         [](const ::testing::TestParamInfo<NeighbourCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// A target name of the given length in bytes, ending in ".csv": letters, or two-byte UTF-8
// characters placed so that the shortened temporary name would cut one in two; last is the final
// letter before the extension.
struct LongNameCase {
    const char* name;
    int bytes;
    bool twoByteCharacters;
};

void PrintTo(const LongNameCase& c, std::ostream* os)
{
    *os << c.name;
}

QString longName(const LongNameCase& c, char last)
{
    QString name;
    if (c.twoByteCharacters) {
        name = QStringLiteral("x");
        while (QFile::encodeName(name).size() + 5 + 2 <= c.bytes)
            name += QChar(0x00E9);  // é
        if (QFile::encodeName(name).size() + 5 < c.bytes)
            name += u'y';
    } else {
        name = QString(c.bytes - 5, u'r');
    }
    return name + QLatin1Char(last) + QStringLiteral(".csv");
}

const LongNameCase longNameCases[] = {
    {"Bytes237TemporaryAtTheLimit", 237, false},
    {"Bytes238", 238, false},
    {"Bytes254", 254, false},
    {"Bytes255", 255, false},
    {"Bytes254OfTwoByteCharacters", 254, true},
};

class AtomicFileLongName : public ::testing::TestWithParam<LongNameCase> {};

// Any name the folder takes can be saved: where the temporary's name would be too long, it
// holds the start of the target's name and a hash of the whole. A killed save of such a name
// leaves a temporary that the next save of that name removes, and only that one.
TEST_P(AtomicFileLongName, IsSavedAndItsTemporaryIsRecognised)
{
    const LongNameCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const long nameMax = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    if (nameMax != 255)
        GTEST_SKIP() << "the folder takes names of " << nameMax << " bytes, the cases are made for 255";
    // Two names that differ only in their last letter before the extension.
    const QString first = longName(c, 'a');
    const QString second = longName(c, 'b');
    ASSERT_EQ(QFile::encodeName(first).size(), c.bytes);
    ASSERT_EQ(QFile::encodeName(second).size(), c.bytes);
    ASSERT_TRUE(saveKilledMidway(dir.filePath(first)));
    const QStringList ofFirst = hiddenEntries(dir.path());
    ASSERT_EQ(ofFirst.size(), 1) << sorted(ofFirst);
    ASSERT_TRUE(saveKilledMidway(dir.filePath(second)));
    const QStringList left = hiddenEntries(dir.path());
    ASSERT_EQ(left.size(), 2) << sorted(left);
    QStringList ofSecond = left;
    ofSecond.removeOne(ofFirst[0]);
    const QRegularExpression form(QStringLiteral("^\\.(.+)\\.zorv-save-[A-Za-z0-9]{6}$"));
    QStringList parts;
    for (const QString& temporary : left) {
        SCOPED_TRACE(temporary.toStdString());
        const QByteArray bytes = QFile::encodeName(temporary);
        EXPECT_LE(bytes.size(), 255);
        EXPECT_EQ(QFile::encodeName(QFile::decodeName(bytes)), bytes) << "a UTF-8 character was cut";
        const QRegularExpressionMatch match = form.match(temporary);
        ASSERT_TRUE(match.hasMatch());
        parts += match.captured(1);
    }
    parts.sort();
    if (c.bytes + 18 <= 255) {
        EXPECT_EQ(parts, (QStringList{first, second}));
    } else {
        const QRegularExpression shortened(QStringLiteral("^(.+)~[0-9a-f]{8}$"));
        for (const QString& part : parts) {
            const QRegularExpressionMatch match = shortened.match(part);
            ASSERT_TRUE(match.hasMatch()) << part.toStdString();
            EXPECT_TRUE(first.startsWith(match.captured(1)));
            EXPECT_GE(QFile::encodeName(match.captured(1)).size(), 200) << "too little of the name to know it by";
        }
        EXPECT_NE(parts[0], parts[1]) << "two names share one temporary name";
    }

    EXPECT_FALSE(WriteFileAtomically(dir.filePath(first), "first\r\n"));
    EXPECT_EQ(readAll(dir.filePath(first)), "first\r\n");
    EXPECT_EQ(hiddenEntries(dir.path()), ofSecond) << "the other name's temporary stays";

    EXPECT_FALSE(WriteFileAtomically(dir.filePath(second), "second\r\n"));
    EXPECT_EQ(readAll(dir.filePath(second)), "second\r\n");
    EXPECT_EQ(entries(dir.path()), sorted({first, second}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileLongName, ::testing::ValuesIn(longNameCases),
                         [](const ::testing::TestParamInfo<LongNameCase>& info) { return info.param.name; });

// A name longer than the folder takes is told before anything is written.
TEST(AtomicFileNameTooLong, IsAFailureThatLeavesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::optional<WriteFailure> failure = WriteFileAtomically(dir.filePath(QString(300, u'r')), "a\r\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, WriteFailure::Kind::Failed);
    EXPECT_EQ(failure->reason, "Cannot create the file: the name is too long.");
    EXPECT_EQ(entries(dir.path()), "");
}

// The file a save replaces: the new content keeps its group and permissions, less the set-ID
// bits that were meant for the old content.
struct ReplacedCase {
    const char* name;
    mode_t mode;
    bool otherGroup;  // the file's group is not the user's
    mode_t expected;
};

void PrintTo(const ReplacedCase& c, std::ostream* os)
{
    *os << c.name;
}

const ReplacedCase replacedCases[] = {
    {"PlainKeepsItsMode", 0640, false, 0640},
    {"OtherGroupIsKept", 0664, true, 0664},
    {"SetUserIdIsDropped", 04755, false, 0755},
    {"SetGroupIdIsDropped", 02750, true, 0750},
    {"StickyStays", 01644, false, 01644},
};

class AtomicFileReplaced : public ::testing::TestWithParam<ReplacedCase> {};

TEST_P(AtomicFileReplaced, KeepsGroupAndModeLessTheSetIdBits)
{
    const ReplacedCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("Sim1.csv"));
    const QByteArray path = QFile::encodeName(target);
    ASSERT_TRUE(writeFile(target, "old\r\n"));
    gid_t group = ::getegid();
    if (c.otherGroup) {
        const std::optional<gid_t> other = test::GiveToAnotherGroup(path.toStdString());
        if (!other)
            GTEST_SKIP() << test::kCannotGiveGroup;
        group = *other;
    }
    ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    ASSERT_EQ(before.st_mode & 07777, c.mode);

    ASSERT_FALSE(WriteFileAtomically(target, "new\r\n"));

    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was replaced, not rewritten";
    EXPECT_EQ(readAll(target), "new\r\n");
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileReplaced, ::testing::ValuesIn(replacedCases),
                         [](const ::testing::TestParamInfo<ReplacedCase>& info) { return info.param.name; });

// A folder that takes no locks: flock fails there as on a network folder whose lock service is
// not running (ENOLCK) or a file system that has none (EOPNOTSUPP, ENOSYS).
class AtomicFileWithoutLocks : public ::testing::TestWithParam<test::NoLocksCase> {};

// Every save is written, and leaves the file alone. What a killed save left, no clean-up there
// can show stale, so it stays; once the folder takes locks again, a save removes it when it is
// older than any save takes (till then, it might be another machine's save in progress).
TEST_P(AtomicFileWithoutLocks, EverySaveIsWrittenAndNothingStaleCanBeShownSoNothingIsRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("Sim1.csv"));
    ASSERT_TRUE(writeFile(target, "old\r\n"));
    std::string left;
    {
        const test::RefusedCall noLocks(test::Call::Lock, dir.path().toStdString(), GetParam().error);
        ASSERT_TRUE(saveKilledMidway(target)) << "the save in the child ran to its end";
        left = entries(dir.path());
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\.Sim1\\.csv\\.zorv-save-[A-Za-z0-9]{6} Sim1\\.csv $"))
                        .match(QString::fromStdString(left))
                        .hasMatch())
            << left;
        const int beforeSaves = noLocks.refused();

        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const QByteArray content = "save " + QByteArray::number(i) + "\r\n";
            const std::optional<WriteFailure> failure = WriteFileAtomically(target, content);
            EXPECT_FALSE(failure) << failure->reason.toStdString();
            EXPECT_EQ(readAll(target), content);
            EXPECT_EQ(entries(dir.path()), left) << "the save left its temporary, or removed the killed one's";
        }
        EXPECT_GE(noLocks.refused() - beforeSaves, 3) << "every save met a refused lock";
    }
    EXPECT_FALSE(WriteFileAtomically(target, "locked again\r\n"));
    EXPECT_EQ(entries(dir.path()), left);
    const QStringList killed = hiddenEntries(dir.path());
    ASSERT_EQ(killed.size(), 1);
    ASSERT_TRUE(makeOlder(dir.filePath(killed[0]), 60));
    EXPECT_FALSE(WriteFileAtomically(target, "stale\r\n"));
    EXPECT_EQ(entries(dir.path()), "Sim1.csv ");
    EXPECT_EQ(readAll(target), "stale\r\n");
}

// Several programs save one file at once in such a folder: their temporaries have names of their
// own and no clean-up removes any, so every save is written whole and none is left.
TEST_P(AtomicFileWithoutLocks, ConcurrentSavesAllSucceedAndLeaveNoTemporary)
{
    test::ScratchMount disk(4096);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString folder = QString::fromStdString(disk.path());
    const QString target = folder + QStringLiteral("/Sim1.csv");
    const test::RefusedCall noLocks(test::Call::Lock, disk.path(), GetParam().error);
    constexpr int processes = 4;
    const int saves = test::RepeatsPerProcess(4000, test::TimeScale);

    const std::vector<std::string> reports = test::InConcurrentProcesses(processes, [&](int p) {
        int failed = 0;
        std::string first;
        for (int i = 0; i < saves; ++i) {
            if (const std::optional<WriteFailure> failure = WriteFileAtomically(target, saveContent(p, i))) {
                if (failed++ == 0)
                    first = "save " + std::to_string(i) + ": " + failure->reason.toStdString();
            }
        }
        return failed == 0 ? std::string() : std::to_string(failed) + " of " + std::to_string(saves) + " saves failed, first " + first;
    });

    for (int p = 0; p < processes; ++p)
        EXPECT_EQ(reports[static_cast<std::size_t>(p)], "") << "process " << p;
    EXPECT_TRUE(isWholeSave(readAll(target)));
    EXPECT_EQ(entries(folder), "Sim1.csv ") << "every temporary went";
    EXPECT_GE(noLocks.refused(), processes * saves) << "the saves met refused locks";
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileWithoutLocks, ::testing::ValuesIn(test::kNoLocksCases),
                         [](const ::testing::TestParamInfo<test::NoLocksCase>& info) { return info.param.name; });

// Two programs save one file in one folder where the lock of one is refused (another machine on
// a network folder whose lock service is not running) and the other's works. The locking one's
// clean-up finds the other's temporaries unlocked and takes none of them, so every save of both
// succeeds and no temporary is left.
TEST(AtomicFileMixedLocks, ALocklessAndALockingProgramNeverFailEachOthersSaves)
{
    test::ScratchMount disk(4096);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString folder = QString::fromStdString(disk.path());
    const QString target = folder + QStringLiteral("/Sim1.csv");
    const int saves = test::RepeatsPerProcess(3000, test::TimeScale);

    const std::vector<std::string> reports = test::InConcurrentProcesses(2, [&](int p) {
        // The fault lives in the process that arms it: the first program's locks alone fail.
        std::optional<test::RefusedCall> noLocks;
        if (p == 0)
            noLocks.emplace(test::Call::Lock, disk.path(), ENOLCK);
        int failed = 0;
        std::string first;
        for (int i = 0; i < saves; ++i) {
            if (const std::optional<WriteFailure> failure = WriteFileAtomically(target, saveContent(p, i))) {
                if (failed++ == 0)
                    first = "save " + std::to_string(i) + ": " + failure->reason.toStdString();
            }
        }
        std::string report;
        if (failed > 0)
            report = std::to_string(failed) + " of " + std::to_string(saves) + " saves failed, first " + first;
        if (noLocks && noLocks->refused() < saves)
            report += (report.empty() ? "" : "; ") + std::string("its saves met no refused lock");
        return report;
    });

    EXPECT_EQ(reports[0], "") << "the program whose locks are refused";
    EXPECT_EQ(reports[1], "") << "the program whose locks work";
    EXPECT_TRUE(isWholeSave(readAll(target)));
    EXPECT_EQ(entries(folder), "Sim1.csv ") << "every temporary went";
}

// In such a folder the locking program's save removes the temporary that a killed lockless save
// left once it is older than any save takes, and leaves the one that a lockless program's save
// is writing at that moment, which then becomes the file.
TEST(AtomicFileMixedLocks, AStaleUnlockedTemporaryGoesAndALiveOneStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const QString target = dir.filePath(QStringLiteral("Sim1.csv"));
    ASSERT_TRUE(writeFile(target, "old\r\n"));
    QString killed;
    {
        const test::RefusedCall noLocks(test::Call::Lock, folder, ENOLCK);
        ASSERT_TRUE(saveKilledMidway(target)) << "the save in the child ran to its end";
        const QStringList left = hiddenEntries(dir.path());
        ASSERT_EQ(left.size(), 1);
        killed = left[0];
    }
    ASSERT_TRUE(makeOlder(dir.filePath(killed), 60));

    // The lockless program's save stops right before it syncs its temporary until told to go on;
    // the child ends with 0 when that save was written.
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        ::alarm(static_cast<unsigned>(60 * test::TimeScale));
        const test::RefusedCall noLocks(test::Call::Lock, folder, ENOLCK);
        const test::BeforeCall paused(test::Call::Sync, folder, [&](const std::string& path) {
            if (path.find(".zorv-save-") == std::string::npos)
                return;
            char byte = 'r';
            static_cast<void>(::write(ready[1], &byte, 1));
            while (::read(go[0], &byte, 1) < 0 && errno == EINTR)
                ;
        });
        ::_exit(WriteFileAtomically(target, "live\r\n") ? 1 : 0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the lockless save did not reach its sync";
    QStringList live = hiddenEntries(dir.path());
    live.removeOne(killed);
    EXPECT_EQ(live.size(), 1) << sorted(live);

    EXPECT_FALSE(WriteFileAtomically(target, "locking\r\n"));
    EXPECT_EQ(readAll(target), "locking\r\n");
    EXPECT_EQ(hiddenEntries(dir.path()), live) << "the stale temporary goes, the live one stays";

    ::close(go[1]);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lockless save failed, status " << status;
    EXPECT_EQ(readAll(target), "live\r\n");
    EXPECT_EQ(entries(dir.path()), "Sim1.csv ");
}

// Another program's clean-up takes the temporary of a save before its rename (it took it for
// stale: the save was held up longer than any save takes, or the two clocks differ by more). The
// save starts again with a new temporary and is written; taken every time, it gives up after a
// few tries with the failed rename, leaving the old file and nothing else.
struct TakenCase {
    const char* name;
    int takes;  // how many of the save's temporaries are taken
    bool withoutLocks;
    bool written;
};

void PrintTo(const TakenCase& c, std::ostream* os)
{
    *os << c.name;
}

const TakenCase takenCases[] = {
    {"TakenOnce", 1, false, true},
    {"TakenOnceWithoutLocks", 1, true, true},
    {"TakenEveryTime", 1000, false, false},
};

class AtomicFileTakenTemporary : public ::testing::TestWithParam<TakenCase> {};

TEST_P(AtomicFileTakenTemporary, StartsTheSaveAgainAFewTimes)
{
    const TakenCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const QString target = dir.filePath(QStringLiteral("Sim1.csv"));
    ASSERT_TRUE(writeFile(target, "old\r\n"));
    int taken = 0;
    std::optional<WriteFailure> failure;
    {
        std::optional<test::RefusedCall> noLocks;
        if (c.withoutLocks)
            noLocks.emplace(test::Call::Lock, folder, ENOLCK);
        // Right before the temporary is synced, its name is removed.
        const test::BeforeCall takeIt(test::Call::Sync, folder, [&](const std::string& path) {
            if (taken < c.takes && path.find(".zorv-save-") != std::string::npos && ::unlink(path.c_str()) == 0)
                ++taken;
        });
        failure = WriteFileAtomically(target, "new\r\n");
    }
    if (c.written) {
        EXPECT_FALSE(failure) << failure->reason.toStdString();
        EXPECT_EQ(readAll(target), "new\r\n");
        EXPECT_EQ(taken, c.takes);
    } else {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->reason, "Cannot replace the file: no such file or directory.");
        EXPECT_EQ(readAll(target), "old\r\n");
        EXPECT_GT(taken, 1) << "the save did not start again";
    }
    EXPECT_EQ(entries(dir.path()), "Sim1.csv ");
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileTakenTemporary, ::testing::ValuesIn(takenCases),
                         [](const ::testing::TestParamInfo<TakenCase>& info) { return info.param.name; });

// A step of the save that fails once its temporary is made: the save fails with the step and
// the reason, the old file stays, and the temporary goes.
struct FailedStepCase {
    const char* name;
    test::Call call;
    int error;
    const char* reason;
    bool withoutLocks = false;  // the folder takes no locks either, so the temporary is unlocked
};

void PrintTo(const FailedStepCase& c, std::ostream* os)
{
    *os << c.name;
}

const FailedStepCase failedStepCases[] = {
    {"LockFailsOnTheDisk", test::Call::Lock, EIO, "Cannot create a file in the folder: the disk reported an error."},
    {"LockWithoutMemory", test::Call::Lock, ENOMEM, "Cannot create a file in the folder: cannot allocate memory."},
    {"SyncFailsOnTheDisk", test::Call::Sync, EIO, "Cannot write the file: the disk reported an error."},
    {"SyncFindsTheDiskFull", test::Call::Sync, ENOSPC, "Cannot write the file: the disk is full."},
    // The look at the temporary's name once it is made.
    {"NameCheckFailsOnTheDisk", test::Call::Stat, EIO, "Cannot create a file in the folder: the disk reported an error."},
    {"NameCheckFailsOnTheDiskWithoutLocks", test::Call::Stat, EIO,
     "Cannot create a file in the folder: the disk reported an error.", true},
};

class AtomicFileFailedStep : public ::testing::TestWithParam<FailedStepCase> {};

TEST_P(AtomicFileFailedStep, IsAFailureThatLeavesTheOldFileAndNoTemporary)
{
    const FailedStepCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("Sim1.csv"));
    ASSERT_TRUE(writeFile(target, "old\r\n"));
    std::optional<WriteFailure> failure;
    {
        std::optional<test::RefusedCall> noLocks;
        if (c.withoutLocks)
            noLocks.emplace(test::Call::Lock, dir.path().toStdString(), ENOLCK);
        const test::RefusedCall refused(c.call, dir.path().toStdString(), c.error);
        failure = WriteFileAtomically(target, "new\r\n");
        EXPECT_GE(refused.refused(), 1);
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, WriteFailure::Kind::Failed);
    EXPECT_EQ(failure->reason, QLatin1String(c.reason));
    EXPECT_EQ(readAll(target), "old\r\n");
    EXPECT_EQ(entries(dir.path()), "Sim1.csv ");
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFailedStep, ::testing::ValuesIn(failedStepCases),
                         [](const ::testing::TestParamInfo<FailedStepCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zorv
