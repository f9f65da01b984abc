#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace zorv {

// The most bytes LoadRtfFile reads of a file; a larger file is read up to here.
constexpr qsizetype kMaxRtfFileBytes = 4 * 1024 * 1024;

// Outcome of reading an RTF document. ok is false for input that is not RTF at all or is
// damaged (truncated, unbalanced braces, nesting too deep); whatever could be read is still
// in the document.
struct RtfReadResult {
    bool ok;
    QString error;
    // The document holds only the first part of the input: the file was larger than
    // kMaxRtfFileBytes, or the text reached the most a page may hold and still be laid out at
    // once (characters, paragraphs, formatting changes, table cells).
    bool cut = false;
    // LoadRtfFile only: the file was not read at all (missing, not a regular file, an error while
    // reading); the document is empty and error says why.
    bool unread = false;
};

// Replaces the content of doc with the RTF document in data. Never throws; malformed input
// yields ok=false and the readable part of the document. What reaches the document is bounded
// so that laying it out stays quick: a paragraph with very many characters or formatting
// changes goes on in a new paragraph, a very long unbroken word gets invisible break
// opportunities, and the document ends (cut) where it would hold too much.
RtfReadResult ReadRtf(const QByteArray& data, QTextDocument& doc);

// Reads the RTF file at path into doc. Only a regular file is read (a pipe or a device is
// refused without waiting for it), and at most kMaxRtfFileBytes of it. A file that cannot be
// read leaves doc empty and returns unread with an error that names the file.
RtfReadResult LoadRtfFile(const QString& path, QTextDocument& doc);

}  // namespace zorv
