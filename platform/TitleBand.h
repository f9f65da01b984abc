#pragma once
// The full-width title band of a dialog: white bold 9.75-point text, centred, on TitleBandColour.
// It turns TitleBandGreyColour while a window opened from its dialog is up.

#include <QLabel>

namespace zorv {

class TitleBand : public QLabel {
    Q_OBJECT
public:
    TitleBand(const char* name, const QString& caption, QWidget* parent);
    void setBackColour(const QColor& colour);
    QColor backColour() const;
};

}  // namespace zorv
