// The temporaries of a whole-file save: how they are named, that a save cut off by a kill
// leaves one behind, and that the next save of that file removes exactly those of its own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <ostream>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "support/FileFaults.h"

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

// A save cut off between writing its temporary and renaming it (as by kill -9 while the data
// go to the disk) leaves the old file and the temporary; the next save of that file removes it.
TEST(AtomicFileTemporary, LeftByAKilledSaveIsRemovedByTheNextSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.path() + QStringLiteral("/Sim1.csv");
    ASSERT_TRUE(writeFile(target, "old\r\n"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file size limit ends the process by a signal in the middle of its write, with no
        // handler or clean-up run, as a kill does.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        static_cast<void>(WriteFileAtomically(target, QByteArray(1 << 20, 'n')));  // the signal ends it here
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save in the child ran to its end";
    ASSERT_EQ(WTERMSIG(status), SIGXFSZ);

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

// What stands in the folder next to the target before the save, and whether the save may take it.
enum class Entry { OwnFile, Folder, LinkToOwnFile, OtherUsersFile, FileOfARunningSave };

struct NeighbourCase {
    const char* name;
    Entry entry;
    bool removed;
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

}  // namespace
}  // namespace zorv
