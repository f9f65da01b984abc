#pragma once
// The eight value rows that the chemical properties dialog and the new-chemical dialog share:
// a caption and a box for each value of a chemical record, in record order, 480 twips apart.

#include <array>
#include <span>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace zorv {

struct RowCaption;
struct SimulationState;

struct ChemValueRows {
    // Captions
    QLabel* Label6 = nullptr;   // molar mass
    QLabel* Label7 = nullptr;   // data temperature
    QLabel* Label8 = nullptr;   // water solubility
    QLabel* Label9 = nullptr;   // vapour pressure
    QLabel* Label4 = nullptr;   // log Kow
    QLabel* Label10 = nullptr;  // Koc
    QLabel* Label26 = nullptr;  // Kmw
    QLabel* Label3 = nullptr;   // half-life
    // Boxes
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* txtLogKow = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text18 = nullptr;
    QLineEdit* Text6 = nullptr;

    // The eight value boxes in record order (Text1 ... Text6).
    std::span<QLineEdit* const> valueBoxes() const { return boxes_; }

protected:
    struct RowPlaces {
        int captionWidth;  // twips
        int boxLeft;
        int boxWidth;
    };
    // Builds the rows inside frame, captions from the dialog's own caption table.
    void buildValueRows(QGroupBox* frame, std::span<const RowCaption> captions, const SimulationState& st,
                        RowPlaces places);

    std::array<QLineEdit*, 8> boxes_{};
    std::array<QLabel*, 8> captions_{};
};

}  // namespace zorv
