// "&Save To File" on the main window: the Save As request, the file written, the counter of
// the proposed names, the focus, and what the user is told when the file cannot be written.

#include <QDir>
#include <ostream>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "CsvTestSupport.h"
#include "app/MainWindowTestSupport.h"
#include "platform/ClockText.h"
#include "support/FileFaults.h"

namespace zorv {
namespace {

using testing::GoldenFile;
using testing::ReadBytes;

class SaveToFile : public testing::MainWindowFixture {
protected:
    // Computed from the inputs of the golden file atrazine-loam-120.csv, with its texts.
    frmMain& computed()
    {
        frmMain& m = main();
        acceptAllSteps();
        m.cmdRunSm->click();
        prog.st.AppVersion = "Version 3.00";
        prog.st.SimID = "Field 7 trial";
        prog.st.SimComments = "Spring application; 1.5 kg/ha";
        prog.st.CurChemName = "Atrazine";
        prog.st.CurEnvName = "Loam with roots";
        desktop.setNow(QDateTime(QDate(2026, 12, 16), QTime(12, 3, 44)));
        // The user reaches the button with the keyboard or the mouse.
        m.cmdFile->setFocus();
        return m;
    }

    // The golden file with its date line as the desktop's clock writes it.
    QByteArray expectedFile()
    {
        QByteArray golden = GoldenFile("atrazine-loam-120.csv");
        const QByteArray goldenDate = "Date:,12/16/26,Time:,12:03:44 PM\r\n";
        EXPECT_TRUE(golden.contains(goldenDate));
        const QDateTime now = desktop.now();
        return golden.replace(goldenDate, "Date:," + DateText(now).toLatin1() + ",Time:," + TimeText(now).toLatin1()
                                              + "\r\n");
    }
};

TEST_F(SaveToFile, SaveAsRequestAndTheFileWritten)
{
    frmMain& m = computed();
    const QString target = folder.path() + QStringLiteral("/Sim1.csv");
    desktop.answerSaveAs(target);
    const std::size_t pointerCalls = desktop.pointerHistory().size();
    m.cmdFile->click();

    ASSERT_EQ(desktop.saveAsRequests().size(), 1u);
    const SaveAsRequest& r = desktop.saveAsRequests()[0];
    EXPECT_EQ(r.title, "Save Simulation Data");
    EXPECT_EQ(r.filter, "CSV (*.csv)|*.csv");
    EXPECT_EQ(r.defaultExtension, "csv");
    EXPECT_EQ(r.initialFolder, prog.programFolder);
    EXPECT_EQ(r.fileName, "Sim1.csv");
    EXPECT_TRUE(r.promptOverwrite);
    EXPECT_TRUE(r.hideReadOnly);
    EXPECT_TRUE(r.pathMustExist);

    EXPECT_EQ(ReadBytes(target), expectedFile());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(prog.st.SaveCount, 2);
    EXPECT_EQ(m.focusWidget(), m.cmdAbout);
    // The busy pointer while the file is written.
    EXPECT_EQ(std::vector<Pointer>(desktop.pointerHistory().begin() + pointerCalls, desktop.pointerHistory().end()),
              (std::vector<Pointer>{Pointer::Busy, Pointer::Normal}));
    // Only the file itself is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Sim1.csv"});
}

TEST_F(SaveToFile, TheClockIsTheDesktopsAndTheDateLineFollowsIt)
{
    frmMain& m = computed();
    desktop.setNow(QDateTime(QDate(2031, 3, 9), QTime(23, 59, 58)));
    const QString target = folder.path() + QStringLiteral("/clock.csv");
    desktop.answerSaveAs(target);
    m.cmdFile->click();
    const QList<QByteArray> lines = ReadBytes(target).split('\n');
    ASSERT_GT(lines.size(), 7);
    EXPECT_TRUE(lines[6].startsWith("Date:,")) << lines[6].toStdString();
    EXPECT_TRUE(lines[6].contains("2031") || lines[6].contains(",3/9/31,")) << lines[6].toStdString();
    EXPECT_TRUE(lines[6].contains(",Time:,23:59:58") || lines[6].contains(",Time:,11:59:58 PM"))
        << lines[6].toStdString();
}

TEST_F(SaveToFile, ExistingFileIsReplacedAndTheCounterRunsOn)
{
    frmMain& m = computed();
    const QString target = writeRuntimeFile(QStringLiteral("Sim1.csv"), QByteArray(20000, 'o'));
    desktop.answerSaveAs(target);
    m.cmdFile->click();
    EXPECT_EQ(ReadBytes(target), expectedFile());

    // The failed check of a dialog left by Cancel does not stop an export of the computed values.
    prog.st.ValidationFailed = true;
    m.cmdFile->setFocus();
    desktop.answerSaveAs(folder.path() + QStringLiteral("/second.csv"));
    m.cmdFile->click();
    ASSERT_EQ(desktop.saveAsRequests().size(), 2u);
    EXPECT_EQ(desktop.saveAsRequests()[1].fileName, "Sim2.csv");
    EXPECT_EQ(ReadBytes(folder.path() + QStringLiteral("/second.csv")), expectedFile());
    EXPECT_EQ(prog.st.SaveCount, 3);
    EXPECT_EQ(m.focusWidget(), m.cmdAbout);
}

TEST_F(SaveToFile, CounterKeepsCountingPast32767)
{
    frmMain& m = computed();
    prog.st.SaveCount = 32767;
    for (const char* proposed : {"Sim32767.csv", "Sim32768.csv"}) {
        desktop.answerSaveAs(folder.path() + u'/' + QLatin1String(proposed));
        m.cmdFile->click();
        EXPECT_EQ(desktop.saveAsRequests().back().fileName, proposed);
        EXPECT_TRUE(QFileInfo::exists(folder.path() + u'/' + QLatin1String(proposed)));
    }
    EXPECT_EQ(prog.st.SaveCount, 32769);
}

TEST_F(SaveToFile, CancelWritesNothingAndMovesNothing)
{
    frmMain& m = computed();
    desktop.answerSaveAs(std::nullopt);  // Cancel
    desktop.answerSaveAs(QString());     // a dialog that returns no name
    m.cmdFile->click();
    m.cmdFile->click();
    EXPECT_EQ(desktop.saveAsRequests().size(), 2u);
    EXPECT_EQ(desktop.saveAsRequests()[1].fileName, "Sim1.csv");
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(prog.st.SaveCount, 1);
    EXPECT_EQ(m.focusWidget(), m.cmdFile);
}

// A save that cannot be completed: the user is told which file and why; a file of that name
// keeps its old content and nothing else is left in its folder.
struct FailureCase {
    const char* name;
    bool needsMount;
    const char* reason;  // what the message says after the file's name
    // Prepares the folder (with old content at the target where it applies); returns the
    // target, or an empty text when the machine cannot set the case up.
    std::function<QString(testing::TinyTmpfs& fs, const QString& scratch)> setUp;
    std::function<void(const QString& target)> tearDown;
    // A system call that fails on the files of the target's folder during the save, where error
    // is not 0 (test::RefusedCall).
    struct {
        test::Call call = test::Call::Lock;
        int error = 0;
    } refused = {};
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

QString writeOld(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("old content\r\n") != 13)
        return {};
    return path;
}

const FailureCase failureCases[] = {
    {"FolderMissing", false, "Cannot create a file in the folder: no such file or directory.",
     [](testing::TinyTmpfs&, const QString& scratch) { return scratch + QStringLiteral("/gone/Sim1.csv"); }, {}},
    {"FolderInTheWay", false, "Cannot replace the file: is a directory.",
     [](testing::TinyTmpfs&, const QString& scratch) {
         const QString target = scratch + QStringLiteral("/Sim1.csv");
         return QDir().mkpath(target + QStringLiteral("/inside")) ? target : QString();
     },
     {}},
    {"ReadOnlyFolder", true, "Cannot create a file in the folder: the disk is read-only.",
     [](testing::TinyTmpfs& fs, const QString&) {
         const QString target = writeOld(fs.path() + QStringLiteral("/Sim1.csv"));
         return !target.isEmpty() && fs.remountReadOnly() ? target : QString();
     },
     {}},
    {"DiskFull", true, "Cannot write the file: the disk is full.",
     [](testing::TinyTmpfs& fs, const QString&) {
         const QString target = writeOld(fs.path() + QStringLiteral("/Sim1.csv"));
         return !target.isEmpty() && testing::FillDisk(fs.path() + QStringLiteral("/filler")) > 0 ? target
                                                                                                 : QString();
     },
     {}},
    {"RenameRefused", true, "Cannot replace the file: access is denied.",
     [](testing::TinyTmpfs& fs, const QString&) {
         const QString target = writeOld(fs.path() + QStringLiteral("/Sim1.csv"));
         return !target.isEmpty() && testing::SetImmutable(target, true) ? target : QString();
     },
     [](const QString& target) { testing::SetImmutable(target, false); }},
    // 300 characters: more than any folder takes.
    {"NameTooLong", false, "Cannot create the file: the name is too long.",
     [](testing::TinyTmpfs&, const QString& scratch) { return scratch + u'/' + QString(296, u'n') + ".csv"; }, {}},
    // The lock of the temporary fails for another reason than a folder without locks.
    {"LockFailsOnTheDisk", false, "Cannot create a file in the folder: the disk reported an error.",
     [](testing::TinyTmpfs&, const QString& scratch) { return writeOld(scratch + QStringLiteral("/Sim1.csv")); }, {},
     {test::Call::Lock, EIO}},
    {"SyncFailsOnTheDisk", false, "Cannot write the file: the disk reported an error.",
     [](testing::TinyTmpfs&, const QString& scratch) { return writeOld(scratch + QStringLiteral("/Sim1.csv")); }, {},
     {test::Call::Sync, EIO}},
};

class SaveToFileFailure : public SaveToFile, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveToFileFailure, UserIsToldAndTheOldFileStays)
{
    const FailureCase& c = GetParam();
    testing::TinyTmpfs fs;
    if (c.needsMount && !fs.mounted())
        GTEST_SKIP() << test::kCannotMount;
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    testing::SetUpFailure().clear();
    const QString target = c.setUp(fs, scratch.path());
    if (target.isEmpty())
        GTEST_SKIP() << (testing::SetUpFailure().empty() ? "this machine cannot set the case up"
                                                         : testing::SetUpFailure());
    const QString folderPath = QFileInfo(target).absolutePath();
    const QStringList before = QDir(folderPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const bool oldFile = QFileInfo(target).isFile();

    frmMain& m = computed();
    prog.st.SaveCount = 4;
    desktop.answerSaveAs(target);
    {
        std::optional<test::RefusedCall> refused;
        if (c.refused.error != 0)
            refused.emplace(c.refused.call, QFile::encodeName(folderPath).toStdString(), c.refused.error);
        m.cmdFile->click();
        if (refused) {
            EXPECT_GE(refused->refused(), 1) << "the save met the refused call";
        }
    }

    ASSERT_EQ(desktop.messages().size(), 1u);
    const MessageRecord& msg = desktop.messages()[0];
    EXPECT_EQ(msg.style, StyleWarn);
    EXPECT_EQ(msg.title, "Save Simulation Data");
    EXPECT_TRUE(msg.prompt.startsWith(QStringLiteral("The simulation data were not saved to the file\r\n")
                                      + QDir::toNativeSeparators(target) + QStringLiteral("\r\n\r\n")))
        << msg.prompt.toStdString();
    const QString reason = msg.prompt.section(QStringLiteral("\r\n\r\n"), 1);
    EXPECT_EQ(reason, QLatin1String(c.reason));
    EXPECT_FALSE(reason.trimmed().isEmpty()) << "no reason given";
    EXPECT_EQ(prog.st.MsgAnswer, "1");

    if (oldFile) {
        EXPECT_EQ(ReadBytes(target), "old content\r\n");
    }
    EXPECT_EQ(QDir(folderPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    EXPECT_EQ(prog.st.SaveCount, 4);
    EXPECT_EQ(m.focusWidget(), m.cmdFile);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
    if (c.tearDown)
        c.tearDown(target);

    // Nothing stays open or stuck: the next export to a good place works and counts.
    m.cmdFile->setFocus();
    desktop.answerSaveAs(folder.path() + QStringLiteral("/Sim4.csv"));
    m.cmdFile->click();
    EXPECT_EQ(ReadBytes(folder.path() + QStringLiteral("/Sim4.csv")), expectedFile());
    EXPECT_EQ(prog.st.SaveCount, 5);
    EXPECT_EQ(m.focusWidget(), m.cmdAbout);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveToFileFailure, ::testing::ValuesIn(failureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A folder that takes no locks (test::kNoLocksCases): each save is written all the same, without
// a word to the user, and leaves the file alone in its folder.
class SaveToFileWithoutLocks : public SaveToFile, public ::testing::WithParamInterface<test::NoLocksCase> {};

TEST_P(SaveToFileWithoutLocks, EverySaveIsWrittenAndLeavesTheFileAlone)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    const QString target = shared.path() + QStringLiteral("/Sim1.csv");
    frmMain& m = computed();
    const test::RefusedCall noLocks(test::Call::Lock, QFile::encodeName(shared.path()).toStdString(), GetParam().error);
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        m.cmdFile->setFocus();
        desktop.answerSaveAs(target);
        m.cmdFile->click();
        EXPECT_TRUE(desktop.messages().empty()) << desktop.messages().back().prompt.toStdString();
        EXPECT_EQ(ReadBytes(target), expectedFile());
        EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Sim1.csv"});
        EXPECT_EQ(prog.st.SaveCount, save + 1);
        EXPECT_EQ(m.focusWidget(), m.cmdAbout);
    }
    EXPECT_GE(noLocks.refused(), 3) << "every save met a refused lock";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveToFileWithoutLocks, ::testing::ValuesIn(test::kNoLocksCases),
                         [](const ::testing::TestParamInfo<test::NoLocksCase>& info) { return info.param.name; });

// A name the folder takes is saved however long it is, though the temporary written first has
// a longer name: the file alone is left in the folder.
TEST_F(SaveToFile, ANameAsLongAsTheFolderTakesIsSaved)
{
    const long nameMax = ::pathconf(QFile::encodeName(folder.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    frmMain& m = computed();
    for (const long bytes : {nameMax - 18, nameMax - 17, nameMax - 1, nameMax}) {
        SCOPED_TRACE(bytes);
        const QString name = QString(bytes - 4, u'L') + QStringLiteral(".csv");
        m.cmdFile->setFocus();
        desktop.answerSaveAs(folder.path() + u'/' + name);
        m.cmdFile->click();
        EXPECT_TRUE(desktop.messages().empty()) << desktop.messages().back().prompt.toStdString();
        EXPECT_EQ(ReadBytes(folder.path() + u'/' + name), expectedFile());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        ASSERT_TRUE(QFile::remove(folder.path() + u'/' + name));
    }
}

// A file the save must not replace: its content, owner and links stay, and the user is told why.
// The target is the name the user picked; it may be a symbolic link to the file.
struct RefusedCase {
    const char* name;
    bool otherOwner;  // the file belongs to another user
    bool secondLink;  // the file has a second hard link
    bool viaSymlink;  // the picked name is a symbolic link to the file
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr const char* kOtherOwnerReason = "The file was not replaced because it belongs to another user.\r\n"
                                          "Please choose another name or folder.";
constexpr const char* kSecondLinkReason = "The file was not replaced because it also has another name\r\n"
                                          "(a hard link), which would keep the old content.\r\n"
                                          "Please choose another name or folder.";

const RefusedCase refusedCases[] = {
    {"LinkToAnotherUsersFileWithASecondLink", true, true, true, kOtherOwnerReason},
    {"LinkToAnotherUsersFile", true, false, true, kOtherOwnerReason},
    {"AnotherUsersFile", true, false, false, kOtherOwnerReason},
    {"OwnFileWithASecondLink", false, true, false, kSecondLinkReason},
    {"LinkToOwnFileWithASecondLink", false, true, true, kSecondLinkReason},
};

class SaveToFileRefused : public SaveToFile, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SaveToFileRefused, UserIsToldAndTheFileStaysAsItWas)
{
    const RefusedCase& c = GetParam();
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString file = other.path() + QStringLiteral("/data.csv");
    const QString secondLink = other.path() + QStringLiteral("/data-copy.csv");
    ASSERT_FALSE(writeOld(file).isEmpty());
    if (c.secondLink) {
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(secondLink).constData()), 0);
    }
    if (c.otherOwner && !test::GiveToAnotherUser(QFile::encodeName(file).toStdString()))
        GTEST_SKIP() << test::kCannotGiveAway;
    const QString target = c.viaSymlink ? folder.path() + QStringLiteral("/Sim1.csv") : file;
    if (c.viaSymlink) {
        ASSERT_TRUE(QFile::link(file, target));
    }
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    const QStringList otherBefore = QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QStringList folderBefore = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

    frmMain& m = computed();
    prog.st.SaveCount = 4;
    desktop.answerSaveAs(target);
    m.cmdFile->click();

    ASSERT_EQ(desktop.messages().size(), 1u);
    const MessageRecord& msg = desktop.messages()[0];
    EXPECT_EQ(msg.style, StyleWarn);
    EXPECT_EQ(msg.title, "Save Simulation Data");
    EXPECT_EQ(msg.prompt, QStringLiteral("The simulation data were not saved to the file\r\n")
                              + QDir::toNativeSeparators(target) + QStringLiteral("\r\n\r\n")
                              + QLatin1String(c.reason));

    // The very file, with its content, owner, mode and links; the picked link is still a link.
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(ReadBytes(file), "old content\r\n");
    if (c.secondLink) {
        EXPECT_EQ(ReadBytes(secondLink), "old content\r\n");
    }
    if (c.viaSymlink) {
        EXPECT_EQ(QFileInfo(target).symLinkTarget(), file);
    }
    EXPECT_EQ(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden), otherBefore);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), folderBefore);
    EXPECT_EQ(prog.st.SaveCount, 4);
    EXPECT_EQ(m.focusWidget(), m.cmdFile);
    EXPECT_EQ(desktop.pointer(), Pointer::Normal);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveToFileRefused, ::testing::ValuesIn(refusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A picked name that is a symbolic link to a plain file of the user's: the file it names gets
// the export, and the link stays.
TEST_F(SaveToFile, LinkToAnOwnFileIsFollowed)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString file = writeOld(other.path() + QStringLiteral("/data.csv"));
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    const QString target = folder.path() + QStringLiteral("/Sim1.csv");
    ASSERT_TRUE(QFile::link(file, target));

    frmMain& m = computed();
    desktop.answerSaveAs(target);
    m.cmdFile->click();

    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(QFileInfo(target).symLinkTarget(), file);
    EXPECT_EQ(ReadBytes(file), expectedFile());
    struct stat replaced {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &replaced), 0);
    EXPECT_EQ(replaced.st_mode & 07777, 0640u) << "the file keeps its permissions";
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.csv"});
    EXPECT_EQ(prog.st.SaveCount, 2);
}

}  // namespace
}  // namespace zorv
