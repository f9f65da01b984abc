/*
 * Builds the value rows of the two environment dialogs and keeps them in step. buildValueRows
 * makes three frames and, for each record position, a caption label and a value box placed from
 * the dialog's own row places; it then points the named box members at the same widgets. It keeps
 * the caption table and the densities caption so that setSignCaptions can later redraw every
 * caption that carries a unit sign. buildValueRows must run first, because connectHighlightReset,
 * setSignCaptions and screenOrder all read the arrays it fills.
 */
#include "environment/EnvValueRows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "platform/Colours.h"

namespace zorv {

void EnvValueRows::buildValueRows(QWidget* dialog, const RowsLayout& layout, const EnvRowCaptions& captions,
                                  const EnvRowPlaces& places, const SimulationState& st)
{
    // The caption table is held by address, not copied, so it must outlive these rows:
    // setSignCaptions reads it again.
    captionTable_ = &captions;
    densitiesCaption_ = layout.densitiesCaption;
    Frame4 = RecordFrame("Frame4", QString(), dialog, layout.left, true);
    // The densities frame's title has a unit sign, so it goes through CaptionText like a row
    // caption; setSignCaptions sets it again from densitiesCaption_.
    Frame2 = RecordFrame("Frame2", CaptionText(layout.densitiesCaption, st), dialog, layout.densities, true);
    Frame1 = RecordFrame("Frame1", QStringLiteral("Mass Fractions of Organic Carbon"), dialog, layout.carbon, true);

    // The air row has no box and no record position. Label23 stays empty here, and the loop below
    // never touches either label.
    Label8 = RecordLabel("Label8", QStringLiteral("Air"), Frame2,
                         {layout.densitiesCaptionX, layout.airTop, layout.airCaptionWidth, 255});
    Label8->setFont(dialog->font());
    Label23 = RecordLabel("Label23", QString(), Frame2, {layout.densitiesBoxX, layout.airTop, layout.boxWidth, 255});
    Label23->setFont(dialog->font());

    const RecordSchema& schema = EnvironmentSchema();
    // Position i takes its caption from captions[i], its place from places[i] and its box name
    // from schema column i, so all three tables must be in record order. A row stays in the left
    // column unless its place names the densities or carbon frame.
    for (std::size_t i = 0; i < EnvironmentValueCount; ++i) {
        const EnvRowPlace& place = places[i];
        QGroupBox* frame = Frame4;
        int captionX = layout.leftCaptionX;
        int boxX = layout.leftBoxX;
        if (place.frame == EnvFrame::Densities) {
            frame = Frame2;
            captionX = layout.densitiesCaptionX;
            boxX = layout.densitiesBoxX;
        } else if (place.frame == EnvFrame::Carbon) {
            frame = Frame1;
            captionX = layout.carbonCaptionX;
            boxX = layout.carbonBoxX;
        }
        const RowCaption& c = captions[i];
        captions_[i] = RecordLabel(c.label, CaptionText(c, st), frame,
                                   {captionX, place.top, place.captionWidth, place.captionHeight});
        captions_[i]->setFont(dialog->font());
        // Copied into a std::string because a string_view need not end in a null and the box name
        // is passed as a C string.
        const std::string box(schema.columns[i].box);
        boxes_[i] = RecordTextBox(box.c_str(), frame, {boxX, place.top, layout.boxWidth, layout.boxHeight});
        boxes_[i]->setFont(dialog->font());
    }
    // The named members are aliases of boxes_ entries; each pair refers to one widget.
    Text5 = boxes_[EnvColumn::Area];
    Text6 = boxes_[EnvColumn::Depth];
    Text8 = boxes_[EnvColumn::DiffPath];
    Text10 = boxes_[EnvColumn::VolFracAir];
    Text11 = boxes_[EnvColumn::VolFracWater];
    Text1 = boxes_[EnvColumn::LeachRate];
    Text3 = boxes_[EnvColumn::BoundaryThick];
    Text4 = boxes_[EnvColumn::DiffAir];
    Text13 = boxes_[EnvColumn::DiffWater];
    txtRootVol = boxes_[EnvColumn::RootVol];
    txtRootLipid = boxes_[EnvColumn::RootLipid];
    Text12 = boxes_[EnvColumn::FracOC];
    Text2 = boxes_[EnvColumn::FracOCinOM];
    Text7 = boxes_[EnvColumn::DensWater];
    Text9 = boxes_[EnvColumn::DensOM];
    Text16 = boxes_[EnvColumn::DensMM];
    txtRootDens = boxes_[EnvColumn::DensRoots];
}

// The two pairs (air and water volume fractions, Text10 and Text11; the two carbon fractions,
// Text12 and Text2) match the schema's cross-field rules, which judge those values together, so
// clearing one clears both.
void EnvValueRows::connectHighlightReset(QObject* context)
{
    for (QLineEdit* box : boxes_) {
        QLineEdit* partner = nullptr;
        if (box == Text10)
            partner = Text11;
        else if (box == Text11)
            partner = Text10;
        else if (box == Text12)
            partner = Text2;
        else if (box == Text2)
            partner = Text12;
        // The connection is bound to context, so Qt drops it when context is destroyed; the lambda
        // holds only the two pointers.
        QObject::connect(box, &QLineEdit::textChanged, context, [box, partner] {
            setBackColour(box, WindowBackgroundColour());
            if (partner)
                setBackColour(partner, WindowBackgroundColour());
        });
    }
}

void EnvValueRows::setSignCaptions(const SimulationState& st)
{
    for (std::size_t i = 0; i < EnvironmentValueCount; ++i) {
        // Captions with UnitSign::None keep the text given at build time.
        if ((*captionTable_)[i].sign != UnitSign::None)
            captions_[i]->setText(CaptionText((*captionTable_)[i], st));
    }
    Frame2->setTitle(CaptionText(densitiesCaption_, st));
}

// order[k] is boxes_[checkOrder[k]]. With the environment check order, positions 0 to 10 keep
// record order, position 11 is box 13 (Text7, DEN(2)) and the last two are FOC and FOCM, which are
// the carbon frame's boxes. checkOrder must have EnvironmentValueCount entries.
std::array<QLineEdit*, EnvironmentValueCount> EnvValueRows::screenOrder() const
{
    std::array<QLineEdit*, EnvironmentValueCount> order{};
    const RecordSchema& schema = EnvironmentSchema();
    for (std::size_t k = 0; k < EnvironmentValueCount; ++k)
        order[k] = boxes_[schema.checkOrder[k]];
    return order;
}

}  // namespace zorv
