#pragma once
// What the read-only table windows share: the title band, the framed name label, grids in the
// windows' own background colour, and the texts their cells are written with. Their buttons are
// the small dialogs' bold buttons (core/DialogParts.h).

#include <QString>
#include <span>
#include <string>

class QGroupBox;
class QWidget;

namespace zorv {

class FitLabel;
class Grid;

// The FormatNum text of a value, as a cell shows it.
QString NumText(float value);
// The general number-to-text conversion of a value (molar mass and temperatures).
QString GeneralText(float value);
// A literal cell text joined from UTF-8 pieces (unit texts with the program's unit symbols).
QString Literal(const std::string& text);

// Writes a cell through the grid's current cell: Row, Col, then Text.
void PutCell(Grid& grid, int row, int col, const QString& text);
// Writes the cells of one row from column 0 on, in column order.
void PutRow(Grid& grid, int row, std::span<const QString> texts);

// A frame without caption holding a centred bold 9.75-point name label at 120, 240 inside it.
QGroupBox* NameFrame(const char* frameName, const char* labelName, QWidget* parent, int left, int top, int width,
                     int height, int labelWidth, FitLabel** label);
// Gives a grid the background colour of its window.
void UseWindowBackground(Grid& grid, const QWidget& window);

}  // namespace zorv
