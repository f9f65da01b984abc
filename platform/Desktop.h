#pragma once
// The one seam between the program's windows and the user's desktop. Every message box, modal
// show, file dialog, print job, clock reading, screen query and pointer change goes through it,
// so that tests can install a scripted desktop and drive every dialog flow without a display.

#include <QDateTime>
#include <QSize>
#include <QString>
#include <chrono>
#include <optional>

namespace zorv {

class Window;
class Printer;

// The mouse pointer is one setting, not a stack: the last call wins.
enum class Pointer { Normal, Busy };

// Message-box answer codes, as the program stores them in MsgAnswer.
inline constexpr int AnswerOK = 1;
inline constexpr int AnswerCancel = 2;

// Message-box styles: 48 = OK button with the exclamation icon; 33 = OK and Cancel with the question icon.
inline constexpr int StyleWarn = 48;
inline constexpr int StyleQuery = 33;

struct SaveAsRequest {
    QString title;
    QString filter;            // "CSV (*.csv)|*.csv": description and pattern separated by '|'
    QString defaultExtension;  // without the dot
    QString initialFolder;
    QString fileName;          // proposed name
    bool promptOverwrite = true;
    bool hideReadOnly = true;
    bool pathMustExist = true;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // Shows a modal message box and returns the answer code (AnswerOK or AnswerCancel).
    // The prompt keeps its exact line breaks ("\r\n" or "\n\r"); the implementation shows each as one break.
    virtual int messageBox(const QString& prompt, int style, const QString& title) = 0;

    // Shows the window modally; returns once it is hidden or destroyed.
    virtual void showModal(Window& window) = 0;

    // The Save As dialog; nullopt when the user cancels or the dialog fails.
    virtual std::optional<QString> saveFileName(const SaveAsRequest& request) = 0;

    virtual Printer& printer() = 0;
    virtual QDateTime now() = 0;
    // The steady clock that drawing deadlines are read on (a picture given up once its time has
    // passed): the machine's own unless a test's desktop holds it still.
    virtual std::chrono::steady_clock::time_point steadyNow() { return std::chrono::steady_clock::now(); }
    // The desktop's size in pixels.
    virtual QSize screenSize() = 0;
    virtual void setPointer(Pointer pointer) = 0;
    virtual Pointer pointer() const = 0;
    // Ends the program: every window, shown or hidden, goes with it.
    virtual void quit() = 0;
};

// The busy pointer from here to the end of the scope: Busy when made, Normal when it goes, on
// every way out. For a path that sets the normal pointer as its very last step whichever way it
// ends; where a message box comes after the normal pointer, set the pointer by hand.
class BusyPointer {
public:
    explicit BusyPointer(Desktop& desktop) : desktop_(desktop) { desktop_.setPointer(Pointer::Busy); }
    ~BusyPointer() { desktop_.setPointer(Pointer::Normal); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Desktop& desktop_;
};

}  // namespace zorv
