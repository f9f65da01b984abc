#include "platform/wmf/WmfPictureFile.h"

#include <utility>

#include "platform/wmf/WmfReader.h"

namespace zorv {

WmfPictureFile::Reading WmfPictureFile::read(const QString& path, const wmf::Deadline& deadline)
{
    // The file is read whole every time and only those bytes are decoded, so that what is compared
    // is what is drawn: neither its times nor its size can say that it is unchanged.
    QByteArray bytes;
    if (!ReadWmfFileBytes(path, bytes).ok)
        return {};
    if (kept_ && bytes_ == bytes)
        return {picture_, false};
    ++decodes_;
    auto picture = std::make_shared<WmfPicture>();
    const WmfReadResult read = ReadWmf(bytes, *picture, deadline);
    if (read.late)
        return {nullptr, true};
    bytes.squeeze();  // kept with the picture: not the room the read asked for (megabytes)
    kept_ = true;
    bytes_ = std::move(bytes);
    picture_ = read.ok ? std::shared_ptr<const WmfPicture>(std::move(picture)) : nullptr;
    return {picture_, true};
}

}  // namespace zorv
