#include "platform/NameCompare.h"

#include <QString>
#include <QStringDecoder>

#include <utility>

namespace zorv {

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool asciiEqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool decodeUtf8(std::string_view in, QString& out)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder.decode(QByteArrayView(in.data(), static_cast<qsizetype>(in.size())));
    return !decoder.hasError();
}

// KELVIN SIGN (U+212A) in UTF-8: the one character outside ASCII whose lower case is ASCII ("k").
constexpr std::string_view KelvinSign = "\xE2\x84\xAA";

}  // namespace

bool NamesEqualIgnoringCase(std::string_view a, std::string_view b)
{
    // Pure ASCII on both sides: lower-casing maps only A-Z, so a byte compare decides it without
    // building strings (this is the common case and keeps a find over a long table cheap).
    const bool asciiA = isAscii(a);
    const bool asciiB = isAscii(b);
    if (asciiA && asciiB)
        return asciiEqualIgnoringCase(a, b);
    // ASCII against non-ASCII: every character outside ASCII but one keeps a non-ASCII lower
    // case, so the texts differ unless the other holds that one.
    if ((asciiA && b.find(KelvinSign) == std::string_view::npos) ||
        (asciiB && a.find(KelvinSign) == std::string_view::npos))
        return false;
    QString qa;
    QString qb;
    if (!decodeUtf8(a, qa) || !decodeUtf8(b, qb))
        return asciiEqualIgnoringCase(a, b);
    return std::move(qa).toLower() == std::move(qb).toLower();
}

}  // namespace zorv
