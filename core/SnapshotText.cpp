#include "core/SnapshotText.h"

#include "core/FieldProtocol.h"
#include "core/NumberText.h"

namespace zorv {

float SnapshotValue(const QWidget* box)
{
    return RoundToFloat(ReadTypedNumber(BoxText(box).toStdString()).value);
}

void RestoreValue(QWidget* box, float value)
{
    SetBoxText(box, QString::fromStdString(FloatToText(value)));
}

}  // namespace zorv
