#pragma once
// Test fixtures on disk: a temporary folder that is removed with its contents, and SQLite
// database files made in it from SQL text. Every database test makes its own files this way.

#include <QTemporaryDir>

#include <string>
#include <string_view>
#include <vector>

#include "platform/DataBinding.h"

namespace zorv::test {

// A new, empty folder under the system's temporary folder; removed with everything in it when
// the object goes.
class TempFolder {
public:
    TempFolder();
    bool isValid() const { return dir_.isValid(); }
    std::string path() const;
    std::string filePath(std::string_view name) const;

private:
    QTemporaryDir dir_;
};

// Creates the database file `path`, which must not exist, and runs `sql` in it in one
// transaction. Returns the empty text on success, else what went wrong.
std::string createDatabase(const std::string& path, std::string_view sql);

// The whole contents of a file ("" when it cannot be read), to show that a file is unchanged.
std::string readFileBytes(const std::string& path);

// Writes `bytes` to `path`, replacing it. Returns false when that fails.
bool writeFileBytes(const std::string& path, std::string_view bytes);

// Runs a query on a read-only connection of its own to the file `path`; each row's columns as the
// engine returns them. A file that cannot be opened or a query that cannot run fails the test.
std::vector<std::vector<DbValue>> QueryRows(const std::string& path, std::string_view sql);

// A temporary folder with one database made from SQL: the usual fixture of a database test.
// A failure to build it fails the current test (ADD_FAILURE) with the engine's message.
class TempDb {
public:
    explicit TempDb(std::string_view sql, std::string_view fileName = "test.mdb");

    bool ok() const { return error_.empty(); }
    const std::string& path() const { return path_; }
    const TempFolder& folder() const { return folder_; }

    std::string bytes() const { return readFileBytes(path_); }

    // Runs SQL on a connection of its own (behind the back of any binding on the file).
    // Returns the empty text on success, else the engine's message.
    std::string exec(std::string_view sql) const;
    // Runs a query on a connection of its own; each row's columns as the engine returns them.
    std::vector<std::vector<DbValue>> rows(std::string_view sql) const;

private:
    TempFolder folder_;
    std::string path_;
    std::string error_;
};

}  // namespace zorv::test
