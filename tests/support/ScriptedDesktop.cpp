#include "support/ScriptedDesktop.h"

#include <QPointer>
#include <gtest/gtest.h>

#include "platform/Window.h"
#include "support/MachineClock.h"

namespace zorv {

ScriptedDesktop::ScriptedDesktop() : now_(QDate(2024, 3, 5), QTime(14, 30, 15)) {}

ScriptedDesktop::~ScriptedDesktop() = default;

QStringList ScriptedDesktop::prompts() const
{
    QStringList all;
    for (const MessageRecord& m : messages_)
        all += m.prompt;
    return all;
}

int ScriptedDesktop::messageBox(const QString& prompt, int style, const QString& title)
{
    const bool okOnly = (style & 0x07) == 0;
    int answer = AnswerCancel;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
        if (okOnly && answer != AnswerOK) {
            ADD_FAILURE() << "answer " << answer << " queued for a box that has only OK: "
                          << prompt.toStdString();
            answer = AnswerOK;
        }
    } else if (okOnly) {
        answer = AnswerOK;
    } else {
        ADD_FAILURE() << "no answer queued for the box \"" << title.toStdString() << "\": " << prompt.toStdString();
    }
    messages_.push_back({prompt, style, title, answer, pointer_});
    return answer;
}

void ScriptedDesktop::onShow(const QString& objectName, Driver driver)
{
    drivers_[objectName].push_back(std::move(driver));
}

int ScriptedDesktop::pendingDrivers() const
{
    int n = 0;
    for (const auto& [name, queue] : drivers_)
        n += static_cast<int>(queue.size());
    return n;
}

void ScriptedDesktop::showModal(Window& window)
{
    const QString name = window.objectName();
    shown_ += name;
    QPointer<Window> guard(&window);
    window.show();

    auto found = drivers_.find(name);
    if (found == drivers_.end() || found->second.empty()) {
        ADD_FAILURE() << "no driver for the modal window " << name.toStdString();
        window.hide();
        return;
    }
    // Taken off the queue first, so that a nested show of the same window gets the next driver.
    Driver driver = std::move(found->second.front());
    found->second.pop_front();
    driver(window);

    if (guard && !guard->isHidden()) {
        ADD_FAILURE() << "the modal window " << name.toStdString() << " is still shown after its driver";
        guard->hide();
    }
}

std::optional<QString> ScriptedDesktop::saveFileName(const SaveAsRequest& request)
{
    saveRequests_.push_back(request);
    if (saveAnswers_.empty()) {
        ADD_FAILURE() << "no answer queued for the Save As dialog \"" << request.title.toStdString() << "\"";
        return std::nullopt;
    }
    const SaveAnswer answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    if (!answer.chosen)
        return std::nullopt;
    return answer.fileName;
}

void ScriptedDesktop::setPointer(Pointer pointer)
{
    pointer_ = pointer;
    pointerHistory_.push_back(pointer);
}

std::chrono::steady_clock::time_point ScriptedDesktop::steadyNow()
{
    if (!steadyClock_)
        return {};
    // A clock set to the machine's own reads between the machine's readings around it; a test's
    // clock counts from the clock's epoch, not the machine's time at that moment.
    const auto before = std::chrono::steady_clock::now();
    const auto reading = steadyClock_();
    if (before <= reading && reading <= std::chrono::steady_clock::now())
        testing::NoteDesktopMachineClockReading();
    return reading;
}

}  // namespace zorv
