#pragma once
// The classic desktop's look and keyboard for every window of the program, set up once per
// application before any window is built:
// - frames (group boxes) draw an etched border whose top line runs through the middle of the
//   caption, the caption on the window's background just inside the left edge;
// - buttons of standard dialogs carry no icons;
// - Enter clicks the focused command button, also in windows without a default button, and
//   Space clicks the focused button on the way down (Qt's buttons click when it is let go);
// - an access key (Alt+letter) clicks its button at once, focus on the button first, instead
//   of the animated press that clicks a tenth of a second later;
// - an access key never types: Alt+letter whose control is disabled, hidden or missing does
//   nothing, instead of putting its letter into the focused box;
// - a key held down does what its first press did and nothing more: the repeats of Enter and
//   Escape are dropped wherever the focus is, and once a press (Space or Enter on a button, an
//   access key) has clicked a button, every repeat of that key is dropped, whatever the modifiers,
//   wherever the focus has gone since (into the first box of the window the click opened, say),
//   until the key is let go and pressed anew.
// A repeat is a press that the window system marks as one, or a press of the key just let go with
// the same time as that release: X11 repeats a held key as a release and a press at the same
// moment, and Qt marks them only when the press had already arrived as the release was read. So a
// press in the same millisecond as the release of the same key just before it is taken as a
// repeat; one a millisecond later is a new press.

class QStyle;

namespace zorv {

// The program's style: Fusion with classic frames and no icons on dialog buttons.
QStyle* MakeClassicStyle();

// Installs the keyboard behaviour above as an application-wide event filter (once per
// application).
void InstallButtonKeys();

// The fonts (platform/Fonts.h), the application font, the style and the button keys.
void SetUpClassicLook();

}  // namespace zorv
