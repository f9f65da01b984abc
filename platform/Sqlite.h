#pragma once
// Owning handles for the SQLite C API: a connection closes and a statement finalizes when its
// handle goes out of scope, on every path, so no error branch can leak one or leave a file open.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace zorv::sqlite {

struct ConnectionCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};

using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Opens `path` with `flags` (SQLITE_OPEN_*). On failure returns an empty handle, sets `rc` to the
// result code and `message` to the engine's text; the half-opened connection is closed.
Connection open(const std::string& path, int flags, int& rc, std::string& message);

// Prepares one statement. On failure returns an empty handle and sets `rc`.
Statement prepare(sqlite3* db, std::string_view sql, int& rc);

// Runs SQL text that takes no parameters and returns no rows needed by the caller.
int exec(sqlite3* db, const char* sql);

// Encloses an identifier in double quotes, doubling any quote inside it. Only ever applied to
// names already checked against the schema, so that the quoted text names that object exactly.
std::string quoteIdentifier(std::string_view name);

}  // namespace zorv::sqlite
