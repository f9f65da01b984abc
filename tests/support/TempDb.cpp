#include "support/TempDb.h"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Sqlite.h"

namespace zorv::test {

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/zorv-test-XXXXXX")) {}

std::string TempFolder::path() const
{
    return dir_.path().toStdString();
}

std::string TempFolder::filePath(std::string_view name) const
{
    return path() + "/" + std::string(name);
}

std::string createDatabase(const std::string& path, std::string_view sql)
{
    if (std::filesystem::exists(path))
        return "file exists already: " + path;
    int rc = SQLITE_OK;
    std::string message;
    auto db = sqlite::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc, message);
    if (!db)
        return "cannot create " + path + ": " + message;
    const std::string script = "BEGIN;\n" + std::string(sql) + "\n;COMMIT;";
    char* error = nullptr;
    rc = sqlite3_exec(db.get(), script.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        return "SQL failed: " + message;
    }
    return std::string();
}

std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool writeFileBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

TempDb::TempDb(std::string_view sql, std::string_view fileName)
{
    if (!folder_.isValid()) {
        error_ = "cannot make a temporary folder";
    } else {
        path_ = folder_.filePath(fileName);
        error_ = createDatabase(path_, sql);
    }
    if (!error_.empty())
        ADD_FAILURE() << "fixture database: " << error_;
}

std::string TempDb::exec(std::string_view sql) const
{
    int rc = SQLITE_OK;
    std::string message;
    auto db = sqlite::open(path_, SQLITE_OPEN_READWRITE, rc, message);
    if (!db)
        return message;
    char* error = nullptr;
    rc = sqlite3_exec(db.get(), std::string(sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        return message;
    }
    return std::string();
}

std::vector<std::vector<DbValue>> TempDb::rows(std::string_view sql) const
{
    return QueryRows(path_, sql);
}

std::vector<std::vector<DbValue>> QueryRows(const std::string& path_, std::string_view sql)
{
    std::vector<std::vector<DbValue>> result;
    int rc = SQLITE_OK;
    std::string message;
    auto db = sqlite::open(path_, SQLITE_OPEN_READONLY, rc, message);
    if (!db) {
        ADD_FAILURE() << "cannot open " << path_ << ": " << message;
        return result;
    }
    auto stmt = sqlite::prepare(db.get(), sql, rc);
    if (!stmt) {
        ADD_FAILURE() << "cannot prepare " << sql << ": " << sqlite3_errmsg(db.get());
        return result;
    }
    const int columns = sqlite3_column_count(stmt.get());
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::vector<DbValue> row;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt.get(), c)) {
            case SQLITE_INTEGER:
                row.push_back(DbValue::integer(sqlite3_column_int64(stmt.get(), c)));
                break;
            case SQLITE_FLOAT:
                row.push_back(DbValue::real(sqlite3_column_double(stmt.get(), c)));
                break;
            case SQLITE_TEXT:
                row.push_back(DbValue::text(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c)),
                                                        static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), c)))));
                break;
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt.get(), c));
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), c));
                row.push_back(DbValue::blob(bytes ? std::string(bytes, size) : std::string()));
                break;
            }
            default:
                row.push_back(DbValue::null());
            }
        }
        result.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << "query " << sql << " failed: " << sqlite3_errmsg(db.get());
    return result;
}

}  // namespace zorv::test
