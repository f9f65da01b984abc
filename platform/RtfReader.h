#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace zorv {

// Outcome of reading an RTF document. ok is false for input that is not RTF at all or is
// damaged (truncated, unbalanced braces, nesting too deep); whatever could be read is still
// in the document.
struct RtfReadResult {
    bool ok;
    QString error;
};

// Replaces the content of doc with the RTF document in data. Never throws; malformed input
// yields ok=false and the readable part of the document.
RtfReadResult ReadRtf(const QByteArray& data, QTextDocument& doc);

// Reads the RTF file at path into doc. A missing or unreadable file leaves doc empty and
// returns ok=false with an error that names the file.
RtfReadResult LoadRtfFile(const QString& path, QTextDocument& doc);

}  // namespace zorv
