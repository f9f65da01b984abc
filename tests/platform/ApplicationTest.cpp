// The application owner: what it is given goes before the application, the last made first, with
// the windows it left for deletion; and its runtime folder: where the environment names none, the
// run is given a folder of the user's that only the user can enter, so that Qt finds it without a
// warning; an unsafe folder of that name is made private, and a name held by something else is
// passed over.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Application.h"

namespace zorv {
namespace {

// Sets an environment variable (unset where value is null) until its end.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        value ? qputenv(name, value) : qunsetenv(name);
    }
    ~EnvironmentVariable() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// What Qt says while it lives.
class QtMessages {
public:
    QtMessages() : previous_(qInstallMessageHandler(&QtMessages::record)) { texts().clear(); }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    static QStringList& texts()
    {
        static QStringList all;
        return all;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { texts() << text; }
    QtMessageHandler previous_;
};

QString userName()
{
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(::geteuid());
}

// An object given to the application: at its end it notes its name, whether the application was
// still there, and leaves a window for deletion.
struct Noted {
    static std::vector<std::string>& ends()
    {
        static std::vector<std::string> all;
        return all;
    }
    explicit Noted(std::string n = "once") : name(std::move(n)) {}
    ~Noted()
    {
        ends().push_back(name + (QCoreApplication::instance() ? " inside" : " outside"));
        left = new QWidget;
        left->deleteLater();
    }
    std::string name;
    static inline QPointer<QWidget> left;
};

// The test binary's main runs inside an Application; what this test gives it goes at
// destroyOwned(), as it would at the application's end, the application still there.
TEST(ApplicationOwner, DestroysWhatItOwnsLastFirstInsideTheApplication)
{
    Application* app = Application::instance();
    ASSERT_NE(app, nullptr);
    Noted::ends().clear();
    app->make<Noted>("first");
    Noted& shared = app->once<Noted>();
    EXPECT_EQ(&app->once<Noted>(), &shared);
    EXPECT_EQ(shared.name, "once");
    app->make<std::string>("not noted");
    EXPECT_TRUE(Noted::ends().empty());
    app->destroyOwned();
    EXPECT_EQ(Noted::ends(), (std::vector<std::string>{"once inside", "first inside"}));
    EXPECT_TRUE(Noted::left.isNull()) << "the window left for deletion outlived what left it";
    // Nothing is kept: a later once() makes a new one.
    EXPECT_EQ(app->once<Noted>().name, "once");
    app->destroyOwned();
}

struct RuntimeCase {
    const char* name;
    std::function<void(const QString& standard)> prepare;  // given the folder's standard path
    bool standardName;                                     // the folder given is that one
};

TEST(RuntimeFolder, AFolderOnlyTheUserCanEnterIsNamedWhereNoneIs)
{
    const RuntimeCase cases[] = {
        {"none there", [](const QString&) {}, true},
        {"the user's, open to others", [](const QString& standard) { ASSERT_EQ(::mkdir(QFile::encodeName(standard), 0755), 0); },
         true},
        {"a file of that name", [](const QString& standard) {
             QFile f(standard);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false},
        {"a link of that name to a folder of the user's", [](const QString& standard) {
             ASSERT_TRUE(QDir().mkpath(standard + QStringLiteral("-target")));
             ASSERT_TRUE(QFile::link(standard + QStringLiteral("-target"), standard));
         },
         false},
    };
    for (const RuntimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const EnvironmentVariable tmpdir("TMPDIR", QFile::encodeName(temp.path()).constData());
        const EnvironmentVariable runtime("XDG_RUNTIME_DIR", nullptr);
        const QString standard = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
        ASSERT_TRUE(standard.startsWith(temp.path()));
        c.prepare(standard);

        const QString folder = EnsureRuntimeFolder();
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), folder);
        if (c.standardName)
            EXPECT_EQ(folder, standard);
        else
            EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("zorv-runtime-"))) << folder.toStdString();
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, ::geteuid());
        EXPECT_EQ(info.st_mode & 07777, 0700u);

        // Qt takes it as it is, without a word.
        const QtMessages messages;
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), folder);
        EXPECT_EQ(QtMessages::texts(), QStringList());
    }
}

// A runtime folder the environment names is left to it.
TEST(RuntimeFolder, OneTheEnvironmentNamesIsKept)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const EnvironmentVariable tmpdir("TMPDIR", QFile::encodeName(temp.path()).constData());
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(EnsureRuntimeFolder(), QString());
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), "/run/user/4242");
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace zorv
