#include "core/FieldProtocol.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/Program.h"
#include "platform/Colours.h"

namespace zorv {

QString BoxText(const QWidget* box)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(box))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return {};
}

void SetBoxText(QWidget* box, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(text);
}

void RejectField(Program& prog, QWidget* box, QWidget* secondBox, bool emptyBoxes, const std::string& title,
                 const std::string& prompt, QWidget* thirdBox)
{
    QWidget* const boxes[] = {box, secondBox, thirdBox};
    if (emptyBoxes) {
        for (QWidget* b : boxes)
            if (b)
                SetBoxText(b, QString());
    }
    for (QWidget* b : boxes)
        if (b)
            setBackColour(b, ErrorHighlightColour);
    prog.msgBox(prompt, prog.st.Msg.MsgStyleWarn, title);
    box->setFocus();
    prog.st.ValidationFailed = true;
}

}  // namespace zorv
