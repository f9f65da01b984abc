#pragma once
// What the two help viewers share: a title band, the page area and a Close button, each viewer
// knowing only its own keys (core/HelpKeys.h). Escape and the window manager's close act as Close.

#include "core/HelpViewer.h"
#include "platform/Window.h"

class QPushButton;
class QTextEdit;

namespace zorv {

class Program;
class TitleBand;

class HelpViewerWindow : public Window {
    Q_OBJECT
public:
    void Form_Load() override;

    // Shows the band text and page of HelpKey when this viewer knows the key; otherwise nothing.
    void SetFile();
    // Gives the opener's band of HelpKey its normal colour, if this viewer knows the key, the key
    // has a band and the opener's window exists.
    void ResetColour();

    TitleBand* Label1;
    QTextEdit* RichTextBox1;

protected:
    HelpViewerWindow(Program& prog, HelpViewer viewer, const char* name, int width, int height, int pageHeight,
                     const char* closeName, int closeLeft, int closeTop);

    // Close: the band back, the viewer destroyed, HelpKey emptied.
    void closeViewer();
    void escapePressed() override { closeViewer(); }
    void closeRequested() override { closeViewer(); }

    QPushButton* closeButton;

    Program& prog;

private:
    void destroySelf();
    const HelpViewer viewer_;
};

}  // namespace zorv
