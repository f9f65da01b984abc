#pragma once
// Base of every window of the program. A window is built hidden (its constructor lays out the
// design-time controls), then its load step Form_Load runs once; it is shown modally through the
// desktop seam, and hidden or destroyed by its own handlers through its WindowSlot.
// Fixed-size windows have no title bar; Escape and the window manager's close are routed to
// escapePressed() and closeRequested(), which do nothing unless the window says otherwise.
// Every show puts the focus explicitly where the user expects it: on the control that had it
// when the window was hidden (or that the load step chose), else on the default button, else on
// the first control of the tab order; a control of an option group yields to the group's selected
// button. Nothing that happens while the window is hidden moves it.

#include <QDialog>
#include <QPointer>

class QCloseEvent;
class QPaintEvent;

namespace zorv {

class Desktop;

class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(const char* name, QWidget* parent = nullptr);

    // The load step, run once right after the window is built.
    virtual void Form_Load() {}

    // A fixed-size window without a title bar, sized in twips.
    void setFixedTwipsSize(int width, int height);
    // Centres the window on the desktop: left = (screen - window) / 2, likewise top.
    void centreOnScreen(Desktop& desktop);

protected:
    // Escape in a window (QDialog would hide it). A window with a Cancel button runs its handler.
    virtual void escapePressed() {}
    // The window manager's close (Alt+F4 or the close button where there is a title bar).
    virtual void closeRequested() {}

    void reject() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A window without a title bar still shows its fixed border.
    void paintEvent(QPaintEvent* event) override;

private:
    // The control a show gives the focus to.
    QWidget* focusOnShow() const;
    bool canTakeFocus(const QWidget* control) const;

    QPointer<QWidget> focusAtHide_;
};

}  // namespace zorv
