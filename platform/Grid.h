#pragma once
// A display-only grid of text cells, set up and read back in twips as the windows lay out their
// tables: Rows and Cols; ColWidth, RowHeight, Width and Height in twips (read back as set, not as
// rounded pixels); the default row height follows from the grid's font (240 twips for 8.25-point
// text); cells are written through the current cell (Row, Col, then Text).
//
// Header rows, unit rows and row labels are ordinary cells: the grid has no header sections, no
// scroll bars, no selection, no editing and takes no focus. A cell never written stays empty and
// reads back as not written. Alignment: a column set to AlignRightCentre puts every cell of it
// to the right; any other column keeps the general alignment, which puts a cell whose text reads
// as a number to the right and other text to the left, both centred vertically. A text wider
// than its column steps its cell's font down until it shows whole.

#include <QTableWidget>
#include <vector>

namespace zorv {

class Grid : public QTableWidget {
    Q_OBJECT
public:
    // ColAlignment codes.
    static constexpr int AlignGeneral = 9;
    static constexpr int AlignRightCentre = 7;

    Grid(const char* name, QWidget* parent);

    void setRows(int rows);
    int rows() const { return rowCount(); }
    void setCols(int cols);
    int cols() const { return columnCount(); }

    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    // A row given no height of its own has the default height of the grid's font.
    void setRowHeight(int row, int twips);
    int rowHeight(int row) const;
    int defaultRowHeight() const;
    // The heights of all rows added up (twips): the height that shows every row whole.
    int totalRowHeight() const;

    // The grid's outer size in twips, as last set (the design size until then).
    void setWidth(int twips);
    int widthTwips() const { return widthTwips_; }
    void setHeight(int twips);
    int heightTwips() const { return heightTwips_; }
    // Places the grid at left, top (twips, in its parent), keeping its size.
    void moveTo(int left, int top);

    void setColAlignment(int col, int alignment);
    int colAlignment(int col) const;

    // The current cell.
    void setRow(int row) { row_ = row; }
    int row() const { return row_; }
    void setCol(int col) { col_ = col; }
    int col() const { return col_; }
    // Writes the current cell's text.
    void setText(const QString& text);
    QString text() const { return cellText(row_, col_); }
    // Makes the current cell's font bold or normal.
    void setCellFontBold(bool bold);

    QString cellText(int row, int col) const;
    bool isWritten(int row, int col) const;
    bool isCellBold(int row, int col) const;
    // A cell's text wider than its column is shown in a smaller font, down to this size, so that
    // it shows whole; a text that fits keeps the grid's font.
    static constexpr qreal SmallestPointSize = 6.0;
    qreal cellPointSize(int row, int col) const;
    bool cellShowsWholeText(int row, int col) const;
    // The width in pixels a cell's text has within its column.
    int textRoom(int col) const;
    // Where the cell's text stands, from its column's alignment and its text.
    Qt::Alignment cellAlignment(int row, int col) const;

    // The background behind the cells.
    void setBackColor(const QColor& colour);
    QColor backColor() const;

    // True when the text reads as a number for the general alignment: optional blanks, a sign,
    // digits with an optional point and fraction (or a point and digits), an optional exponent.
    static bool readsAsNumber(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableWidgetItem* cellItem(int row, int col);
    void applyAlignment(int row, int col);
    void fitCellFont(int row, int col);
    void applyGeometry();

    std::vector<int> colWidths_;   // twips
    std::vector<int> rowHeights_;  // twips; 0 = the default height
    std::vector<int> colAlignments_;
    int widthTwips_ = 0;
    int heightTwips_ = 0;
    int row_ = 0;
    int col_ = 0;
};

}  // namespace zorv
