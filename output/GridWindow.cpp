/*
 * Helpers for the read-only table windows: ways to turn a float or UTF-8 text into a cell's
 * QString, cell writing that moves the grid's current cell, and the framed name label. PutCell and
 * PutRow position the grid for each write, so callers need not set the row and column themselves.
 * NameFrame builds the frame and hands the label back through its out pointer.
 */
#include "output/GridWindow.h"

#include <QGroupBox>

#include "core/model/FormatNum.h"
#include "core/model/NumberText.h"
#include "platform/FitLabel.h"
#include "platform/Fonts.h"
#include "platform/Grid.h"
#include "platform/Twips.h"

namespace zorv {

QString NumText(float value)
{
    return QString::fromStdString(FormatNum(value));
}

QString GeneralText(float value)
{
    return QString::fromStdString(FloatToText(value));
}

QString Literal(const std::string& text)
{
    return QString::fromStdString(text);
}

void PutCell(Grid& grid, int row, int col, const QString& text)
{
    // Row and column are set only when they differ from the current ones, so writing along one row
    // changes only the column.
    if (grid.row() != row)
        grid.setRow(row);
    if (grid.col() != col)
        grid.setCol(col);
    grid.setText(text);
}

void PutRow(Grid& grid, int row, std::span<const QString> texts)
{
    for (std::size_t c = 0; c < texts.size(); ++c)
        PutCell(grid, row, static_cast<int>(c), texts[c]);
}

QGroupBox* NameFrame(const char* frameName, const char* labelName, QWidget* parent, int left, int top, int width,
                     int height, int labelWidth, FitLabel** label)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QString::fromLatin1(frameName));
    setTwipsGeometry(frame, left, top, width, height);
    *label = new FitLabel(labelName, frame, SansSerifFont(9.75, true), Qt::AlignHCenter | Qt::AlignTop, 120, 240,
                          labelWidth, 255);
    return frame;
}

void UseWindowBackground(Grid& grid, const QWidget& window)
{
    grid.setBackColor(window.palette().color(QPalette::Window));
}

}  // namespace zorv
