#pragma once
// The printed report of a computed simulation: two pages of labels, entered values (in italics)
// and results, printed line by line. Each page is a table of lines; a line has a font size and
// items (literal texts, values, tab stops), each item upright or italic, underlined or not.

#include <QDateTime>
#include <functional>

namespace zorv {

class LinePrinter;
struct SimulationState;

// Prints the first page, a page break and the second page; the document is left open. The
// clock is read while the date line prints, and only when dateStamp asks for that line.
void PrintReportPages(LinePrinter& out, const SimulationState& st, bool dateStamp,
                      const std::function<QDateTime()>& clock);

}  // namespace zorv
