#pragma once
// A group of option buttons told apart by their index, of which at most one is selected.
// The group's handler runs with the button's index whenever a button becomes selected: by the
// user, or by select() from code. Selecting the button that is already selected runs nothing.
// No button is selected until one is chosen.
//
// From the keyboard the group works as on a classic desktop: the arrow keys move to the next
// (Down, Right) or previous (Up, Left) button that can take the focus, round from the last to
// the first, and select the button they move to; Tab stops at the group once, on its selected
// button. focusStop() tells a window where the focus belongs when it comes back to a group.

#include <QObject>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QRadioButton;
class QWidget;

namespace zorv {

class OptionGroup : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int index)>;

    explicit OptionGroup(QObject* parent);

    // Adds the button of the next index; its object name is name, as the group's buttons share it.
    QRadioButton* addOption(const char* name, const QString& caption, QWidget* parent, int left, int top,
                            int width, int height);
    // Adds a button built and placed by the window as the next index.
    void addOption(QRadioButton* button);
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    void select(int index);
    // The selected index, or -1 when none is selected.
    int selected() const;
    QRadioButton* option(int index) const;
    int count() const { return static_cast<int>(buttons_.size()); }

    // Where the focus goes for control: the selected button of its option group when control
    // is an unselected button of a group and the selected one can take the focus; else control.
    static QWidget* focusStop(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The arrow keys: step from the button at index by step (+1 or -1) to the next one that can
    // take the focus; focus and select it. False when there is no other such button.
    bool stepFrom(int index, int step);
    // Only the selected button is a Tab stop; with none selected, every button is one.
    void updateTabStops();

    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    Handler handler_;
};

}  // namespace zorv
