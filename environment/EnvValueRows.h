#pragma once
// The seventeen value rows that the environment properties dialog and the new-environment dialog
// share: a caption and a box for each value of an environment record, in three frames (the
// left column, the densities with the computed air density on top, the two organic-carbon
// fractions), and the highlight reset of the boxes, in which the air and water fractions and the
// two carbon fractions lose their highlight together.

#include <array>
#include <span>

#include "environment/EnvironmentSchema.h"
#include "platform/Twips.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace zorv {

struct SimulationState;

struct EnvValueRows {
    QGroupBox* Frame4 = nullptr;  // left column, no caption
    QGroupBox* Frame2 = nullptr;  // densities
    QGroupBox* Frame1 = nullptr;  // mass fractions of organic carbon
    QLabel* Label8 = nullptr;     // "Air"
    QLabel* Label23 = nullptr;    // the air density, computed, not typed
    // Boxes, in record order
    QLineEdit* Text5 = nullptr;         // A
    QLineEdit* Text6 = nullptr;         // Y
    QLineEdit* Text8 = nullptr;         // YD
    QLineEdit* Text10 = nullptr;        // VF_1
    QLineEdit* Text11 = nullptr;        // VF_2
    QLineEdit* Text1 = nullptr;         // LR
    QLineEdit* Text3 = nullptr;         // THICK
    QLineEdit* Text4 = nullptr;         // MDA
    QLineEdit* Text13 = nullptr;        // MDW
    QLineEdit* txtRootVol = nullptr;    // VolRoot
    QLineEdit* txtRootLipid = nullptr;  // RootLipid
    QLineEdit* Text12 = nullptr;        // FOC
    QLineEdit* Text2 = nullptr;         // FOCM
    QLineEdit* Text7 = nullptr;         // DEN(2)
    QLineEdit* Text9 = nullptr;         // DEN(3)
    QLineEdit* Text16 = nullptr;        // DEN(4)
    QLineEdit* txtRootDens = nullptr;   // DEN(5)

    // The seventeen boxes in record order.
    std::span<QLineEdit* const> valueBoxes() const { return boxes_; }
    // The caption of the value in record position i.
    QLabel* caption(std::size_t i) const { return captions_[i]; }

protected:
    struct RowsLayout {
        TwipsRect left, densities, carbon;  // the frames, in the dialog
        int leftCaptionX, leftBoxX;
        int densitiesCaptionX, densitiesBoxX;
        int carbonCaptionX, carbonBoxX;
        int boxWidth, boxHeight;
        int airTop;
        int airCaptionWidth;
        RowCaption densitiesCaption;  // the frame caption, with its unit sign
    };
    // Builds the three frames and their rows in the dialog.
    void buildValueRows(QWidget* dialog, const RowsLayout& layout, const EnvRowCaptions& captions,
                        const EnvRowPlaces& places, const SimulationState& st);
    // Every change of a box's text puts the window background back on it (and on its partner).
    void connectHighlightReset(QObject* context);
    // The captions that carry a unit sign, and the densities frame's caption, set anew.
    void setSignCaptions(const SimulationState& st);
    // The boxes in the order of the screen (and of the field check), for the tab chain.
    std::array<QLineEdit*, EnvironmentValueCount> screenOrder() const;

    std::array<QLineEdit*, EnvironmentValueCount> boxes_{};
    std::array<QLabel*, EnvironmentValueCount> captions_{};

private:
    const EnvRowCaptions* captionTable_ = nullptr;
    RowCaption densitiesCaption_{};
};

}  // namespace zorv
