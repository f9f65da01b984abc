#pragma once
// Whether a case read the machine's clock for a drawing deadline: a scripted desktop whose steady
// clock was set to the machine's (a metafile deadline has no clock but the one it is given). Such a case fails on a loaded machine for no fault of the code:
// the test main fails every case that read it.

#include <cstdint>
#include <memory>

namespace testing {
class TestEventListener;
}

namespace zorv::testing {

// A reading of the scripted desktop's steady clock that gave the machine's own time.
void NoteDesktopMachineClockReading();

// A listener of GoogleTest's that fails each case that read the machine's drawing clock.
std::unique_ptr<::testing::TestEventListener> MachineClockCheck();

}  // namespace zorv::testing
