#pragma once
// A Windows metafile picture as read (WmfReader.h reads one): its frame, its size, the work it
// asks of a device, and its drawing on a QPainter. The records are walked (WmfWalker.h) to count
// the work on the device at hand (WmfCounter.h) before they are played there (WmfPainter.h).

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <chrono>
#include <memory>

#include "platform/wmf/WmfCounter.h"
#include "platform/wmf/WmfRecords.h"
#include "platform/wmf/WmfWalker.h"

class QByteArray;
class QPainter;

namespace zorv {

struct WmfReadResult {
    bool ok = false;
    QString error;      // why the data gives no picture; empty when ok
    bool late = false;  // given up at its deadline: another try may succeed
};

class WmfPicture;
WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture, const wmf::Deadline& deadline);

namespace wmf {
// A sanitizer build runs several times slower: its deadlines (WmfPicture's) are that much longer.
// GCC says so by __SANITIZE_ADDRESS__, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZORV_WMF_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORV_WMF_SANITIZED 1
#endif
#endif
#ifdef ZORV_WMF_SANITIZED
inline constexpr int TimeScale = 5;
#else
inline constexpr int TimeScale = 1;
#endif
}  // namespace wmf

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

    using DrawingClock = wmf::DrawingClock;
    using Deadline = wmf::Deadline;
    // How long reading a file may take (its records decoded and its work counted), and drawing
    // the picture on a device (every walk made for it: its count and its paint on a device that
    // fills pixels; its count, its rehearsal and its page on one that describes the drawing),
    // before the picture is given up as damaged there.
    static constexpr std::chrono::milliseconds ReadingTime{250 * wmf::TimeScale};
    static constexpr std::chrono::milliseconds ScreenDrawingTime{250 * wmf::TimeScale};
    static constexpr std::chrono::milliseconds PageDrawingTime{1000 * wmf::TimeScale};
    // The deadline of drawing on the painter's device from the clock's reading now:
    // ScreenDrawingTime on a device that fills pixels, PageDrawingTime
    // on one that describes the drawing.
    static Deadline drawingDeadline(const QPainter& painter, wmf::ClockReading clock);

    // The drawing work on the painter's device (its kind, transform and clip as they stand) with
    // the frame filling target, counted up to a little past MaxDrawingWork; 0 for a null picture,
    // infinity when the count is given up at its deadline.
    // A count walked to its end, or to its limit (however late), is kept: the same device and
    // target are not counted again.
    double drawingWork(const QPainter& painter, const QRectF& target, const Deadline& deadline) const;
    // Whether the picture can be drawn there: ok when target is not empty and its work there,
    // counted within the deadline, is within MaxDrawingWork, else why not (the text of a damaged
    // file's reason). Not ok for a null picture.
    WmfReadResult drawableOn(const QPainter& painter, const QRectF& target, const Deadline& deadline) const;

    // Plays the picture so that its frame fills target (in the painter's coordinates), when it
    // is drawable there (drawableOn), its count and its paint giving up once deadline has passed
    // (WmfSteps.h: the clock read before every record and every few steps of a record's work);
    // returns whether it was drawn whole. The painter's state is the same afterwards. False when
    // it was not drawable there or the deadline passed before the last record; part of the
    // picture may then have been drawn, which the caller drops. A null picture draws nothing.
    bool paint(QPainter& painter, const QRectF& target, const Deadline& deadline) const;

    // The fonts built for the picture's texts so far: each once, by the first walk that needed
    // it, for every later walk (copies of the picture share them).
    int fontsBuilt() const;

    using Data = wmf::PictureData;  // the picture as read, its records decoded (WmfRecords.h)

private:
    friend WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture, const wmf::Deadline& deadline);
    wmf::Counted count(const QPainter& painter, const QRectF& target, const Deadline& deadline) const;

    std::shared_ptr<const Data> d_;
    std::shared_ptr<wmf::FontCache> fonts_;  // built for d_'s texts, for every walk of it
    // The last device and target counted, and the work there: a window paints the same again.
    struct KeptCount;
    mutable std::shared_ptr<KeptCount> counted_;
};

}  // namespace zorv
