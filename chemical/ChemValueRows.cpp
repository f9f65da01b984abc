#include "chemical/ChemValueRows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "chemical/ChemicalSchema.h"
#include "core/RecordDialogs.h"

namespace zorv {

namespace {
constexpr int RowTop = 300;
constexpr int RowStep = 480;
}  // namespace

void ChemValueRows::buildValueRows(QGroupBox* frame, std::span<const RowCaption> captions, const SimulationState& st,
                                   RowPlaces places)
{
    const RecordSchema& schema = ChemicalSchema();
    QWidget* dialog = frame->window();
    for (std::size_t i = 0; i < ChemicalValueCount; ++i) {
        const int top = RowTop + static_cast<int>(i) * RowStep;
        const RowCaption& caption = captions[i];
        captions_[i] = RecordLabel(caption.label, CaptionText(caption, st), frame, {240, top + 30, places.captionWidth, 255});
        captions_[i]->setFont(dialog->font());
        const std::string box(schema.columns[i].box);
        boxes_[i] = RecordTextBox(box.c_str(), frame, {places.boxLeft, top, places.boxWidth, 315});
        boxes_[i]->setFont(dialog->font());
    }
    Label6 = captions_[0];
    Label7 = captions_[1];
    Label8 = captions_[2];
    Label9 = captions_[3];
    Label4 = captions_[4];
    Label10 = captions_[5];
    Label26 = captions_[6];
    Label3 = captions_[7];
    Text1 = boxes_[0];
    Text2 = boxes_[1];
    Text3 = boxes_[2];
    Text4 = boxes_[3];
    txtLogKow = boxes_[4];
    Text5 = boxes_[5];
    Text18 = boxes_[6];
    Text6 = boxes_[7];
}

}  // namespace zorv
