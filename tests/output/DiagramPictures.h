#pragma once
// Pictures for the diagram window's tests and benchmarks, in place of the shipped one.

#include <QByteArray>
#include <vector>

#include "tests/platform/wmf/WmfTestSupport.h"

namespace zorv::testing {

// A picture that is read and drawn, yet slow to draw on a page: a frame of 15 x 11 units at
// 1440 units per inch (a pixel in the window) holding rectangles filled across the whole
// logical range (±32767 units) and lines between its corners, in turn.
inline QByteArray farReachingShapesWmf(int shapes = 3000)
{
    std::vector<WmfRecord> records{pen(1, 0, 0, 160), select(0), solidBrush(200, 40, 40), select(1)};
    for (int i = 0; i < shapes; ++i) {
        if (i % 2 == 0) {
            records.push_back(rectangle(-32767, -32767, 32767, 32767));
        } else {
            const int y = i % 4 == 1 ? -32767 : 32767;
            records.push_back({0x0214, {std::uint16_t(y), std::uint16_t(-32767)}});  // move to
            records.push_back({0x0213, {std::uint16_t(-y), std::uint16_t(32767)}});  // line to
        }
    }
    return placeableWmf(records, 15, 11, 1440);
}

}  // namespace zorv::testing
