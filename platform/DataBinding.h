#pragma once
// A data binding over one table of an SQLite database file: point it at a file and a table,
// refresh, walk the rows in table order, read fields by column name or by position, and add,
// edit and delete rows. The chemical and environment dialogs each hold one.
//
// Table order is rowid order. A refresh reads the whole table into memory (values of every
// column, in rowid order), so walking and reading never touch the file and cost nothing per row;
// every write goes to the file by rowid in its own transaction and, once committed, is mirrored
// into the rows held in memory. The rows held are those of the last refresh plus the binding's
// own writes; changes made by other programs since then are seen at the next refresh.
//
// Another program's lock is waited for, up to a few seconds (setLockTimeout), before an operation
// gives up with Locked. A damaged file is read as far as it can be: the rows before the damage
// are held, the damage is reported by readDamage(), and nothing is written into such a file.
//
// Failures come back as values (DbResult); no operation throws. Table and column names handed
// to the binding are looked up in the file's schema, never spliced into SQL, and every value
// travels as a bound parameter.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Sqlite.h"

namespace zorv {

enum class DbError {
    None,
    NotConfigured,  // no database name or no record source set
    FileMissing,    // the database file does not exist (it is never created)
    CannotOpen,     // the file exists but cannot be opened (a folder, no permission)
    NotADatabase,   // the file is not an SQLite database, or is damaged
    Locked,         // another connection holds a lock that did not clear within the lock timeout
    ReadOnly,       // a write on a binding opened read-only, or on a file that cannot be written
    FolderReadOnly,   // a write needs a journal file beside the database, and its folder cannot be written
    JournalLeftOver,  // an interrupted change left a journal beside the file, and the folder cannot be
                      // written to roll it back, so the file cannot be read
    DiskFull,       // the disk (or the file system) holding the database is full
    Duplicate,      // a new row's text equals that of a stored row (see requireUniqueText)
    NoSuchTable,    // the record source is not a table of the file
    Unsupported,    // the table has no usable rowid (WITHOUT ROWID table)
    NoSuchColumn,   // a column name that the table does not have
    NotOpen,        // the last refresh failed or none was made
    NoCurrentRow,   // no row to edit or delete (empty table, past the last row, row deleted)
    NotEditing,     // a field set or update without addNew() or edit() first
    InvalidValue,   // a value that cannot be stored as given (NaN)
    RowGone,        // the row was deleted by another connection since the refresh
    Constraint,     // the table's constraints or triggers refused the change
    Engine,         // any other engine failure
};

// Outcome of an operation: None on success, else the kind of failure and the engine's message.
struct [[nodiscard]] DbResult {
    DbError error = DbError::None;
    std::string message;

    bool ok() const noexcept { return error == DbError::None; }
    explicit operator bool() const noexcept { return ok(); }
};

// Short English name of an error kind ("Locked"), for logs and test output.
const char* toString(DbError error) noexcept;

// One field value as read from a row, or Absent when there was nothing to read (no current row,
// unknown column or position). Null is a stored NULL.
class DbValue {
public:
    enum class Kind { Absent, Null, Integer, Real, Text, Blob };

    DbValue() = default;  // Absent
    static DbValue null();
    static DbValue integer(std::int64_t value);
    static DbValue real(double value);
    static DbValue text(std::string value);
    static DbValue blob(std::string bytes);

    Kind kind() const noexcept { return kind_; }
    bool isAbsent() const noexcept { return kind_ == Kind::Absent; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool isNumber() const noexcept { return kind_ == Kind::Integer || kind_ == Kind::Real; }

    // The stored number (an INTEGER converted to double); nothing for any other kind: a text is
    // not read as a number.
    std::optional<double> toDouble() const;
    // The stored text or blob bytes as they are; a number as its shortest round-trip text with
    // "." as decimal point; nothing for Absent and Null.
    std::optional<std::string> toText() const;

    bool operator==(const DbValue& other) const = default;

private:
    Kind kind_ = Kind::Absent;
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

class DataBinding {
public:
    DataBinding() = default;
    DataBinding(const DataBinding&) = delete;
    DataBinding& operator=(const DataBinding&) = delete;
    ~DataBinding() = default;

    // Where to read: a database file path and a table name. Take effect at the next refresh().
    void setDatabaseName(std::string path);
    void setRecordSource(std::string table);
    // Open the file read-only at the next refresh(): every write then fails with ReadOnly.
    void setReadOnly(bool readOnly);
    const std::string& databaseName() const noexcept { return databaseName_; }
    const std::string& recordSource() const noexcept { return recordSource_; }
    bool readOnly() const noexcept { return readOnly_; }

    // How long an operation waits for another connection's lock before it fails with Locked
    // (DefaultLockTimeout unless set), and what it calls while it waits (to watch the wait): before
    // each pause, from inside the operation, on the calling thread. Both take effect at once.
    static constexpr std::chrono::milliseconds DefaultLockTimeout{5000};
    void setLockTimeout(std::chrono::milliseconds timeout) noexcept { lockTimeout_ = timeout; }
    std::chrono::milliseconds lockTimeout() const noexcept { return lockTimeout_; }
    void setLockWaitHook(std::function<void()> whileWaiting) { lockWaitHook_ = std::move(whileWaiting); }

    // Opens the file afresh (never creating it), checks the table and reads all its rows in
    // rowid order, and stands on the first row. On failure the binding holds no rows and is
    // closed, so every later read gives Absent and every write NotOpen until a refresh succeeds.
    // A pending addNew()/edit() is dropped.
    // A damaged file whose table can still be found counts as read: the binding holds the rows
    // read before the damage, readDamage() says what stopped the reading, and every write fails
    // with that failure (NotADatabase).
    DbResult refresh() noexcept;
    bool isOpen() const noexcept { return open_; }
    // What ended the last refresh's reading before the end of the table; ok() when nothing did.
    const DbResult& readDamage() const noexcept { return damage_; }

    // The table's columns in table order, names as the schema spells them (empty when closed).
    const std::vector<std::string>& columnNames() const noexcept { return columns_; }
    // Position of a column (names compare ignoring ASCII case, as SQLite does), or nothing.
    std::optional<int> columnIndex(std::string_view name) const;

    // Walking. Moving drops a pending addNew()/edit().
    int rowCount() const noexcept;
    void moveFirst() noexcept;
    void moveNext() noexcept;  // past the last row: eof() becomes true
    bool eof() const noexcept;  // past the last row (also on an empty or closed table)
    bool bof() const noexcept;  // before the first row: true only on an empty or closed table
    bool hasCurrentRow() const noexcept;

    // Fields of the current row: by column name or by position (0 = first column).
    DbValue value(std::string_view column) const;
    DbValue valueAt(int position) const;

    // Changes. addNew() starts a new row, edit() starts changing the current row; set fields,
    // then update() writes them in one transaction. On any failure the file is left as it was,
    // the pending change is dropped and the rows in memory are unchanged. After a successful
    // update of a new row the binding stands where it stood before addNew() and the new row is
    // in the walk at its rowid place; after an edit it stands on the changed row.
    DbResult addNew() noexcept;
    DbResult edit() noexcept;
    DbResult setNumber(std::string_view column, double value) noexcept;  // bound as REAL
    DbResult setText(std::string_view column, std::string_view value) noexcept;
    DbResult setNull(std::string_view column) noexcept;
    // For the pending new row: its update() first reads `column` of every row of the table, inside
    // its own write transaction, and when `equal` takes a stored text (a number read as its text)
    // for the new row's text in that column, it writes nothing and fails with Duplicate. So a row
    // stored by another connection since the last refresh is seen too.
    using TextEquality = bool (*)(std::string_view stored, std::string_view added);
    DbResult requireUniqueText(std::string_view column, TextEquality equal) noexcept;
    DbResult update() noexcept;
    void cancelUpdate() noexcept;
    bool isEditing() const noexcept { return mode_ != Mode::Browse; }

    // Deletes the current row in its own transaction. After it there is no current row;
    // moveNext() goes on to the row that followed the deleted one.
    DbResult deleteCurrent() noexcept;

private:
    enum class Mode { Browse, Adding, Editing };

    DbResult failEngine(int rc, std::string_view what) const;
    DbResult failWrite(int rc, std::string_view what) const;
    bool folderWritable() const;
    DbResult readTable(bool salvage);
    DbResult checkUnique();
    static int onBusy(void* self, int count) noexcept;
    DbResult setField(std::string_view column, DbValue value) noexcept;
    DbResult checkWritable() const;
    DbResult readRow(std::int64_t rowid, std::vector<DbValue>& out) const;
    DbResult runWrite(bool adding);
    void close() noexcept;

    std::string databaseName_;
    std::string recordSource_;
    bool readOnly_ = false;
    std::chrono::milliseconds lockTimeout_ = DefaultLockTimeout;
    std::function<void()> lockWaitHook_;
    std::chrono::steady_clock::time_point waitStart_;

    std::string filePath_;        // the absolute path opened by the last refresh
    sqlite::Connection db_;
    DbResult damage_;
    bool open_ = false;
    std::string table_;           // the table's name as the schema spells it
    std::string quotedTable_;
    std::string rowidName_;       // rowid alias not shadowed by a column
    std::vector<std::string> columns_;
    std::string selectColumns_;   // quoted column list for SELECT

    std::vector<std::int64_t> rowids_;
    std::vector<DbValue> cells_;  // rowCount() * columns_.size(), row after row
    std::size_t current_ = 0;     // index of the current row; == rowCount() when past the end
    bool currentDeleted_ = false;

    Mode mode_ = Mode::Browse;
    std::vector<std::optional<DbValue>> pending_;  // per column: the value to write, if set
    std::optional<std::size_t> uniqueColumn_;       // for the pending new row
    TextEquality uniqueEqual_ = nullptr;
};

}  // namespace zorv
