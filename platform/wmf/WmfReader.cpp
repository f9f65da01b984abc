/*
 * Turns a metafile's bytes into a WmfPicture. An optional placeable header gives the frame and
 * units per inch, and the metafile header bounds the records. Each record is then decoded into
 * PictureData, and without a placeable header the frame is completed from window records. The
 * drawing work is counted on a page of the picture's own size. Only after every check passes are
 * the data and the font cache moved into the picture, so a failure or a give-up at the deadline
 * leaves it null. ReadWmfFileBytes fetches a file's bytes, and LoadWmfFile chains the two.
 */
#include "platform/wmf/WmfReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/WholeFile.h"
#include "platform/wmf/WmfCounter.h"
#include "platform/wmf/WmfRecords.h"
#include "platform/wmf/WmfWalker.h"

namespace zorv {

using namespace wmf;

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7u;
constexpr int PlaceableBytes = 22;
constexpr int HeaderBytes = 18;

// Little-endian 16-bit word at byte at; the caller has already checked that at + 1 lies within
// data.
std::uint16_t word(const QByteArray& data, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at])
                                      | (static_cast<unsigned char>(data[at + 1]) << 8));
}

// Low word first: the bytes 01 02 03 04 give 0x04030201.
std::uint32_t dword(const QByteArray& data, qsizetype at)
{
    return word(data, at) | (std::uint32_t(word(data, at + 2)) << 16);
}

}  // namespace

WmfReadResult ReadWmf(const QByteArray& data, WmfPicture& picture, const Deadline& deadline)
{
    // Resetting first is what makes every early return below leave a null picture.
    picture = WmfPicture();
    auto fail = [](const QString& why) { return WmfReadResult{false, why}; };
    if (data.size() > WmfPicture::MaxFileBytes)
        return fail(QStringLiteral("the file is larger than %1 bytes").arg(WmfPicture::MaxFileBytes));

    auto d = std::make_shared<WmfPicture::Data>();
    qsizetype at = 0;
    bool placeable = false;
    // The key is looked for only when four bytes exist; without it the metafile header starts at
    // byte 0.
    if (data.size() >= 4 && dword(data, 0) == PlaceableKey) {
        if (data.size() < PlaceableBytes)
            return fail(QStringLiteral("the placeable header is cut short"));
        // The checksum is the XOR of the header's first ten words, compared with the word at byte
        // 20.
        std::uint16_t sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= word(data, 2 * i);
        if (sum != word(data, 20))
            return fail(QStringLiteral("the placeable header's checksum does not match"));
        // The corners are signed words, so a frame may run right to left or bottom to top; own
        // later takes absolute sizes.
        const double left = std::int16_t(word(data, 6));
        const double top = std::int16_t(word(data, 8));
        const double right = std::int16_t(word(data, 10));
        const double bottom = std::int16_t(word(data, 12));
        const int inch = word(data, 14);
        if (right == left || bottom == top)
            return fail(QStringLiteral("the picture's frame is empty"));
        // unitsPerInch later divides 96 to scale the frame, so zero is refused here.
        if (inch == 0)
            return fail(QStringLiteral("the picture gives no units per inch"));
        d->frame = QRectF(QPointF(left, top), QPointF(right, bottom));
        d->unitsPerInch = inch;
        placeable = true;
        at = PlaceableBytes;
    }

    if (data.size() - at < HeaderBytes)
        return fail(QStringLiteral("the metafile header is cut short"));
    const std::uint16_t type = word(data, at);
    const std::uint16_t headerWords = word(data, at + 2);
    const std::uint16_t version = word(data, at + 4);
    const std::uint32_t sizeWords = dword(data, at + 6);
    const std::uint16_t objects = word(data, at + 10);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return fail(QStringLiteral("this is not a Windows metafile"));
    if (objects > WmfPicture::MaxObjects)
        return fail(QStringLiteral("the metafile declares %1 objects").arg(objects));
    // sizeWords counts the metafile in words from its header on; qint64 keeps the product from
    // overflowing, and bytes past that end are never read.
    if (qint64(sizeWords) * 2 > data.size() - at)
        return fail(QStringLiteral("the file is cut short"));
    d->objectSlots = objects;
    const qsizetype end = at + qsizetype(sizeWords) * 2;
    // From here at is the first record, and the reservation below is a fifth of the bytes left
    // divided by six at most, e.g. 600 bytes reserve 100 entries, capped at MaxRecords.
    at += HeaderBytes;
    // A record is at least six bytes.
    d->records.reserve(std::size_t(std::clamp<qsizetype>((end - at) / 6, 0, WmfPicture::MaxRecords)));

    // The third field marks the result as given up at the deadline, which WmfPictureFile does not
    // keep, unlike a refusal.
    const WmfReadResult late{false, QStringLiteral("reading the picture was given up at its deadline"), true};
    // A step a record, and one a point of its geometry as it is decoded (WmfSteps.h).
    Steps steps(deadline);
    bool ended = false;
    while (at < end) {
        if (!steps.take())
            return late;
        if (end - at < 6)
            return fail(QStringLiteral("a record header is cut short"));
        const std::uint32_t size = dword(data, at);
        const std::uint16_t function = word(data, at + 4);
        // A record's size counts its own three header words, so a size below 3 is refused; this
        // also makes each pass advance at least six bytes, so the loop ends.
        if (size < 3 || qint64(size) * 2 > end - at)
            return fail(QStringLiteral("record %1 runs past the end of the file").arg(d->records.size() + 1));
        // The end record stops the walk; any words after it, up to end, are ignored.
        if (function == EOF_) {
            ended = true;
            break;
        }
        if (int(d->records.size()) >= WmfPicture::MaxRecords)
            return fail(QStringLiteral("the metafile has more than %1 records").arg(WmfPicture::MaxRecords));
        Decoded decoded = Decode(function, Words(data.constData() + at + 6, std::size_t(size) - 3), &steps);
        // Decode returns an empty result with no error when late, so lateness must be tested
        // before the error.
        if (steps.late())
            return late;
        if (!decoded.error.isEmpty())
            return fail(QStringLiteral("record %1: %2").arg(d->records.size() + 1).arg(decoded.error));
        // No record means a kind that is read and skipped; it takes no place in records.
        if (decoded.record) {
            if (CreatesObject(*decoded.record) && objects == 0)
                return fail(QStringLiteral("record %1 creates an object, but the metafile has no object table")
                                .arg(d->records.size() + 1));
            // Without a placeable header the first window extent sets the frame's size, while the
            // frame is still null (zero by zero).
            if (const auto* extent = std::get_if<SetWindowExtent>(&*decoded.record);
                extent && !placeable && d->frame.isNull())
                d->frame.setSize(extent->extent);
            d->records.push_back(std::move(*decoded.record));
        }
        at += qsizetype(size) * 2;
    }
    if (!ended)
        return fail(QStringLiteral("the metafile has no end record"));
    if (!placeable) {
        // Without the placeable header the frame is the first window origin and extent, in twips.
        for (const Record& r : d->records) {
            if (!steps.take())
                return late;
            // Only the first SetWindowOrigin counts; with none the frame keeps its top left at 0,
            // 0.
            if (const auto* origin = std::get_if<SetWindowOrigin>(&r)) {
                d->frame.moveTopLeft(origin->origin);
                break;
            }
        }
        // A file with no usable window extent, for example, ends here with zero width or height.
        if (d->frame.width() == 0 || d->frame.height() == 0)
            return fail(QStringLiteral("the metafile gives no size"));
    }
    // Every device is asked at least what a page at the picture's own size is.
    const QRectF own(QPointF(0, 0), QSizeF(std::abs(d->frame.width()), std::abs(d->frame.height()))
                                         * (96.0 / d->unitsPerInch));
    auto fonts = std::make_shared<FontCache>();
    // own is the frame in 96-per-inch pixels: a frame 2880 units wide at 1440 units per inch is
    // 192 wide. Counting stops at MaxDrawingWork or the deadline.
    const Counted counted = Count(*d, *fonts, own, Device::page(own), WmfPicture::MaxDrawingWork, deadline);
    if (counted.late)
        return late;
    d->work = counted.work;
    if (d->work > WmfPicture::MaxDrawingWork)
        return fail(QStringLiteral("drawing the picture takes more work than %1 units")
                        .arg(qint64(WmfPicture::MaxDrawingWork)));
    picture.d_ = std::move(d);
    picture.fonts_ = std::move(fonts);
    return {true, {}};
}

WmfReadResult ReadWmfFileBytes(const QString& path, QByteArray& bytes)
{
    // Cleared first so that every failure leaves bytes empty.
    bytes.clear();
    const QString shown = QDir::toNativeSeparators(path);
    WholeFile file = ReadWholeFile(path, WmfPicture::MaxFileBytes);
    switch (file.outcome) {
    case WholeFile::Outcome::Read:
        bytes = std::move(file.bytes);
        return {true, {}};
    case WholeFile::Outcome::Missing:
        return {false, QStringLiteral("\"%1\" does not exist").arg(shown)};
    case WholeFile::Outcome::NotRegular:
        return {false, QStringLiteral("\"%1\" is not a file").arg(shown)};
    case WholeFile::Outcome::TooLarge:
        return {false, QStringLiteral("\"%1\" is larger than %2 bytes").arg(shown).arg(WmfPicture::MaxFileBytes)};
    // An unreadable file falls through to the message built from the system error code.
    case WholeFile::Outcome::Unreadable:
        break;
    }
    return {false, QStringLiteral("cannot read \"%1\": %2").arg(shown, qt_error_string(file.error))};
}

WmfReadResult LoadWmfFile(const QString& path, WmfPicture& picture, const Deadline& deadline)
{
    picture = WmfPicture();
    QByteArray data;
    // These messages already name the path, so they are returned unchanged; decoding errors get
    // the path put before them.
    if (WmfReadResult read = ReadWmfFileBytes(path, data); !read.ok)
        return read;
    WmfReadResult result = ReadWmf(data, picture, deadline);
    if (!result.ok)
        result.error = QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(path), result.error);
    return result;
}

}  // namespace zorv
