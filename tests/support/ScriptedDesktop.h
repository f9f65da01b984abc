#pragma once
// A desktop for tests. It records every call and answers from scripts:
// - message boxes: answers queued with answerNext(); with none queued a style-48 box answers OK
//   and any other box is a test failure answered Cancel;
// - modal shows: the window is shown, the driver registered for its objectName runs (drive the
//   window: set texts, click buttons), and the window must be hidden when the driver returns;
//   drivers may show further windows modally (nested shows);
// - Save As: answers queued with answerSaveAs(); with none queued the dialog is a test failure
//   answered as cancelled;
// - a recording printer, a settable clock and screen size, the pointer with its history, quit().
//
//     ScriptedDesktop desktop;
//     desktop.answerNext(AnswerOK);                       // the next box answers OK
//     desktop.onShow("frmConc", [](Window& w) {
//         auto& conc = static_cast<frmConc&>(w);
//         conc.txtConc->setText("5");
//         conc.cmdOK->click();                            // OK hides the dialog
//     });
//     prog.forms.frmMain->cmdEmis->click();
//     EXPECT_EQ(desktop.shown(), QStringList{"frmConc"});
//     EXPECT_TRUE(desktop.messages().empty());

#include <QDateTime>
#include <QSize>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "support/RecordingPrinter.h"

namespace zorv {

struct MessageRecord {
    QString prompt;  // exactly as the program passed it
    int style = 0;
    QString title;
    int answer = 0;  // what the scripted desktop answered
    Pointer pointer = Pointer::Normal;  // the mouse pointer while the box was up
};

class ScriptedDesktop : public Desktop {
public:
    using Driver = std::function<void(Window&)>;

    ScriptedDesktop();
    ~ScriptedDesktop() override;

    // Message boxes.
    void answerNext(int answer) { answers_.push_back(answer); }
    const std::vector<MessageRecord>& messages() const { return messages_; }
    // The prompts asked so far, in order.
    QStringList prompts() const;
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }

    // Modal shows: drivers run in the order registered for the window's objectName.
    void onShow(const QString& objectName, Driver driver);
    // The objectNames of the windows shown modally, in order (nested ones as they start).
    const QStringList& shown() const { return shown_; }
    int pendingDrivers() const;

    // Save As.
    void answerSaveAs(const std::optional<QString>& fileName)
    {
        saveAnswers_.push_back({fileName.has_value(), fileName.value_or(QString())});
    }
    const std::vector<SaveAsRequest>& saveAsRequests() const { return saveRequests_; }

    RecordingPrinter& recordingPrinter() { return printer_; }
    // Jobs go to the given printer (a real one, for a print to a PDF file) instead of the
    // recording printer; nullptr goes back to it.
    void usePrinter(Printer* printer) { otherPrinter_ = printer; }
    void setNow(const QDateTime& now) { now_ = now; }
    void setScreenSize(const QSize& size) { screen_ = size; }
    // Every setPointer call, repeats included.
    const std::vector<Pointer>& pointerHistory() const { return pointerHistory_; }
    int quitCount() const { return quitCount_; }

    int messageBox(const QString& prompt, int style, const QString& title) override;
    void showModal(Window& window) override;
    std::optional<QString> saveFileName(const SaveAsRequest& request) override;
    Printer& printer() override { return otherPrinter_ ? *otherPrinter_ : printer_; }
    QDateTime now() override { return now_; }
    // Stands still unless set: what a window is given to draw is its count, whatever the
    // machine's load (a test of a deadline sets a clock of its own).
    std::chrono::steady_clock::time_point steadyNow() override;
    void setSteadyClock(std::function<std::chrono::steady_clock::time_point()> clock) { steadyClock_ = std::move(clock); }
    QSize screenSize() override { return screen_; }
    void setPointer(Pointer pointer) override;
    Pointer pointer() const override { return pointer_; }
    void quit() override { ++quitCount_; }

private:
    std::deque<int> answers_;
    std::vector<MessageRecord> messages_;
    std::map<QString, std::deque<Driver>> drivers_;
    QStringList shown_;
    struct SaveAnswer {
        bool chosen;
        QString fileName;
    };
    std::deque<SaveAnswer> saveAnswers_;
    std::vector<SaveAsRequest> saveRequests_;
    RecordingPrinter printer_;
    Printer* otherPrinter_ = nullptr;
    QDateTime now_;
    std::function<std::chrono::steady_clock::time_point()> steadyClock_;
    QSize screen_{1920, 1080};
    Pointer pointer_ = Pointer::Normal;
    std::vector<Pointer> pointerHistory_;
    int quitCount_ = 0;
};

}  // namespace zorv
