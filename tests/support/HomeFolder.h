#pragma once
// The user's home folder ($HOME, which QDir::homePath() reads at each call) set to a folder of
// the test's while this lives, and put back as it was at its end.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace zorv::test {

class HomeFolder {
public:
    explicit HomeFolder(const QString& folder)
        : wasSet_(qEnvironmentVariableIsSet("HOME")), saved_(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(folder));
    }
    ~HomeFolder()
    {
        if (wasSet_)
            qputenv("HOME", saved_);
        else
            qunsetenv("HOME");
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    bool wasSet_;
    QByteArray saved_;
};

}  // namespace zorv::test
