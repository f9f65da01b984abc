#include "platform/OptionGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "platform/Twips.h"

namespace zorv {

OptionGroup::OptionGroup(QObject* parent) : QObject(parent), group_(new QButtonGroup(this))
{
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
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
    group_->addButton(button, static_cast<int>(buttons_.size()));
    buttons_.push_back(button);
    return button;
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

}  // namespace zorv
