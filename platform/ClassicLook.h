#pragma once
// The classic desktop's look and keyboard for every window of the program, set up once per
// application before any window is built:
// - frames (group boxes) draw an etched border whose top line runs through the middle of the
//   caption, the caption on the window's background just inside the left edge;
// - buttons of standard dialogs carry no icons;
// - Enter clicks the focused command button (Space does already), also in windows without a
//   default button;
// - an access key (Alt+letter) clicks its button at once, focus on the button first, instead
//   of the animated press that clicks a tenth of a second later;
// - an access key never types: Alt+letter whose control is disabled, hidden or missing does
//   nothing, instead of putting its letter into the focused box.

class QStyle;

namespace zorv {

// The program's style: Fusion with classic frames and no icons on dialog buttons.
QStyle* MakeClassicStyle();

// Installs the keyboard behaviour above as an application-wide event filter (once).
void InstallButtonKeys();

// The fonts (platform/Fonts.h), the application font, the style and the button keys.
void SetUpClassicLook();

}  // namespace zorv
