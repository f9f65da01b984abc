#pragma once
// Opening a help page: the opener greys its own title band and sets HelpKey, then calls
// ShowHelp, which builds the viewer (its load step shows the page and band text of HelpKey)
// and shows it modally. The viewer's Close restores the opener's band and empties HelpKey.

#include "platform/Window.h"

class QPushButton;
class QString;
class QTextEdit;

namespace zorv {

class Program;
class TitleBand;

enum class HelpViewer { Large, Small };

void ShowHelp(Program& prog, HelpViewer viewer);

// Loads the rich-text file at path into box. When the file is missing or cannot be read, the box
// says so instead, naming the file: "The <what> could not be found: <path>" (or "... could not be
// read: <path>" with the reader's reason), so the window still opens and can be closed. A damaged
// page shows what could be read of it, and a page too large to be shown whole its first part,
// each followed by a line that says so.
void loadRichTextPage(QTextEdit& box, const QString& path, const QString& what);

// What the two viewers share: a title band, the page area and a Close button, each viewer
// knowing only its own keys. Escape and the window manager's close act as Close.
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
