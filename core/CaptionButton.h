#pragma once
// A push button whose caption wraps onto further lines at blanks when it does not fit the
// button's width, as the program's button captions are laid out ("Compute       -->" in a
// narrow, tall button reads "Compute" over "-->"). The caption itself is kept as set.

#include <QPushButton>

namespace zorv {

class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    CaptionButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zorv
