#pragma once
// The deadlines the metafile benchmarks read and draw under: the program's own, on the machine's
// steady clock (a benchmark measures on the machine's time, as the program runs).
#include <QPainter>

#include "platform/wmf/WmfPicture.h"

namespace zorv::bench {

inline wmf::ClockReading machineClock()
{
    return [] { return wmf::DrawingClock::now(); };
}

// Reading a file, from now.
inline wmf::Deadline readingDeadline()
{
    return wmf::Deadline::after(WmfPicture::ReadingTime, machineClock());
}

// Drawing on the painter's device, from now.
inline wmf::Deadline drawingDeadline(const QPainter& painter)
{
    return WmfPicture::drawingDeadline(painter, machineClock());
}

}  // namespace zorv::bench
