#pragma once
// The single-byte Western character set of the files the program writes for spreadsheets:
// ASCII, the 27 printable characters of bytes 128..159 (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™
// š › œ ž Ÿ) and Latin-1 from byte 160 on.

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace zorv {

// The text as Windows-1252 bytes, or nullopt when any character has no byte there (the five
// unassigned bytes 129, 141, 143, 144 and 157 are taken to have no character).
std::optional<QByteArray> EncodeWindows1252(QStringView text);

}  // namespace zorv
