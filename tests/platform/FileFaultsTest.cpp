// The fault seam that the save and print tests stand on: which calls a RefusedCall refuses.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/FileFaults.h"

namespace zorv {
namespace {

// A path below the scratch folder, and whether a refusal armed for its folder "x" meets it.
struct WithinCase {
    const char* name;
    const char* path;
    bool refused;
};

void PrintTo(const WithinCase& c, std::ostream* os)
{
    *os << c.name;
}

const WithinCase withinCases[] = {
    {"TheFolderItself", "x", true},
    {"AFileInIt", "x/f", true},
    {"AFolderBelowIt", "x/sub", true},
    {"AFileBelowIt", "x/sub/f", true},
    {"AFolderWhoseNameBeginsWithItsName", "xy", false},
    {"AFileInThatFolder", "xy/f", false},
    {"TheFolderAboveIt", "", false},
};

class RefusedCallFolder : public ::testing::TestWithParam<WithinCase> {};

// flock and fsync on a descriptor of the path, and fstatat and open of the path (by its whole
// name, and by its last name in the folder above it), are refused exactly where the path is the
// folder or lies below it.
TEST_P(RefusedCallFolder, RefusesTheFolderAndWhatLiesBelowItAlone)
{
    const WithinCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("x/sub")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("xy")));
    for (const char* file : {"x/f", "x/sub/f", "xy/f"})
        ASSERT_TRUE(QFile(dir.filePath(QLatin1String(file))).open(QIODevice::WriteOnly)) << file;
    const std::string base = dir.path().toStdString();
    const std::string path = *c.path ? base + '/' + c.path : base;
    const std::string above = path.substr(0, path.rfind('/'));
    const std::string last = path.substr(path.rfind('/') + 1);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const int aboveFd = ::open(above.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(aboveFd, 0);

    const test::RefusedCall lock(test::Call::Lock, base + "/x", ENOLCK);
    const test::RefusedCall sync(test::Call::Sync, base + "/x", EIO);
    const test::RefusedCall look(test::Call::Stat, base + "/x", EIO);
    const test::RefusedCall opening(test::Call::Open, base + "/x", EACCES);
    struct stat info {};
    const auto failsWith = [](int result, int error) { return result == -1 && errno == error; };
    // An open that goes through is closed again.
    const auto openFailsWith = [](int opened, int error) {
        const bool failed = opened == -1 && errno == error;
        if (opened >= 0)
            ::close(opened);
        return failed;
    };
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    EXPECT_EQ(!locked && errno == ENOLCK, c.refused) << "flock";
    EXPECT_EQ(failsWith(::fsync(fd), EIO), c.refused) << "fsync";
    EXPECT_EQ(failsWith(::fstatat(AT_FDCWD, path.c_str(), &info, 0), EIO), c.refused) << "fstatat by its path";
    EXPECT_EQ(failsWith(::fstatat(aboveFd, last.c_str(), &info, 0), EIO), c.refused) << "fstatat in its folder";
    EXPECT_EQ(openFailsWith(::open(path.c_str(), O_RDONLY | O_CLOEXEC), EACCES), c.refused) << "open by its path";
    EXPECT_EQ(openFailsWith(::openat(aboveFd, last.c_str(), O_RDONLY | O_CLOEXEC), EACCES), c.refused)
        << "openat in its folder";
    EXPECT_EQ(lock.refused(), c.refused ? 1 : 0);
    EXPECT_EQ(sync.refused(), c.refused ? 1 : 0);
    EXPECT_EQ(look.refused(), c.refused ? 2 : 0);
    EXPECT_EQ(opening.refused(), c.refused ? 2 : 0);
    ::close(aboveFd);
    ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCallFolder, ::testing::ValuesIn(withinCases),
                         [](const ::testing::TestParamInfo<WithinCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zorv
