#include <QApplication>

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "core/Program.h"
#include "platform/ClassicLook.h"
#include "platform/QtDesktop.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zorv::SetUpClassicLook();
    const QString programFolder = QCoreApplication::applicationDirPath();
    zorv::QtDesktop desktop(programFolder);
    zorv::Program prog(desktop, programFolder, zorv::TouchMainWindow);
    // The splash's load step is the program's first code; its timer hands over to the main window.
    prog.forms.frmSplash->show();
    return app.exec();
}
