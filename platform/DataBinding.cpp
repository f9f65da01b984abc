#include "platform/DataBinding.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace zorv {

namespace {

DbError errorForCode(int rc) noexcept
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return DbError::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DbError::ReadOnly;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbError::NotADatabase;
    case SQLITE_CANTOPEN:
        return DbError::CannotOpen;
    case SQLITE_CONSTRAINT:
        return DbError::Constraint;
    default:
        return DbError::Engine;
    }
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

int bindText(sqlite3_stmt* stmt, int index, std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return SQLITE_TOOBIG;
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int bindValue(sqlite3_stmt* stmt, int index, const DbValue& value)
{
    switch (value.kind()) {
    case DbValue::Kind::Absent:
    case DbValue::Kind::Null:
        return sqlite3_bind_null(stmt, index);
    case DbValue::Kind::Integer:
    case DbValue::Kind::Real:
        return sqlite3_bind_double(stmt, index, *value.toDouble());
    case DbValue::Kind::Text:
        return bindText(stmt, index, *value.toText());
    case DbValue::Kind::Blob: {
        const std::string bytes = *value.toText();
        return sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

DbValue columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return DbValue::integer(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return DbValue::real(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return DbValue::text(text ? std::string(text, static_cast<std::size_t>(size)) : std::string());
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        return DbValue::blob(bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string());
    }
    default:
        return DbValue::null();
    }
}

// Rolls back an open transaction unless it was committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) {}
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction()
    {
        if (active_)
            sqlite::exec(db_, "ROLLBACK");
    }
    int begin(const char* sql)
    {
        const int rc = sqlite::exec(db_, sql);
        active_ = rc == SQLITE_OK;
        return rc;
    }
    int commit()
    {
        const int rc = sqlite::exec(db_, "COMMIT");
        if (rc == SQLITE_OK)
            active_ = false;
        return rc;
    }

private:
    sqlite3* db_;
    bool active_ = false;
};

DbResult failure(DbError error, std::string message)
{
    return DbResult{error, std::move(message)};
}

}  // namespace

const char* toString(DbError error) noexcept
{
    switch (error) {
    case DbError::None: return "None";
    case DbError::NotConfigured: return "NotConfigured";
    case DbError::FileMissing: return "FileMissing";
    case DbError::CannotOpen: return "CannotOpen";
    case DbError::NotADatabase: return "NotADatabase";
    case DbError::Locked: return "Locked";
    case DbError::ReadOnly: return "ReadOnly";
    case DbError::FolderReadOnly: return "FolderReadOnly";
    case DbError::JournalLeftOver: return "JournalLeftOver";
    case DbError::DiskFull: return "DiskFull";
    case DbError::Duplicate: return "Duplicate";
    case DbError::NoSuchTable: return "NoSuchTable";
    case DbError::Unsupported: return "Unsupported";
    case DbError::NoSuchColumn: return "NoSuchColumn";
    case DbError::NotOpen: return "NotOpen";
    case DbError::NoCurrentRow: return "NoCurrentRow";
    case DbError::NotEditing: return "NotEditing";
    case DbError::InvalidValue: return "InvalidValue";
    case DbError::RowGone: return "RowGone";
    case DbError::Constraint: return "Constraint";
    case DbError::Engine: return "Engine";
    }
    return "Unknown";
}

// ---- DbValue ---------------------------------------------------------------------------------

DbValue DbValue::null()
{
    DbValue v;
    v.kind_ = Kind::Null;
    return v;
}

DbValue DbValue::integer(std::int64_t value)
{
    DbValue v;
    v.kind_ = Kind::Integer;
    v.data_ = value;
    return v;
}

DbValue DbValue::real(double value)
{
    DbValue v;
    v.kind_ = Kind::Real;
    v.data_ = value;
    return v;
}

DbValue DbValue::text(std::string value)
{
    DbValue v;
    v.kind_ = Kind::Text;
    v.data_ = std::move(value);
    return v;
}

DbValue DbValue::blob(std::string bytes)
{
    DbValue v;
    v.kind_ = Kind::Blob;
    v.data_ = std::move(bytes);
    return v;
}

std::optional<double> DbValue::toDouble() const
{
    if (kind_ == Kind::Integer)
        return static_cast<double>(std::get<std::int64_t>(data_));
    if (kind_ == Kind::Real)
        return std::get<double>(data_);
    return std::nullopt;
}

std::optional<std::string> DbValue::toText() const
{
    switch (kind_) {
    case Kind::Absent:
    case Kind::Null:
        return std::nullopt;
    case Kind::Integer:
        return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Real: {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data_));
        return std::string(buffer, result.ptr);
    }
    case Kind::Text:
    case Kind::Blob:
        return std::get<std::string>(data_);
    }
    return std::nullopt;
}

// ---- DataBinding: configuration and reading -------------------------------------------------

void DataBinding::setDatabaseName(std::string path) { databaseName_ = std::move(path); }
void DataBinding::setRecordSource(std::string table) { recordSource_ = std::move(table); }
void DataBinding::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

void DataBinding::close() noexcept
{
    mode_ = Mode::Browse;
    pending_.clear();
    open_ = false;
    db_.reset();
    table_.clear();
    quotedTable_.clear();
    rowidName_.clear();
    columns_.clear();
    selectColumns_.clear();
    rowids_.clear();
    cells_.clear();
    current_ = 0;
    currentDeleted_ = false;
    damage_ = DbResult{};
}

DbResult DataBinding::failEngine(int rc, std::string_view what) const
{
    std::string message(what);
    message += ": ";
    message += db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    DbError error = errorForCode(rc);
    if (rc == SQLITE_FULL)
        error = DbError::DiskFull;
    if (rc == SQLITE_READONLY_ROLLBACK) {
        error = DbError::JournalLeftOver;
    } else if (rc == SQLITE_READONLY_DIRECTORY) {
        error = DbError::FolderReadOnly;
    } else if (error == DbError::ReadOnly || error == DbError::CannotOpen || error == DbError::Engine) {
        // A journal left beside the file by an interrupted change has to be rolled back before
        // anything can be read, and that needs a folder that can be written.
        std::error_code ec;
        if (!filePath_.empty() && std::filesystem::exists(filePath_ + "-journal", ec) && !folderWritable())
            error = DbError::JournalLeftOver;
    }
    return failure(error, std::move(message));
}

DbResult DataBinding::failWrite(int rc, std::string_view what) const
{
    DbResult result = failEngine(rc, what);
    // A change writes a journal beside the file first; a file that can be written in a folder
    // that cannot fails there (opening the journal), and on a read-only file system the file
    // itself is read-only too: either way it is the folder that stops the change.
    if ((result.error == DbError::ReadOnly || result.error == DbError::CannotOpen) && !folderWritable())
        result.error = DbError::FolderReadOnly;
    return result;
}

bool DataBinding::folderWritable() const
{
    if (filePath_.empty())
        return true;
    const std::string folder = std::filesystem::path(filePath_).parent_path().string();
    return ::access(folder.c_str(), W_OK) == 0;
}

int DataBinding::onBusy(void* self, int count) noexcept
{
    // Short pauses first, so that a lock held for a moment costs a moment.
    static constexpr int DelaysMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    auto* binding = static_cast<DataBinding*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0)
        binding->waitStart_ = now;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - binding->waitStart_);
    if (waited >= binding->lockTimeout_)
        return 0;
    try {
        if (binding->lockWaitHook_)
            binding->lockWaitHook_();
    } catch (...) {
        // The wait goes on without what the hook would have shown.
    }
    const std::size_t step = std::min<std::size_t>(static_cast<std::size_t>(count), std::size(DelaysMs) - 1);
    const auto pause = std::min(std::chrono::milliseconds(DelaysMs[step]), binding->lockTimeout_ - waited);
    std::this_thread::sleep_for(pause);
    return 1;
}

DbResult DataBinding::readTable(bool salvage)
{
    // READWRITE or READONLY, never CREATE: a missing file stays missing. The path is absolute,
    // so it is never taken for a "file:" URI. The connection is used by one thread only, so it
    // goes without the engine's per-call mutex. A salvage reads a damaged file read-only.
    const bool readOnly = readOnly_ || salvage;
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = SQLITE_OK;
    std::string message;
    db_ = sqlite::open(filePath_, flags, rc, message);
    if (!db_)
        return failure(errorForCode(rc) == DbError::None ? DbError::CannotOpen : errorForCode(rc),
                       "cannot open " + filePath_ + ": " + message);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_handler(db_.get(), &DataBinding::onBusy, this);
    // A file cut short claims more pages than it has; the engine reads such a file only when its
    // schema may be damaged, which on a read-only connection changes nothing in the file.
    if (salvage && sqlite::exec(db_.get(), "PRAGMA writable_schema = ON") != SQLITE_OK)
        return failEngine(sqlite3_errcode(db_.get()), "cannot read the damaged file");

    // One read transaction: the schema and the rows come from the same state of the file.
    Transaction txn(db_.get());
    if (int brc = txn.begin("BEGIN"); brc != SQLITE_OK)
        return failEngine(brc, "cannot start reading");

    // The record source is looked up as a value; only the schema's own spelling of the name
    // found is ever quoted into SQL.
    auto find = sqlite::prepare(
        db_.get(), "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE", rc);
    if (!find)
        return failEngine(rc, "cannot read the schema");
    bindText(find.get(), 1, recordSource_);
    rc = sqlite3_step(find.get());
    if (rc == SQLITE_DONE)
        return failure(DbError::NoSuchTable, "no such table: " + recordSource_);
    if (rc != SQLITE_ROW)
        return failEngine(rc, "cannot read the schema");
    table_ = reinterpret_cast<const char*>(sqlite3_column_text(find.get(), 0));
    find.reset();

    auto info = sqlite::prepare(db_.get(), "SELECT name FROM pragma_table_info(?1) ORDER BY cid", rc);
    if (!info)
        return failEngine(rc, "cannot read the columns");
    bindText(info.get(), 1, table_);
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
        columns_.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
    if (rc != SQLITE_DONE)
        return failEngine(rc, "cannot read the columns");
    info.reset();
    if (columns_.empty())
        return failure(DbError::NoSuchTable, "table has no columns: " + table_);

    for (const char* alias : {"rowid", "_rowid_", "oid"}) {
        if (!columnIndex(alias)) {
            rowidName_ = alias;
            break;
        }
    }
    if (rowidName_.empty())
        return failure(DbError::Unsupported, "every rowid alias is taken by a column of " + table_);

    quotedTable_ = sqlite::quoteIdentifier(table_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0)
            selectColumns_ += ", ";
        selectColumns_ += sqlite::quoteIdentifier(columns_[i]);
    }

    const std::string sql =
        "SELECT " + rowidName_ + ", " + selectColumns_ + " FROM " + quotedTable_ + " ORDER BY " + rowidName_;
    auto select = sqlite::prepare(db_.get(), sql, rc);
    if (!select) {
        if ((rc & 0xff) == SQLITE_ERROR)
            return failure(DbError::Unsupported, "table has no rowid: " + table_);
        return failEngine(rc, "cannot read the table");
    }
    const int columnCount = static_cast<int>(columns_.size());
    // Room for every row at once: the count is read in the same transaction, so it is exact,
    // and a large table is not copied again and again while it grows. (A damaged table may
    // not give its count; the rows are then read without it.)
    if (auto count = sqlite::prepare(db_.get(), "SELECT count(*) FROM " + quotedTable_, rc)) {
        if (sqlite3_step(count.get()) == SQLITE_ROW) {
            const auto rows =
                static_cast<std::size_t>(std::max<sqlite3_int64>(0, sqlite3_column_int64(count.get(), 0)));
            rowids_.reserve(rows);
            cells_.reserve(rows * static_cast<std::size_t>(columnCount));
        }
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::int64_t rowid = sqlite3_column_int64(select.get(), 0);
        if (!rowids_.empty() && rowid <= rowids_.back()) {
            // Rows out of rowid order come only from damage the engine does not see (a page cut
            // off part-way reads as zeros): the reading ends before them.
            damage_ = failure(DbError::NotADatabase,
                              "the table is damaged after row " + std::to_string(rowids_.size()) + ": rows out of order");
            return DbResult{};
        }
        rowids_.push_back(rowid);
        for (int c = 0; c < columnCount; ++c)
            cells_.push_back(columnValue(select.get(), c + 1));
    }
    if (rc != SQLITE_DONE) {
        if (errorForCode(rc) != DbError::NotADatabase)
            return failEngine(rc, "cannot read the table");
        // Damage part-way through the table: the rows before it are what the file still holds.
        damage_ = failEngine(rc, "the table is damaged after row " + std::to_string(rowids_.size()));
        return DbResult{};
    }
    select.reset();
    if (int crc = txn.commit(); crc != SQLITE_OK)
        return failEngine(crc, "cannot finish reading");
    return DbResult{};
}

DbResult DataBinding::refresh() noexcept
{
    try {
        close();
        if (databaseName_.empty() || recordSource_.empty())
            return failure(DbError::NotConfigured, "no database name or record source set");
        if (recordSource_.find('\0') != std::string::npos)
            return failure(DbError::NoSuchTable, "no such table");

        std::error_code ec;
        const std::filesystem::path path = std::filesystem::absolute(databaseName_, ec);
        if (ec)
            return failure(DbError::CannotOpen, "cannot resolve the path " + databaseName_);
        filePath_ = path.string();
        const auto status = std::filesystem::status(path, ec);
        if (status.type() == std::filesystem::file_type::not_found)
            return failure(DbError::FileMissing, "no such file: " + filePath_);
        if (status.type() != std::filesystem::file_type::regular)
            return failure(DbError::CannotOpen, "not a regular file: " + filePath_);

        DbResult result = readTable(false);
        if (!result && result.error == DbError::NotADatabase) {
            // Damage the engine meets before the first row (a file cut short): read the file
            // again as far as it goes. When even that finds no table, the first failure stands.
            close();
            if (DbResult salvaged = readTable(true); salvaged)
                result = salvaged;
        }
        if (!result) {
            close();
            return result;
        }
        if (!damage_.ok())
            db_.reset();  // nothing is written into a damaged file, and it is not read again
        open_ = true;
        current_ = 0;
        return result;
    } catch (const std::exception& e) {
        close();
        return failure(DbError::Engine, std::string("refresh failed: ") + e.what());
    }
}

std::optional<int> DataBinding::columnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == name)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (equalsIgnoringAsciiCase(columns_[i], name))
            return static_cast<int>(i);
    return std::nullopt;
}

int DataBinding::rowCount() const noexcept
{
    return static_cast<int>(std::min<std::size_t>(rowids_.size(), INT_MAX));
}

void DataBinding::moveFirst() noexcept
{
    cancelUpdate();
    currentDeleted_ = false;
    current_ = 0;
}

void DataBinding::moveNext() noexcept
{
    cancelUpdate();
    if (currentDeleted_) {
        currentDeleted_ = false;  // the deleted row's place is already taken by its follower
        return;
    }
    if (current_ < rowids_.size())
        ++current_;
}

bool DataBinding::eof() const noexcept
{
    return !open_ || current_ >= rowids_.size();
}

bool DataBinding::bof() const noexcept
{
    return !open_ || rowids_.empty();
}

bool DataBinding::hasCurrentRow() const noexcept
{
    return open_ && !currentDeleted_ && current_ < rowids_.size();
}

DbValue DataBinding::valueAt(int position) const
{
    if (!hasCurrentRow() || position < 0 || static_cast<std::size_t>(position) >= columns_.size())
        return DbValue();
    return cells_[current_ * columns_.size() + static_cast<std::size_t>(position)];
}

DbValue DataBinding::value(std::string_view column) const
{
    const auto index = columnIndex(column);
    return index ? valueAt(*index) : DbValue();
}

// ---- DataBinding: changes --------------------------------------------------------------------

DbResult DataBinding::checkWritable() const
{
    if (!open_)
        return failure(DbError::NotOpen, "the binding is not open");
    if (readOnly_)
        return failure(DbError::ReadOnly, "the binding was opened read-only");
    if (!damage_.ok())
        return damage_;
    return DbResult{};
}

DbResult DataBinding::addNew() noexcept
{
    cancelUpdate();
    if (DbResult r = checkWritable(); !r)
        return r;
    try {
        pending_.assign(columns_.size(), std::nullopt);
    } catch (const std::exception& e) {
        return failure(DbError::Engine, e.what());
    }
    mode_ = Mode::Adding;
    return DbResult{};
}

DbResult DataBinding::edit() noexcept
{
    cancelUpdate();
    if (DbResult r = checkWritable(); !r)
        return r;
    if (!hasCurrentRow())
        return failure(DbError::NoCurrentRow, "no current row to edit");
    try {
        pending_.assign(columns_.size(), std::nullopt);
    } catch (const std::exception& e) {
        return failure(DbError::Engine, e.what());
    }
    mode_ = Mode::Editing;
    return DbResult{};
}

void DataBinding::cancelUpdate() noexcept
{
    mode_ = Mode::Browse;
    pending_.clear();
    uniqueColumn_.reset();
    uniqueEqual_ = nullptr;
}

DbResult DataBinding::requireUniqueText(std::string_view column, TextEquality equal) noexcept
{
    if (mode_ != Mode::Adding)
        return failure(DbError::NotEditing, "a uniqueness rule needs addNew() first");
    const auto index = columnIndex(column);
    if (!index)
        return failure(DbError::NoSuchColumn, "no such column: " + std::string(column));
    if (!equal)
        return failure(DbError::InvalidValue, "no comparison given");
    uniqueColumn_ = static_cast<std::size_t>(*index);
    uniqueEqual_ = equal;
    return DbResult{};
}

DbResult DataBinding::checkUnique()
{
    const std::size_t column = *uniqueColumn_;
    const std::optional<std::string> added =
        pending_[column] ? pending_[column]->toText() : std::optional<std::string>();
    if (!added)
        return DbResult{};  // a NULL equals no stored text
    int rc = SQLITE_OK;
    const std::string sql = "SELECT " + sqlite::quoteIdentifier(columns_[column]) + " FROM " + quotedTable_;
    auto stmt = sqlite::prepare(db_.get(), sql, rc);
    if (!stmt)
        return failWrite(rc, "cannot read the stored names");
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const std::optional<std::string> stored = columnValue(stmt.get(), 0).toText();
        if (stored && uniqueEqual_(*stored, *added))
            return failure(DbError::Duplicate, "a row holding \"" + *added + "\" is stored already");
    }
    if (rc != SQLITE_DONE)
        return failWrite(rc, "cannot read the stored names");
    return DbResult{};
}

DbResult DataBinding::setField(std::string_view column, DbValue value) noexcept
{
    if (mode_ == Mode::Browse)
        return failure(DbError::NotEditing, "set a field after addNew() or edit()");
    const auto index = columnIndex(column);
    if (!index)
        return failure(DbError::NoSuchColumn, "no such column: " + std::string(column));
    pending_[static_cast<std::size_t>(*index)] = std::move(value);
    return DbResult{};
}

DbResult DataBinding::setNumber(std::string_view column, double value) noexcept
{
    if (std::isnan(value))  // the engine would store NaN as NULL without a word
        return failure(DbError::InvalidValue, "NaN cannot be stored");
    return setField(column, DbValue::real(value));
}

DbResult DataBinding::setText(std::string_view column, std::string_view value) noexcept
{
    try {
        return setField(column, DbValue::text(std::string(value)));
    } catch (const std::exception& e) {
        return failure(DbError::Engine, e.what());
    }
}

DbResult DataBinding::setNull(std::string_view column) noexcept
{
    return setField(column, DbValue::null());
}

DbResult DataBinding::readRow(std::int64_t rowid, std::vector<DbValue>& out) const
{
    int rc = SQLITE_OK;
    const std::string sql = "SELECT " + selectColumns_ + " FROM " + quotedTable_ + " WHERE " + rowidName_ + " = ?1";
    auto stmt = sqlite::prepare(db_.get(), sql, rc);
    if (!stmt)
        return failEngine(rc, "cannot read the row back");
    sqlite3_bind_int64(stmt.get(), 1, rowid);
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE)
        return failure(DbError::RowGone, "the row is no longer in the table");
    if (rc != SQLITE_ROW)
        return failEngine(rc, "cannot read the row back");
    out.clear();
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
        out.push_back(columnValue(stmt.get(), c));
    return DbResult{};
}

DbResult DataBinding::runWrite(bool adding)
{
    const std::size_t width = columns_.size();
    std::vector<std::size_t> set;
    for (std::size_t i = 0; i < width; ++i)
        if (pending_[i])
            set.push_back(i);

    std::string sql;
    if (adding) {
        if (set.empty()) {
            sql = "INSERT INTO " + quotedTable_ + " DEFAULT VALUES";
        } else {
            std::string names;
            std::string params;
            for (std::size_t k = 0; k < set.size(); ++k) {
                if (k > 0) {
                    names += ", ";
                    params += ", ";
                }
                names += sqlite::quoteIdentifier(columns_[set[k]]);
                params += "?" + std::to_string(k + 1);
            }
            sql = "INSERT INTO " + quotedTable_ + " (" + names + ") VALUES (" + params + ")";
        }
    } else {
        if (set.empty())
            return DbResult{};  // nothing changed, nothing to write
        sql = "UPDATE " + quotedTable_ + " SET ";
        for (std::size_t k = 0; k < set.size(); ++k) {
            if (k > 0)
                sql += ", ";
            sql += sqlite::quoteIdentifier(columns_[set[k]]) + " = ?" + std::to_string(k + 1);
        }
        sql += " WHERE " + rowidName_ + " = ?" + std::to_string(set.size() + 1);
    }

    Transaction txn(db_.get());
    if (int rc = txn.begin("BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return failWrite(rc, "cannot start the change");
    if (adding && uniqueColumn_) {
        if (DbResult r = checkUnique(); !r)
            return r;
    }

    int rc = SQLITE_OK;
    auto stmt = sqlite::prepare(db_.get(), sql, rc);
    if (!stmt)
        return failWrite(rc, "cannot prepare the change");
    for (std::size_t k = 0; k < set.size(); ++k) {
        rc = bindValue(stmt.get(), static_cast<int>(k + 1), *pending_[set[k]]);
        if (rc != SQLITE_OK)
            return failWrite(rc, "cannot bind a value");
    }
    const std::int64_t editedRowid = adding ? 0 : rowids_[current_];
    if (!adding)
        sqlite3_bind_int64(stmt.get(), static_cast<int>(set.size() + 1), editedRowid);
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE)
        return failWrite(rc, adding ? "cannot add the row" : "cannot change the row");
    if (!adding && sqlite3_changes(db_.get()) == 0)
        return failure(DbError::RowGone, "the row is no longer in the table");
    stmt.reset();

    const std::int64_t rowid = adding ? sqlite3_last_insert_rowid(db_.get()) : editedRowid;
    // Read back what the table now holds (column affinity, defaults, triggers), so that the rows
    // in memory are exactly the file's.
    std::vector<DbValue> stored;
    stored.reserve(width);
    if (DbResult r = readRow(rowid, stored); !r)
        return r;
    // Make room in memory before committing, so nothing can fail between the commit and the mirror.
    if (adding) {
        rowids_.reserve(rowids_.size() + 1);
        cells_.reserve(cells_.size() + width);
    }
    if (int crc = txn.commit(); crc != SQLITE_OK)
        return failWrite(crc, "cannot commit the change");

    if (adding) {
        const auto at = std::upper_bound(rowids_.begin(), rowids_.end(), rowid);
        const std::size_t index = static_cast<std::size_t>(at - rowids_.begin());
        rowids_.insert(at, rowid);
        cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(index * width),
                      std::make_move_iterator(stored.begin()), std::make_move_iterator(stored.end()));
        if (index <= current_)
            ++current_;
    } else {
        std::move(stored.begin(), stored.end(), cells_.begin() + static_cast<std::ptrdiff_t>(current_ * width));
    }
    return DbResult{};
}

DbResult DataBinding::update() noexcept
{
    if (mode_ == Mode::Browse)
        return failure(DbError::NotEditing, "update() without addNew() or edit()");
    const bool adding = mode_ == Mode::Adding;
    DbResult result;
    if (result = checkWritable(); result && !adding && !hasCurrentRow())
        result = failure(DbError::NoCurrentRow, "no current row to change");
    if (result) {
        try {
            result = runWrite(adding);
        } catch (const std::exception& e) {
            // Only reachable before the commit (the transaction was rolled back) or while
            // mirroring it; in either case the rows in memory can no longer be trusted.
            close();
            result = failure(DbError::Engine, std::string("update failed: ") + e.what());
        }
    }
    cancelUpdate();
    return result;
}

DbResult DataBinding::deleteCurrent() noexcept
{
    cancelUpdate();
    if (DbResult r = checkWritable(); !r)
        return r;
    if (!hasCurrentRow())
        return failure(DbError::NoCurrentRow, "no current row to delete");
    try {
        const std::string sql = "DELETE FROM " + quotedTable_ + " WHERE " + rowidName_ + " = ?1";
        Transaction txn(db_.get());
        if (int rc = txn.begin("BEGIN IMMEDIATE"); rc != SQLITE_OK)
            return failWrite(rc, "cannot start the deletion");
        int rc = SQLITE_OK;
        auto stmt = sqlite::prepare(db_.get(), sql, rc);
        if (!stmt)
            return failWrite(rc, "cannot prepare the deletion");
        sqlite3_bind_int64(stmt.get(), 1, rowids_[current_]);
        rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_DONE)
            return failWrite(rc, "cannot delete the row");
        if (sqlite3_changes(db_.get()) == 0)
            return failure(DbError::RowGone, "the row is no longer in the table");
        stmt.reset();
        if (int crc = txn.commit(); crc != SQLITE_OK)
            return failWrite(crc, "cannot commit the deletion");

        const std::size_t width = columns_.size();
        rowids_.erase(rowids_.begin() + static_cast<std::ptrdiff_t>(current_));
        const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(current_ * width);
        cells_.erase(first, first + static_cast<std::ptrdiff_t>(width));
        currentDeleted_ = true;
        return DbResult{};
    } catch (const std::exception& e) {
        close();
        return failure(DbError::Engine, std::string("delete failed: ") + e.what());
    }
}

}  // namespace zorv
