#include <QCoreApplication>

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "core/Program.h"
#include "platform/Application.h"
#include "platform/QtDesktop.h"

int main(int argc, char** argv)
{
    zorv::Application app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    zorv::QtDesktop& desktop = app.make<zorv::QtDesktop>(programFolder);
    zorv::Program& prog = app.make<zorv::Program>(desktop, programFolder, zorv::TouchMainWindow);
    // The splash's load step is the program's first code; its timer hands over to the main window.
    prog.forms.frmSplash->show();
    return app.exec();
}
