#pragma once
// A file from outside the program read whole, up to a bound: the diagram picture, the help pages,
// the calculations document. Every such file is read here, so that none can make the program
// wait: only a regular file is read, and what the name stands for is checked on the file that was
// opened, not on the name, which another program may point elsewhere in between (a pipe opened to
// read waits for a writer, a device may never end).
//
//     const WholeFile file = ReadWholeFile(path, MaxBytes);
//     if (file.outcome == WholeFile::Outcome::Read)
//         use(file.bytes);

#include <QByteArray>
#include <QString>

namespace zorv {

struct WholeFile {
    enum class Outcome {
        Read,        // bytes holds the whole file
        Missing,     // no file of that name (error: ENOENT, or ENOTDIR for a file taken as a folder)
        NotRegular,  // a folder, a pipe, a device or a socket: refused without waiting for it
        TooLarge,    // the file holds more than the bound: bytes holds its first part, bound bytes
        Unreadable,  // the file could not be opened or read: error says why
    };
    Outcome outcome = Outcome::Unreadable;
    QByteArray bytes;  // none unless Read or TooLarge
    int error = 0;     // the system's error number, for Missing and Unreadable
};

// Reads the file at path, at most maxBytes of it (maxBytes >= 0). Never waits on the file: a name
// plainly not a regular file is refused before it is opened, so that no device is ever opened for
// it; the file is opened without waiting and without taking a terminal, and refused unless what
// was opened is a regular file; it is then read to its end, or to one byte past the bound.
WholeFile ReadWholeFile(const QString& path, qsizetype maxBytes);

}  // namespace zorv
