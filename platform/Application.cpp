#include "platform/Application.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ClassicLook.h"
#include "platform/Fonts.h"

namespace zorv {

namespace {

Application* running = nullptr;

// The user's name as the session knows it; the user's number where the system has no name.
QByteArray userName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QByteArray(pw->pw_name);
    return QByteArray::number(qulonglong(::geteuid()));
}

// Whether path is a folder of the user's, not a link, private to the user (made so when it is
// the user's with other modes).
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 07777) == 0700)
        return true;
    return ::chmod(path.constData(), 0700) == 0;
}

}  // namespace

QString EnsureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return {};
    const QByteArray temp = QFile::encodeName(QDir::tempPath());
    QByteArray folder = temp + "/runtime-" + userName();
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        folder.clear();
    if (folder.isEmpty() || !isPrivateFolder(folder)) {
        // The name is another's: a folder of its own, private from its making.
        QByteArray pattern = temp + "/zorv-runtime-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return {};
        folder = pattern;
    }
    qputenv("XDG_RUNTIME_DIR", folder);
    return QFile::decodeName(folder);
}

Application::Application(int& argc, char** argv, Look look)
{
    EnsureRuntimeFolder();
    qt_ = std::make_unique<QApplication>(argc, argv);
    running = this;
    switch (look) {
    case Look::Classic:
        SetUpClassicLook();
        break;
    case Look::FontSubstitutions:
        InstallFontSubstitutions();
        break;
    case Look::Plain:
        break;
    }
}

Application::~Application()
{
    destroyOwned();
    running = nullptr;
    qt_.reset();
}

void Application::destroyOwned()
{
    while (!owned_.empty()) {
        // Out of the list before it goes, so that what its destructor asks of the list is sound.
        std::unique_ptr<Owned> last = std::move(owned_.back());
        owned_.pop_back();
        last.reset();
    }
    // What they left for deletion (windows closed with deleteLater) goes with them, inside the
    // application.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Application::exec()
{
    return QApplication::exec();
}

Application* Application::instance()
{
    return running;
}

}  // namespace zorv
