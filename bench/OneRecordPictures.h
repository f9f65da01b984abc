#pragma once
// Two pictures in the shipped diagram's frame whose work lies in one record, for the metafile
// benchmarks: each inside every limit of the reader.

#include <QByteArray>
#include <vector>

#include "tests/platform/wmf/WmfTestSupport.h"

namespace zorv::testing {

// Under a window of 9000 x 900 units (a unit is 1/15 px across and 1/2 px down in the Diagram
// window), a font 100 units high in "DejaVu Serif" and one text of 32,767 '@' from the left
// edge across the view and far past it, then a small rectangle (33 KB).
inline QByteArray oneRecordTextWmf()
{
    std::vector<WmfRecord> records{{0x020B, {0, 0}}, {0x020C, {900, 9000}}};
    // "DejaVu Serif" and its terminating NUL.
    records.push_back({0x02FB, {std::uint16_t(-100), 0, 0, 0, 400, 0, 0, 0, 0, 0x6544, 0x616A, 0x7556, 0x5320, 0x7265,
                                0x6669, 0x0000}});
    records.push_back(select(0));
    WmfRecord text{0x0521, {32767}};
    text.params.resize(1 + 16384, 0x4040);  // '@' twice a word, the last word's second byte padding
    text.params.push_back(450);              // y
    text.params.push_back(0);                // x
    records.push_back(std::move(text));
    records.push_back(rectangle(100, 100, 200, 200));
    return placeableWmf(records, DiagramWidth, DiagramHeight);
}

// One poly-polygon of 60 polygons of 32,767 points each, zigzagging across the view between
// bands near its top and its bottom (7.9 MB).
inline QByteArray oneRecordPolyPolygonWmf(int polygons = 60, int points = 32767)
{
    WmfRecord r{0x0538, {std::uint16_t(polygons)}};
    r.params.reserve(1 + std::size_t(polygons) * (1 + 2 * std::size_t(points)));
    for (int i = 0; i < polygons; ++i)
        r.params.push_back(std::uint16_t(points));
    for (int i = 0; i < polygons; ++i) {
        for (int k = 0; k < points; ++k) {
            r.params.push_back(std::uint16_t(std::int64_t(k) * (DiagramWidth - 1) / (points - 1)));
            r.params.push_back(std::uint16_t(k % 2 ? 100 + i * 7 : DiagramHeight - 100 - i * 11));
        }
    }
    return placeableWmf({nullPen(), select(0), solidBrush(200, 40, 40), select(1), r}, DiagramWidth, DiagramHeight);
}

}  // namespace zorv::testing
