// Names compare ignoring case over their whole text, Unicode letters included.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zorv
