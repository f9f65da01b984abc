#pragma once
// A picture file read again and again (the Diagram window reads its picture at every load step):
// path, then the file's bytes, then the picture, kept from one reading to the next.
//
// The file is read whole at every reading, and only those bytes decide: a file written again with
// other bytes of the same size and times, or a link switched to another such file, is read anew,
// while the same bytes give the picture kept, with the fonts built for it and the counts of its
// work on the devices it was drawn on, without decoding them again. What the bytes gave is kept
// for them whether the picture was accepted or refused for its work or its damage: the same bytes
// are then refused again at once. A picture given up at its deadline (WmfReadResult::late), which
// depends on the machine's load, is not kept: the next reading decodes those bytes again, and
// what was kept before stays.
//
//     WmfPictureFile file;   // one per program
//     std::shared_ptr<const WmfPicture> picture = file.read(path, deadline).picture;

#include <QByteArray>
#include <QString>
#include <memory>

namespace zorv {

class WmfPicture;
namespace wmf {
struct Deadline;
}

class WmfPictureFile {
public:
    struct Reading {
        // The picture of the file's bytes; none where the file cannot be read or its picture was
        // refused (now or, for the same bytes, before).
        std::shared_ptr<const WmfPicture> picture;
        // Whether the bytes were decoded at this reading: they were not those kept.
        bool decoded = false;
    };

    // Reads the file at path (a regular file of at most WmfPicture::MaxFileBytes) and gives the
    // picture of its bytes: the one kept when they are the bytes kept, else decoded within the
    // deadline, and kept with them unless given up at the deadline.
    Reading read(const QString& path, const wmf::Deadline& deadline);

    // How many times read() decoded the bytes of the file, since this object was made.
    int decodes() const { return decodes_; }

private:
    bool kept_ = false;                          // bytes_ and picture_ were kept from a reading
    QByteArray bytes_;                           // the bytes decoded last and kept
    std::shared_ptr<const WmfPicture> picture_;  // their picture; none where it was refused
    int decodes_ = 0;
};

}  // namespace zorv
