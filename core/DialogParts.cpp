#include "core/DialogParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

QPushButton* DialogButton(const char* name, const QString& caption, QWidget* parent, int left, int top, int width,
                          int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(SansSerifFont(8.25, true));
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

QLabel* DialogLabel(const char* name, const QString& caption, QWidget* parent, int left, int top, int width,
                    int height, bool centred)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setText(caption);
    setTwipsGeometry(label, left, top, width, height);
    return label;
}

QLineEdit* DialogTextBox(const char* name, const QString& text, QWidget* parent, int left, int top, int width,
                         int height)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(box, left, top, width, height);
    return box;
}

}  // namespace zorv
