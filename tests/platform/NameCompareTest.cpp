// Names compare ignoring case over their whole text, Unicode letters included.

#include <gtest/gtest.h>

#include <QString>

#include "platform/NameCompare.h"

namespace zorv {
namespace {

struct NameCase {
    const char* a;
    const char* b;
    bool equal;
};

TEST(NamesEqualIgnoringCase, Cases)
{
    const NameCase cases[] = {
        {"benzene", "Benzene", true},
        {"BENZENE", "benzene", true},
        {"p,p'-DDT", "P,P'-ddt", true},
        {"benzene ", "benzene", false},  // no trimming
        {" benzene", "benzene", false},
        {"benzene", "benzen", false},
        {"", "", true},
        {"a", "", false},
        {"Äthylbenzol", "äTHYLBENZOL", true},  // non-ASCII letters fold too
        {"ÖL", "öl", true},
        {"ΣΊΓΜΑ", "σίγμα", true},
        {"Ä", "A", false},                  // a different letter, not an accent-blind match
        {"\xE2\x84\xAA" "elvin", "kelvin", true},  // KELVIN SIGN lower-cases to k
        {"straße", "STRASSE", false},       // lower-casing, not case folding: ß stays ß
        {"\xff" "A", "\xff" "a", true},     // not UTF-8: ASCII letters still fold
        {"\xff", "\xfe", false},            // two different invalid bytes stay different
        {"\xff", "\xef\xbf\xbd", false},    // an invalid byte is not the replacement character
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(NamesEqualIgnoringCase(c.a, c.b), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(NamesEqualIgnoringCase(c.b, c.a), c.equal) << "reversed: " << c.a;
    }
}

// Against lower-casing by Qt itself, for every character paired with ASCII and non-ASCII texts:
// the shortcuts taken for ASCII texts must never change an answer.
TEST(NamesEqualIgnoringCase, AgreesWithQtForEveryCharacter)
{
    const auto reference = [](const QString& a, const QString& b) { return a.toLower() == b.toLower(); };
    int mismatches = 0;
    int equalPairs = 0;
    for (char32_t c = 1; c <= 0x10FFFF && mismatches < 10; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        if (one.isEmpty())  // fromUcs4 drops a byte order mark
            continue;
        const QString text = QStringLiteral("x") + one;
        const std::string utf8 = text.toStdString();
        const QString lower = text.toLower();
        const QString upper = text.toUpper();
        for (const QString& other : {lower, upper, QStringLiteral("xk"), QStringLiteral("xi"), QStringLiteral("xa")}) {
            const bool expected = reference(text, other);
            equalPairs += expected ? 1 : 0;
            const std::string otherUtf8 = other.toStdString();
            if (NamesEqualIgnoringCase(utf8, otherUtf8) != expected ||
                NamesEqualIgnoringCase(otherUtf8, utf8) != expected) {
                ++mismatches;
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " against \""
                              << other.toStdString() << "\"";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(equalPairs, 1000000) << "the sweep compared real pairs";
}

}  // namespace
}  // namespace zorv
