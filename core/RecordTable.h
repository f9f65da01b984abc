#pragma once
// The operations of the record dialogs on one table, generic over its schema: find a record by
// name ignoring case, compare typed values with the current row, add, change and delete a
// record (each one transaction), list the names and show the current row.
//
// Every operation but the comparison and the reads of the current row first points the binding
// at the file and the table again and refreshes it, so it works on what the file holds at that
// moment. Failures come back as values; nothing here throws or shows anything. The binding's
// current row is shared state of the dialogs: a find leaves it on the row found (past the last
// row when nothing matched), the exact positioning on the row named.
// No Qt here.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/RecordSchema.h"
#include "platform/DataBinding.h"

namespace zorv {

// A message owed to the user: what a properties dialog's load step could not read, told when the
// dialog is next opened.
struct RecordNotice {
    std::string title;
    std::string prompt;
};

struct RecordFind {
    bool found = false;  // a row's name equals the sought name ignoring case
    DbResult result;     // the failure of pointing at the table, if any
    bool tableEmpty = false;
};

class RecordTable {
public:
    // path: the database file, read at each operation (it is set once at start-up).
    RecordTable(DataBinding& binding, const RecordSchema& schema, const std::string& path);

    const RecordSchema& schema() const { return schema_; }
    DataBinding& binding() { return binding_; }
    const std::string& path() const { return path_; }

    // The notice of the last load step, if it owes one; taking it clears it.
    void setLoadNotice(std::optional<RecordNotice> notice) { loadNotice_ = std::move(notice); }
    [[nodiscard]] std::optional<RecordNotice> takeLoadNotice() { return std::exchange(loadNotice_, std::nullopt); }

    // Points the binding at the file and the table and refreshes it; it stands on the first row.
    DbResult pointAtTable();

    // From the first row, the first row whose name equals name after lower-casing both whole
    // texts (nothing trimmed). Rows whose name cannot be read as text never match. In a damaged
    // file a name not among the rows that could be read is not known to be absent: the find
    // then reports the damage as its failure.
    RecordFind find(std::string_view name);

    // From the first row of what the binding holds (no refresh), the first row whose name equals
    // name exactly, letter case and blanks included. False, and past the last row, when none does.
    bool moveToExactName(std::string_view name);

    // The current row's values compared with the typed texts, in column order: each text read as
    // a typed number, in double precision, against the stored double, exactly. Stops at the first
    // difference. A text beyond the double range never matches; a stored value that is not a
    // number follows the schema's rule. False when there is no current row.
    bool currentMatches(std::span<const std::string> texts) const;

    // The current row's name, or nothing when there is none or it cannot be read as text.
    std::optional<std::string> currentName() const;
    // The current row's values as texts (general conversion of a double, up to 15 digits), in
    // column order, up to the first value that is not a number: a shorter list then.
    std::vector<std::string> currentValueTexts() const;

    // Every readable name of the rows the binding holds, in table order; no refresh. The walk
    // moves the binding past the last row; callers position it afterwards.
    std::vector<std::string> names();

    // Adds a record: the name, and each value as the double its text reads as. One transaction,
    // inside which the name is looked for once more, as find() compares names: when a record of
    // that name is stored by then (another program stored it since this one looked), nothing is
    // written and the result is Duplicate.
    DbResult add(std::string_view name, std::span<const std::string> texts);
    // Finds the record by name ignoring case and writes the name (in this spelling) and the
    // values over it, in one transaction. NoCurrentRow when no record bears the name.
    // found, when given, receives the outcome of the find.
    DbResult change(std::string_view name, std::span<const std::string> texts, bool* found = nullptr);
    // Finds the record by name ignoring case and deletes it. NoCurrentRow when none bears the name.
    DbResult remove(std::string_view name, bool* found = nullptr);

private:
    DbResult writeFields(std::string_view name, std::span<const std::string> texts);

    DataBinding& binding_;
    const RecordSchema& schema_;
    const std::string& path_;
    std::optional<RecordNotice> loadNotice_;
};

// Short reasons and whole prompts for the messages that tell the user a database operation
// failed, worded for the schema's kind of record ("chemical").
std::string DbFailureReason(const RecordSchema& schema, const DbResult& result);
// "The chemical database could not be changed: <reason>."
std::string DbNotChangedPrompt(const RecordSchema& schema, const DbResult& result);
// "The chemical database could not be read: <reason>."
std::string DbNotReadPrompt(const RecordSchema& schema, const DbResult& result);
// The same, followed by the line "File: <path>", for the load step of a properties dialog.
std::string DbNotReadFilePrompt(const RecordSchema& schema, const DbResult& result, std::string_view path);
// Damage found part-way through the table at the load step: the rows before it are listed.
// "The chemical database is damaged: only the first <n> chemicals could be read." + "File: <path>"
std::string DbDamagedFilePrompt(const RecordSchema& schema, int rowsRead, std::string_view path);
// OK of a properties dialog on a record while its database cannot be read: the record is taken
// into the simulation all the same. "<not read prompt>" + "The chemical is used for this
// simulation only."
std::string DbUsedForSimulationOnlyPrompt(const RecordSchema& schema, const DbResult& result);
inline constexpr std::string_view DbNotChangedTitle = "Database Not Changed";
inline constexpr std::string_view DbNotReadTitle = "Database Not Read";
inline constexpr std::string_view DbDamagedTitle = "Database Damaged";

}  // namespace zorv
