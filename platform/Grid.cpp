#include "platform/Grid.h"

#include <QHeaderView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "platform/Fonts.h"
#include "platform/Twips.h"

namespace zorv {

namespace {
constexpr int DefaultColWidth = 960;  // twips, until a column is given its own width
constexpr int WrittenRole = Qt::UserRole + 1;

// Pixel sizes of consecutive sections from their twips, rounded at the running total so that the
// sections together come to the pixels of their summed twips.
std::vector<int> sectionPixels(const std::vector<int>& twips)
{
    std::vector<int> pixels;
    pixels.reserve(twips.size());
    int total = 0;
    int start = 0;
    for (int t : twips) {
        total += t;
        const int end = twipsToPixels(total);
        pixels.push_back(end - start);
        start = end;
    }
    return pixels;
}
}  // namespace

Grid::Grid(const char* name, QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setFont(SansSerifFont(8.25));
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    // Two rows and two columns until the table is set up, like a fresh grid control.
    setRows(2);
    setCols(2);
    widthTwips_ = pixelsToTwips(width());
    heightTwips_ = pixelsToTwips(height());
}

void Grid::setRows(int rows)
{
    setRowCount(rows);
    rowHeights_.resize(static_cast<size_t>(rows), 0);
    if (row_ >= rows)
        row_ = 0;
    applyGeometry();
}

void Grid::setCols(int cols)
{
    setColumnCount(cols);
    colWidths_.resize(static_cast<size_t>(cols), DefaultColWidth);
    colAlignments_.resize(static_cast<size_t>(cols), AlignGeneral);
    if (col_ >= cols)
        col_ = 0;
    applyGeometry();
}

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    colWidths_[static_cast<size_t>(col)] = twips;
    applyGeometry();
    for (int r = 0; r < rows(); ++r)
        fitCellFont(r, col);
}

int Grid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        return 0;
    return colWidths_[static_cast<size_t>(col)];
}

void Grid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rows())
        return;
    rowHeights_[static_cast<size_t>(row)] = twips;
    applyGeometry();
}

int Grid::rowHeight(int row) const
{
    if (row < 0 || row >= rows())
        return 0;
    const int own = rowHeights_[static_cast<size_t>(row)];
    return own > 0 ? own : defaultRowHeight();
}

int Grid::totalRowHeight() const
{
    int total = 0;
    for (int r = 0; r < rows(); ++r)
        total += rowHeight(r);
    return total;
}

int Grid::defaultRowHeight() const
{
    // The font's line height with two pixels of room above and below: 240 twips for 8.25-point
    // text at 96 dpi.
    return pixelsToTwips(fontMetrics().height() + 4);
}

void Grid::setWidth(int twips)
{
    widthTwips_ = twips;
    resize(twipsToPixels(twips), height());
}

void Grid::setHeight(int twips)
{
    heightTwips_ = twips;
    resize(width(), twipsToPixels(twips));
}

void Grid::moveTo(int left, int top)
{
    moveTwips(this, left, top);
}

void Grid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= cols())
        return;
    colAlignments_[static_cast<size_t>(col)] = alignment;
    for (int r = 0; r < rows(); ++r)
        applyAlignment(r, col);
}

int Grid::colAlignment(int col) const
{
    if (col < 0 || col >= cols())
        return AlignGeneral;
    return colAlignments_[static_cast<size_t>(col)];
}

void Grid::setText(const QString& text)
{
    QTableWidgetItem* cell = cellItem(row_, col_);
    if (cell == nullptr)
        return;
    cell->setText(text);
    cell->setData(WrittenRole, true);
    applyAlignment(row_, col_);
    fitCellFont(row_, col_);
}

void Grid::setCellFontBold(bool bold)
{
    QTableWidgetItem* cell = cellItem(row_, col_);
    if (cell == nullptr)
        return;
    QFont f = cell->font();
    f.setBold(bold);
    cell->setFont(f);
    fitCellFont(row_, col_);
}

QString Grid::cellText(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

bool Grid::isWritten(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell && cell->data(WrittenRole).toBool();
}

bool Grid::isCellBold(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell && cell->font().bold();
}

qreal Grid::cellPointSize(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->font().pointSizeF() : font().pointSizeF();
}

Qt::Alignment Grid::cellAlignment(int row, int col) const
{
    if (colAlignment(col) == AlignRightCentre || readsAsNumber(cellText(row, col)))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void Grid::setBackColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Base, colour);
    setPalette(p);
}

QColor Grid::backColor() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

bool Grid::readsAsNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto blank = [&](qsizetype k) { return k < n && (text[k] == u' ' || text[k] == u'\t'); };
    auto digit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    while (blank(i))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype k = i + 1;
        if (k < n && (text[k] == u'+' || text[k] == u'-'))
            ++k;
        if (!digit(k))
            return false;
        while (digit(k))
            ++k;
        i = k;
    }
    while (blank(i))
        ++i;
    return i == n;
}

void Grid::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    // The cells draw their lines on their right and bottom edges; the grid's own left and top
    // edges close the table.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor line = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QPainter painter(viewport());
    painter.setPen(line);
    const int right = qMin(viewport()->width(), horizontalHeader()->length()) - 1;
    const int bottom = qMin(viewport()->height(), verticalHeader()->length()) - 1;
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
}

QTableWidgetItem* Grid::cellItem(int row, int col)
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        return nullptr;
    QTableWidgetItem* cell = item(row, col);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setData(WrittenRole, false);
        setItem(row, col, cell);
    }
    return cell;
}

int Grid::textRoom(int col) const
{
    // The cell's text margins on either side, and the grid line on its right edge.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return columnWidth(col) - 2 * margin - 1;
}

bool Grid::cellShowsWholeText(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    if (cell == nullptr)
        return true;
    return QFontMetrics(cell->font()).horizontalAdvance(cell->text()) <= textRoom(col);
}

void Grid::fitCellFont(int row, int col)
{
    QTableWidgetItem* cell = item(row, col);
    if (cell == nullptr)
        return;
    // A text that fits keeps the grid's font; a wider one steps down a quarter point at a time.
    QFont f = font();
    f.setBold(cell->font().bold());
    const int room = textRoom(col);
    for (qreal points = font().pointSizeF(); points >= SmallestPointSize - 1e-9; points -= 0.25) {
        f.setPointSizeF(points);
        if (QFontMetrics(f).horizontalAdvance(cell->text()) <= room)
            break;
    }
    cell->setFont(f);
}

void Grid::applyAlignment(int row, int col)
{
    if (QTableWidgetItem* cell = item(row, col))
        cell->setTextAlignment(cellAlignment(row, col));
}

void Grid::applyGeometry()
{
    const std::vector<int> widths = sectionPixels(colWidths_);
    for (int c = 0; c < cols(); ++c)
        setColumnWidth(c, widths[static_cast<size_t>(c)]);
    std::vector<int> heights;
    heights.reserve(rowHeights_.size());
    for (int r = 0; r < rows(); ++r)
        heights.push_back(rowHeight(r));
    const std::vector<int> pixels = sectionPixels(heights);
    for (int r = 0; r < rows(); ++r)
        QTableView::setRowHeight(r, pixels[static_cast<size_t>(r)]);
}

}  // namespace zorv
