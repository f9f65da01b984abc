// Builds a database file from SQL text: zorv_makedb <sql file> <database file>.
//
// The database is written to a new temporary file beside the target, in one transaction, and
// then linked into place under the target name only if no file of that name exists; an existing
// database (a user's own, with the user's changes) is never overwritten. When the target exists
// already the tool says so and exits 0, so a build can run it every time.

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "zorv_makedb: %s\n", message.c_str());
    return 1;
}

bool exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Runs `sql` into the empty file `path`; returns an error text, empty on success.
std::string buildDatabase(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // The temporary file exists already (made by mkstemp); it is opened, never created here.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string error;
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    } else {
        char* message = nullptr;
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, &message);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            error = message ? message : sqlite3_errstr(rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_free(message);
    }
    if (sqlite3_close(db) != SQLITE_OK && error.empty())
        error = "cannot close the database";
    return error;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorv_makedb <sql file> <database file>\n");
        return 2;
    }
    const std::string sqlPath = argv[1];
    const std::string target = argv[2];

    if (exists(target)) {
        std::printf("zorv_makedb: %s exists, left unchanged\n", target.c_str());
        return 0;
    }

    std::ifstream in(sqlPath, std::ios::binary);
    if (!in)
        return fail("cannot read " + sqlPath);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof())
        return fail("cannot read " + sqlPath);
    const std::string sql = text.str();

    std::string temp = target + ".tmp-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return fail("cannot create a file beside " + target + ": " + std::strerror(errno));
    // mkstemp makes the file private; give it the mode an ordinary new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);

    const std::string error = buildDatabase(temp, sql);
    if (!error.empty()) {
        unlink(temp.c_str());
        return fail(sqlPath + ": " + error);
    }
    // link() refuses an existing name, so a file that appeared meanwhile is not replaced.
    if (link(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        if (err == EEXIST) {
            std::printf("zorv_makedb: %s exists, left unchanged\n", target.c_str());
            return 0;
        }
        return fail("cannot create " + target + ": " + std::strerror(err));
    }
    unlink(temp.c_str());
    std::printf("zorv_makedb: built %s\n", target.c_str());
    return 0;
}
