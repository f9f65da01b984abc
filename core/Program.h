#pragma once
// What one run of the program holds: the simulation state, the desktop it talks to, the
// program folder its run-time files are found under, and every window in its slot.
// Windows are built with the Program and reach all of it through that one reference.
// The main window lives above every subsystem, so the program's top (app/) hands the Program
// the function that touches it; the windows below reach it as a MainWindow.
//
// The Program is built after the application and destroyed before it: the application's owner
// (platform/Application.h) holds it in app/main.cpp and in the benchmark programs, and a test's
// fixture holds it inside the test run's application. The fonts of what it holds (its windows,
// the Diagram's picture) never outlive the application's font database.

#include <QString>
#include <memory>
#include <string>

#include "core/Forms.h"
#include "core/model/SimulationState.h"
#include "platform/Desktop.h"
#include "platform/wmf/WmfPictureFile.h"

namespace zorv {

class MainWindow;

class Program {
public:
    using MainWindowToucher = MainWindow& (*)(Program&);

    // Builds the program with the state every run starts with: the unit signs; the flags, help
    // key, database operation and file counter of a new run; the paths of the two databases in
    // the folder DataFile under programFolder (whether the files exist is not asked); the
    // message-box styles and the message table. Nothing else of the state is written and no
    // window is built.
    Program(Desktop& desktop, QString programFolder, MainWindowToucher touchMainWindow);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    SimulationState st;
    Desktop& desktop;
    const QString programFolder;  // the folder of the executable, without a trailing separator
    Forms forms;
    // The picture file of the Diagram windows, with the bytes their load steps read last and the
    // picture those gave (accepted or refused), for every later load step of them.
    WmfPictureFile diagramPicture;

    // Shows a message box with a prompt, a style held as decimal text ("48", "33") and a title,
    // stores the answer as text in MsgAnswer ("1" OK, "2" Cancel) and returns the answer code.
    int msgBox(const std::string& prompt, const std::string& style, const std::string& title);

    void setPointer(Pointer pointer) { desktop.setPointer(pointer); }

    // A run-time file under the program folder, written as the program names it
    // ("\Images\Check.ico", "/HelpFile/Calcs.rtf"): separators of either kind, and
    // each name found whatever its letter case. Returns the path even when no file matches.
    QString runtimeFile(const QString& relativePath) const;

    // The main window, built hidden with its load step when it does not exist.
    MainWindow& mainWindow() { return touchMainWindow_(*this); }

private:
    MainWindowToucher touchMainWindow_;
};

}  // namespace zorv
