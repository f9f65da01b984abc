#include "support/MachineClock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace zorv::testing {

namespace {

std::atomic<std::uint64_t> desktopReadings{0};

class Check : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        desktop_ = desktopReadings.load();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const std::uint64_t desktop = desktopReadings.load() - desktop_;
        if (desktop > 0)
            ADD_FAILURE() << "the case read the machine's clock for a drawing deadline (" << desktop
                          << " times on the scripted desktop's steady clock): give it a clock that stands "
                             "still or steps";
    }

private:
    std::uint64_t desktop_ = 0;
};

}  // namespace

void NoteDesktopMachineClockReading()
{
    desktopReadings.fetch_add(1);
}

std::unique_ptr<::testing::TestEventListener> MachineClockCheck()
{
    return std::make_unique<Check>();
}

}  // namespace zorv::testing
