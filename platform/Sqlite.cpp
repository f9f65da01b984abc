#include "platform/Sqlite.h"

#include <climits>

namespace zorv::sqlite {

Connection open(const std::string& path, int flags, int& rc, std::string& message)
{
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        db.reset();
    }
    return db;
}

Statement prepare(sqlite3* db, std::string_view sql, int& rc)
{
    sqlite3_stmt* raw = nullptr;
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
        rc = SQLITE_TOOBIG;
        return Statement();
    }
    rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK)
        stmt.reset();
    return stmt;
}

int exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string quoteIdentifier(std::string_view name)
{
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.push_back('"');
    for (char c : name) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

}  // namespace zorv::sqlite
