#pragma once
// A group of option buttons told apart by their index, of which at most one is selected.
// The group's handler runs with the button's index whenever a button becomes selected: by the
// user, or by select() from code. Selecting the button that is already selected runs nothing.
// No button is selected until one is chosen.

#include <QObject>
#include <functional>
#include <vector>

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
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    void select(int index);
    // The selected index, or -1 when none is selected.
    int selected() const;
    QRadioButton* option(int index) const;
    int count() const { return static_cast<int>(buttons_.size()); }

private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    Handler handler_;
};

}  // namespace zorv
