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

// Texts of twenty characters ("Zorv" and sixteen "@") across the diagram's frame, in an Arial font
// of the given height in the frame's units (twips). The Diagram window's screen takes 20 of them
// at 3,000 units and refuses 100 at 1,000 units for their work there; a page takes either as
// text.
inline QByteArray largeTextsWmf(int texts, int height)
{
    std::vector<WmfRecord> records{
        {0x02FB, {std::uint16_t(-height), 0, 0, 0, 400, 0, 0, 0, 0, 0x7241, 0x6169, 0x006C}}, select(0)};
    const QByteArray text("Zorv@@@@@@@@@@@@@@@@");
    for (int i = 0; i < texts; ++i) {
        WmfRecord r{0x0521, {std::uint16_t(text.size())}};
        for (qsizetype k = 0; k + 1 < text.size(); k += 2)
            r.params.push_back(std::uint16_t(std::uint8_t(text[k]) | std::uint8_t(text[k + 1]) << 8));
        r.params.push_back(std::uint16_t(1000 + i * 37 % 4000));  // y
        r.params.push_back(std::uint16_t(300 + i * 50 % 3000));   // x
        records.push_back(r);
    }
    return placeableWmf(records, DiagramWidth, DiagramHeight);
}

}  // namespace zorv::testing
