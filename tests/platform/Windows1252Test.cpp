// Texts to Windows-1252 bytes: every character with a byte gets it, any other refuses the text.

#include <gtest/gtest.h>

#include <QString>

#include "platform/Windows1252.h"

namespace zorv {
namespace {

TEST(EncodeWindows1252, Cases)
{
    const struct {
        const char* text;   // UTF-8
        const char* bytes;  // nullptr: no Windows-1252 form
        int size;
    } cases[] = {
        {"", "", 0},
        {"Pa.m\xC2\xB3/mol \xC2\xB0" "C \xC2\xB5g m\xC2\xB2", "Pa.m\xB3/mol \xB0" "C \xB5g m\xB2", 18},
        {"\xE2\x82\xAC\xE2\x80\x9A\xC6\x92\xE2\x80\x9E", "\x80\x82\x83\x84", 4},    // € ‚ ƒ „
        {"\xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8", "\x8A\x8C\x8E\x9F", 4},                // Š Œ Ž Ÿ
        {"\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D", "\x91\x92\x93\x94", 4}, // ‘ ’ “ ”
        {"\xE2\x80\x93\xE2\x80\x94\xE2\x84\xA2\xC5\xBE", "\x96\x97\x99\x9E", 4},    // – — ™ ž
        {"\xC2\xA0\xC3\xBF\x7F\x01", "\xA0\xFF\x7F\x01", 4},                        // Latin-1 and controls
        {"\xC2\x80", nullptr, 0},      // U+0080: byte 128 is the euro sign
        {"a\xC2\x81", nullptr, 0},     // the unassigned bytes have no character
        {"\xC2\x9D", nullptr, 0},
        {"\xC4\x80", nullptr, 0},      // Ā
        {"\xE2\x82\xAB", nullptr, 0},  // ₫
        {"x\xF0\x9F\x8C\xB1", nullptr, 0},  // beyond the basic plane
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QByteArray> bytes = EncodeWindows1252(QString::fromUtf8(c.text));
        if (!c.bytes) {
            EXPECT_FALSE(bytes);
            continue;
        }
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, QByteArray(c.bytes, c.size));
    }
}

}  // namespace
}  // namespace zorv
