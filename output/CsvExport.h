#pragma once
// The comma-separated export of a computed simulation for a spreadsheet: its lines, the bytes
// of its file, and what the user is told when the file cannot be saved.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/MessageTable.h"
#include "core/model/SimulationState.h"
#include "platform/AtomicFile.h"

namespace zorv {

// A text cell: the text as it stands, or, when it holds a comma, a double quote, a CR or a LF,
// the text between double quotes with each inner double quote doubled, so that it stays one cell.
std::string CsvText(std::string_view text);

// The lines of the export (UTF-8, without line ends): 120 when SimComments is not empty, 118
// without the comments line and the empty line after it. date and time are the clock's texts.
// A value cell holds the value as the printed report writes it (NumberPrintForm): " 2.5 ", "-5 ".
std::vector<std::string> CsvExportLines(const SimulationState& st, std::string_view date, std::string_view time);

// The file: every line, the last included, followed by CR LF; in Windows-1252 when every
// character fits it, else the whole file in UTF-8 after a byte-order mark.
QByteArray CsvFileBytes(const std::vector<std::string>& lines);

// The prompt of the message box when the export to fileName (the name the user picked) was not
// saved: the file's name, then the reason. A file that was refused (another user's, or one with
// a second hard link) gets the message table's explanation; any other failure the step that
// failed and why ("Cannot write the file: the disk is full.").
QString CsvSaveFailurePrompt(const QString& fileName, const WriteFailure& failure, const MessageTable& msg);

}  // namespace zorv
