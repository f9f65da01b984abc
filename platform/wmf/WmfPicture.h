#pragma once
// A Windows metafile picture as read (WmfReader.h reads one): its frame, its size, the work it
// asks of a device, and its drawing on a QPainter. The records are walked (WmfWalker.h) to count
// the work on the device at hand (WmfCounter.h) before they are played there (WmfPainter.h).

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <chrono>
#include <memory>

#include "platform/wmf/WmfRecords.h"
#include "platform/wmf/WmfWalker.h"

class QByteArray;
class QPainter;

namespace zorv {

struct WmfReadResult {
    bool ok = false;
    QString error;  // why the data gives no picture; empty when ok
};

class WmfPicture;
WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture);

class WmfPicture {
public:
    // Bounds of what is read.
    static constexpr qsizetype MaxFileBytes = 8 * 1024 * 1024;
    static constexpr int MaxRecords = 200000;
    static constexpr int MaxObjects = wmf::MaxObjects;
    static constexpr int MaxSavedStates = wmf::MaxSavedStates;
    // Bound of the work drawing the picture takes on a device (WmfCounter.h says how it is
    // counted): a unit is about a nanosecond of drawing (bench/bench_wmf_cost.cpp measures it).
    static constexpr double MaxDrawingWork = 32.0 * 1024 * 1024;

    WmfPicture();
    ~WmfPicture();
    WmfPicture(const WmfPicture&);
    WmfPicture& operator=(const WmfPicture&);

    bool isNull() const;
    // The picture's frame in its logical units (the placeable header's box, or the first window
    // origin and extent of a file without that header).
    QRectF frame() const;
    // The picture's size in twips (1/1440 inch), from the frame and the units per inch.
    QSizeF sizeInTwips() const;
    // The same in pixels of a device with the given dots per inch.
    QSizeF sizeInPixels(double dpi) const;
    // The number of records read (the end record not counted).
    int recordCount() const;
    // The drawing work the picture asks of any device: that of a page at its own size (its
    // primitives, points, texts, state and clip changes), at most MaxDrawingWork; 0 for a null
    // picture. A picture asking more is not read.
    double drawingWork() const;
    // The drawing work on the painter's device (its kind, transform and clip as they stand) with
    // the frame filling target, counted up to a little past MaxDrawingWork; 0 for a null picture.
    double drawingWork(const QPainter& painter, const QRectF& target) const;
    // Whether the picture can be drawn there: ok when target is not empty and its work there is
    // within MaxDrawingWork, else why not (the text of a damaged file's reason). Not ok for a
    // null picture.
    WmfReadResult drawableOn(const QPainter& painter, const QRectF& target) const;

    using DrawingClock = wmf::DrawingClock;
    // How long a picture may take to draw before it is given up as damaged.
    static constexpr std::chrono::milliseconds ScreenDrawingTime{1000};
    static constexpr std::chrono::milliseconds PageDrawingTime{4000};

    // Plays the picture so that its frame fills target (in the painter's coordinates), when it
    // is drawable there (drawableOn), giving up after ScreenDrawingTime on a device that fills
    // pixels and PageDrawingTime on one that describes the drawing (a page); returns whether it
    // was drawn whole. The painter's state is the same afterwards. A null picture draws nothing.
    bool paint(QPainter& painter, const QRectF& target) const;
    // Plays the picture as paint(painter, target) does, giving up once deadline has passed
    // (checked between primitives): returns false when it was not drawable there or the deadline
    // passed before the last record; part of the picture may then have been drawn, which the
    // caller drops.
    bool paint(QPainter& painter, const QRectF& target, DrawingClock::time_point deadline) const;

    using Data = wmf::PictureData;  // the picture as read, its records decoded (WmfRecords.h)

private:
    friend WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture);
    std::shared_ptr<const Data> d_;
    // The last device and target counted, and the work there: a window paints the same again.
    struct Counted;
    mutable std::shared_ptr<Counted> counted_;
};

}  // namespace zorv
