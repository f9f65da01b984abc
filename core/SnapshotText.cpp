#include "core/SnapshotText.h"

#include "core/FieldProtocol.h"
#include "core/model/NumberText.h"
#include "core/Program.h"
#include "core/RecordDialogs.h"

#include <QComboBox>
#include <QPushButton>

namespace zorv {

float SnapshotValue(const QWidget* box)
{
    return RoundToFloat(ReadTypedNumber(BoxText(box).toStdString()).value);
}

void RestoreValue(QWidget* box, float value)
{
    SetBoxText(box, QString::fromStdString(FloatToText(value)));
}

void RestoreRecordDialog(Program& prog, RecordDialogHost& dialog, const std::string& name,
                         std::span<QWidget* const> boxes, std::span<const float> values)
{
    prog.setPointer(Pointer::Busy);
    dialog.recordTable().moveToExactName(name);
    dialog.recordNameBox()->setEditText(QString::fromStdString(name));
    for (std::size_t i = 0; i < boxes.size() && i < values.size(); ++i)
        RestoreValue(boxes[i], values[i]);
    if (dialog.recordNameBox()->currentText().isEmpty())
        dialog.recordDeleteButton()->setEnabled(false);
    prog.setPointer(Pointer::Normal);
}

}  // namespace zorv
