#pragma once
// The user's home folder ($HOME, which QDir::homePath() reads at each call) set to a folder of
// the test's while this lives, and put back as it was at its end; and a program's folder and a
// home folder each on a small scratch disk of its own, which can be made read-only.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "support/FileFaults.h"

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

// Two scratch disks of 64 KB, the program's folder and the home folder ($HOME while this lives,
// once both are mounted).
class ProgramAndHomeDisks {
public:
    ProgramAndHomeDisks()
    {
        if (mounted())
            home_.emplace(homePath());
    }
    // False where mounting is not allowed (the tests then skip); why() says what failed.
    bool mounted() const { return program_.mounted() && homeDisk_.mounted(); }
    const std::string& why() const { return program_.mounted() ? homeDisk_.why() : program_.why(); }
    QString programPath() const { return QString::fromStdString(program_.path()); }
    QString homePath() const { return QString::fromStdString(homeDisk_.path()); }
    // Makes the disks read-only as asked (a disk not asked for stays as it is).
    bool setReadOnly(bool program, bool home)
    {
        return (!program || program_.setReadOnly(true)) && (!home || homeDisk_.setReadOnly(true));
    }

private:
    ScratchMount program_{64};
    ScratchMount homeDisk_{64};
    std::optional<HomeFolder> home_;
};

}  // namespace zorv::test
