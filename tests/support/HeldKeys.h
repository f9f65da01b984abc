#pragma once
// A key held down, as the window system reports it: the first press, then a release and a
// press at the same moment for every repeat, then the release. Each event goes to the focused control
// of the active window (the window itself where nothing has the focus), the shortcut override
// first, as a key from the keyboard does; so an access key is matched, or not, as it would be.
//
//     PressKey(Qt::Key_D, Qt::AltModifier);          // pressed: the Delete button's click
//     RepeatKey(Qt::Key_D, Qt::AltModifier, 20);     // held: nothing more
//     ReleaseKey(Qt::Key_D, Qt::AltModifier);

#include <Qt>

class QAbstractButton;
class QWidget;

namespace zorv::testing {

// How a repeat is told from a new press: by the events' repeat mark, or only by the time (the
// release and the press at the same moment, unmarked, as Qt often passes them on from X11).
enum class RepeatForm { Marked, SameTime };
inline constexpr RepeatForm RepeatForms[] = {RepeatForm::Marked, RepeatForm::SameTime};
const char* NameOf(RepeatForm form);

// The first press of the key, `afterMs` milliseconds after the event before it.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int afterMs = 500);
// `times` auto-repeats of a key that is held down.
void RepeatKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int times, RepeatForm form = RepeatForm::Marked);
// The key let go.
void ReleaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers);

// The keys that press `button` of `window` (its access key where it has one, Enter and keypad Enter with the
// focus on it, Space, and Escape), each arriving only as repeats, as from a key that was already
// held when the window came up, in each repeat form: no button of the window is pressed and the
// window stays shown. The buttons' own handlers are cut off first. The window is shown and made
// active. Returns the number of keys tried.
int ExpectRepeatedKeysPressNothing(QWidget& window, QAbstractButton& button);

}  // namespace zorv::testing
