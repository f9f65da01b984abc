#include "platform/OptionGroup.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

#include "platform/Twips.h"

namespace zorv {

namespace {

bool canStepTo(const QWidget* button)
{
    const QWidget* window = button->window();
    return button->isVisibleTo(window) && button->isEnabledTo(window) && button->focusPolicy() != Qt::NoFocus;
}

}  // namespace

OptionGroup::OptionGroup(QObject* parent) : QObject(parent), group_(new QButtonGroup(this))
{
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        updateTabStops();
        if (checked && handler_)
            handler_(id);
    });
}

QRadioButton* OptionGroup::addOption(const char* name, const QString& caption, QWidget* parent, int left, int top,
                                     int width, int height)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(button, left, top, width, height);
    addOption(button);
    return button;
}

void OptionGroup::addOption(QRadioButton* button)
{
    group_->addButton(button, static_cast<int>(buttons_.size()));
    buttons_.push_back(button);
    button->installEventFilter(this);
    updateTabStops();
}

void OptionGroup::select(int index)
{
    if (QRadioButton* button = option(index))
        button->setChecked(true);
}

int OptionGroup::selected() const
{
    return group_->checkedId();
}

QRadioButton* OptionGroup::option(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return buttons_[static_cast<size_t>(index)];
}

QWidget* OptionGroup::focusStop(QWidget* control)
{
    auto* button = qobject_cast<QRadioButton*>(control);
    if (!button || button->isChecked() || !button->group() || !qobject_cast<OptionGroup*>(button->group()->parent()))
        return control;
    QAbstractButton* checked = button->group()->checkedButton();
    return checked && canStepTo(checked) ? checked : control;
}

bool OptionGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
            step = 1;
        else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
            step = -1;
        if (step != 0 && mods == Qt::NoModifier) {
            for (int i = 0; i < count(); ++i) {
                if (buttons_[static_cast<size_t>(i)] == watched) {
                    stepFrom(i, step);
                    return true;  // with no other button to go to, the key does nothing
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool OptionGroup::stepFrom(int index, int step)
{
    const int n = count();
    for (int k = 1; k < n; ++k) {
        QRadioButton* next = buttons_[static_cast<size_t>(((index + step * k) % n + n) % n)];
        if (!canStepTo(next))
            continue;
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!next->isChecked())
            next->click();
        return true;
    }
    return false;
}

void OptionGroup::updateTabStops()
{
    const QAbstractButton* checked = group_->checkedButton();
    for (QRadioButton* b : buttons_) {
        const bool stop = checked == nullptr || b == checked;
        b->setFocusPolicy(stop ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                               : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
    }
}

}  // namespace zorv
