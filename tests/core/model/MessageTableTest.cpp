/*
 * Checks that FillMessageTable writes each message field of MessageTable as exact bytes. Entries
 * pairs each field, through a pointer to member, with its text split into lines and any unusual
 * breaks between them. Join rebuilds the expected string, so one loop can compare all fields. A
 * second test spells a few results out with explicit control bytes and offsets, which also guards
 * Join itself. A third shows that the four name fields are neither written nor cleared by the
 * fill.
 */
#include "core/model/MessageTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorv {
namespace {

// One expected field: a label for failure output, the MessageTable member to read, its text split
// at the line breaks, and the breaks themselves when they are not all CR LF.
struct Entry {
    const char* name;
    // Pointer to a std::string member of MessageTable, read as table.*member so one loop reaches
    // every field.
    std::string MessageTable::*member;
    std::vector<std::string> lines;
    std::vector<std::string> breaks;  // the break after each line but the last; CR LF when empty
};

// Puts breaks[i - 1] before each line after the first, or CR LF when breaks is empty; lines {"a",
// "b"} with no breaks give "a\r\nb". A single line gets no break. A non-empty breaks must hold at
// least lines.size() - 1 entries or indexing runs past its end.
std::string Join(const Entry& e)
{
    std::string text;
    for (std::size_t i = 0; i < e.lines.size(); ++i) {
        if (i > 0)
            text += e.breaks.empty() ? std::string("\r\n") : e.breaks[i - 1];
        text += e.lines[i];
    }
    return text;
}

const std::vector<Entry>& Entries()
{
    // Built once on first call and returned by reference on every later call. Blanks at the start
    // or end of a line, as in "  of the entered value" or "outside reasonable bounds. This ", are
    // part of the expected bytes and must not be trimmed. MsgAddChemHint is the only entry whose
    // second break is LF then CR.
    static const std::vector<Entry> entries = {
        {"MsgTitleIncomplete", &MessageTable::MsgTitleIncomplete, {"Incomplete Field"}, {}},
        {"MsgTitleNonNumeric", &MessageTable::MsgTitleNonNumeric, {"Non-Numeric Value"}, {}},
        {"MsgTitleBounds", &MessageTable::MsgTitleBounds, {"Outside Reasonable Bounds"}, {}},
        {"MsgTitleZero", &MessageTable::MsgTitleZero, {"Zero not Permitted"}, {}},
        {"MsgTitleNegative", &MessageTable::MsgTitleNegative, {"Negative Value"}, {}},
        {"MsgTitleNoSaveChem", &MessageTable::MsgTitleNoSaveChem, {"Cannot Save Current Chemical"}, {}},
        {"MsgTitleNoSaveEnv", &MessageTable::MsgTitleNoSaveEnv, {"Cannot Save Current Environment"}, {}},
        {"MsgTitleSaveChemDb", &MessageTable::MsgTitleSaveChemDb, {"Save to Database"}, {}},
        {"MsgTitleSaveEnvDb", &MessageTable::MsgTitleSaveEnvDb, {"Save to Database"}, {}},
        {"MsgTitleChemNotInDb", &MessageTable::MsgTitleChemNotInDb, {"Chemical Not in Database"}, {}},
        {"MsgTitleChemNotSaved", &MessageTable::MsgTitleChemNotSaved, {"Chemical Not Saved"}, {}},
        {"MsgTitleEnvNotInDb", &MessageTable::MsgTitleEnvNotInDb, {"Environment Not in Database"}, {}},
        {"MsgTitleEnvNotSaved", &MessageTable::MsgTitleEnvNotSaved, {"Environment Not Saved"}, {}},
        {"MsgIncomplete", &MessageTable::MsgIncomplete,
         {"The highlighted field has not", "been completed.  Please enter a value."}, {}},
        {"MsgNonNumeric", &MessageTable::MsgNonNumeric,
         {"The highlighted field contains a non-numeric", "character.  Please enter a numeric value."}, {}},
        {"MsgExponent", &MessageTable::MsgExponent,
         {"The absolute value of the exponent", "  of the entered value is too large.",
          " Please enter a reasonable value."},
         {}},
        {"MsgZero", &MessageTable::MsgZero, {"The highlighted field may not hold", "a zero value.  Please re-enter."}, {}},
        {"MsgNegative", &MessageTable::MsgNegative,
         {"The highlighted field contains a negative value.", "Please enter a positive value."}, {}},
        {"MsgLogKow", &MessageTable::MsgLogKow,
         {"The value entered for the Log Kow is", "outside reasonable bounds. This ",
          "value should fall between -3 and +12.", "Note that this value is the logarithm",
          "of \"Kow\". Please enter a valid number."},
         {}},
        {"MsgFraction", &MessageTable::MsgFraction,
         {"The value entered is outside of reasonable bounds.", "Please enter a value between zero and one."}, {}},
        {"MsgSumOne", &MessageTable::MsgSumOne,
         {"The highlighted values must sum to less than one.", "Please enter appropriate values."}, {}},
        {"MsgOCinOM", &MessageTable::MsgOCinOM,
         {"The value of organic carbon in organic matter must be",
          "greater than the organic carbon content of dry soil.", "Please re-enter values accordingly."},
         {}},
        {"MsgAbsoluteZero", &MessageTable::MsgAbsoluteZero,
         {"The temperature must be above absolute zero (-273.15 \xC2\xB0" "C).", "Please enter a higher value."}, {}},
        {"MsgChemExists", &MessageTable::MsgChemExists,
         {"This chemical already exists", " in the Chemical Database."}, {}},
        {"MsgEnvExists", &MessageTable::MsgEnvExists,
         {"This environment already exists", "in the Environment Database."}, {}},
        {"MsgAddChemHint", &MessageTable::MsgAddChemHint,
         {"If you wish to add this chemical permanently", "to the Chemical Database, you must click on",
          "the \"Save\" key under \"Database Operations\"."},
         {"\r\n", "\n\r"}},
        {"MsgAddEnvHint", &MessageTable::MsgAddEnvHint,
         {"If you wish to add this environment permanently", " to the Environment Database, you must click on",
          "the \"Save\" key under \"Database Operation\"."},
         {}},
        {"MsgChemNotInDb", &MessageTable::MsgChemNotInDb,
         {"The current chemical does not exist in the chemical database."}, {}},
        {"MsgChemDiffers", &MessageTable::MsgChemDiffers,
         {"The current chemical exists in the chemical database, however, one or more of the values differ."}, {}},
        {"MsgEnvNotInDb", &MessageTable::MsgEnvNotInDb,
         {"The current environment does not exist in the environmental database."}, {}},
        {"MsgEnvDiffers", &MessageTable::MsgEnvDiffers,
         {"The current environment exists in the environmental database, however, one or more of the "
          "values differ."},
         {}},
        {"MsgStyleWarn", &MessageTable::MsgStyleWarn, {"48"}, {}},
        {"MsgStyleQuery", &MessageTable::MsgStyleQuery, {"33"}, {}},
    };
    return entries;
}

// A freshly constructed table is filled, then each listed field is compared with Join of its
// entry. The trace names the field, so a mismatch points at one entry.
TEST(MessageTableTest, FillsEveryEntryByteForByte)
{
    MessageTable table;
    FillMessageTable(table);
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(table.*e.member, Join(e));
    }
}

// Checks the joining helper and the table against a few texts spelled out with their control bytes.
TEST(MessageTableTest, JoinsLinesWithTheDocumentedControlBytes)
{
    MessageTable table;
    FillMessageTable(table);
    // "If you wish to add this chemical permanently" is 44 characters, so "permanently", 11 long,
    // starts at offset 33 and is followed directly by CR LF.
    EXPECT_EQ(table.MsgAddChemHint.find("permanently\x0d\x0ato the"), 33u);
    // The second break of MsgAddChemHint is LF then CR, the reverse of every other break in the
    // table.
    EXPECT_NE(table.MsgAddChemHint.find("click on\x0a\x0dthe \x22Save\x22"), std::string::npos);
    // The first MsgLogKow line, "The value entered for the Log Kow is", is 36 characters, so its
    // break occupies offsets 36 and 37.
    EXPECT_EQ(table.MsgLogKow.substr(36, 2), "\r\n");
    EXPECT_NE(table.MsgLogKow.find("This \r\nvalue"), std::string::npos);
    // The first MsgExponent line is 34 characters long; the second line's two leading blanks come
    // right after the CR LF.
    EXPECT_EQ(table.MsgExponent.find("\r\n  of"), 34u);
    // 29 characters for "The highlighted field has not", 2 for CR LF, and 38 for the second line
    // with its double blank after the full stop.
    EXPECT_EQ(table.MsgIncomplete.size(), 29u + 2u + 38u);
}

// Preset values in the four name fields must survive the fill. A fresh table must leave them
// empty, which shows FillMessageTable neither writes nor clears them.
TEST(MessageTableTest, LeavesTheRenameEntriesUntouched)
{
    MessageTable table;
    table.MsgTitleNameIncomplete = "title written by a rename";
    table.MsgTitleNameDuplicate = "duplicate title";
    table.MsgNameIncomplete = "prompt A";
    table.MsgNameDuplicate = "prompt B";
    FillMessageTable(table);
    EXPECT_EQ(table.MsgTitleNameIncomplete, "title written by a rename");
    EXPECT_EQ(table.MsgTitleNameDuplicate, "duplicate title");
    EXPECT_EQ(table.MsgNameIncomplete, "prompt A");
    EXPECT_EQ(table.MsgNameDuplicate, "prompt B");

    MessageTable fresh;
    FillMessageTable(fresh);
    EXPECT_TRUE(fresh.MsgTitleNameIncomplete.empty());
    EXPECT_TRUE(fresh.MsgTitleNameDuplicate.empty());
    EXPECT_TRUE(fresh.MsgNameIncomplete.empty());
    EXPECT_TRUE(fresh.MsgNameDuplicate.empty());
}

}  // namespace
}  // namespace zorv
