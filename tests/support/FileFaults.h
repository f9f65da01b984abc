#pragma once
// Faults of the file system and of other programs, made for real: another connection holding a
// lock on a database file until it lets go, a small scratch file system that can be full or
// read-only, and a file that belongs to another user. Where no file system at hand does as the
// fault needs, a system call is made to fail as such a file system would (RefusedCall).
//
// Mounting and giving a file away need root. CTest runs the test files that do either (listed in
// tests/CMakeLists.txt, ZORV_NAMESPACE_TEST_FILES) for a user other than root inside a user and
// mount namespace of their own in which that user is root (tests/run_test.sh), so that these
// cases run for every developer; run directly, or where no such namespace may be made, they skip
// and say why.

#include <sqlite3.h>
#include <sys/types.h>

#include <sys/resource.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sqlite.h"

namespace zorv::test {

// Another program's connection to a database file: it runs `sql` (which may open a transaction
// and so take a lock) and keeps what it holds until release() or its end.
class OtherProgram {
public:
    OtherProgram(const std::string& path, const char* sql);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool ok() const { return ok_; }
    // Ends its transaction (a rollback): the lock goes.
    void release();

private:
    sqlite::Connection db_;
    bool ok_ = false;
};

// Runs `work` in a child process that the file size limit of `bytes` ends by a signal in the
// middle of its writing, with no handler or clean-up run, as a kill does. True when the child
// ended so; false when it could not be started or ran to its end.
bool KilledMidWrite(rlim_t bytes, const std::function<void()>& work);

// Runs work(0) to work(count - 1) at the same time, each in a child process of its own; the
// children are started first and then let go together. Each work gives what went wrong in it, or
// an empty text. The texts in that order; where a child could not be started or did not end by
// itself (a crash, or the alarm that ends one that hangs), its text says so.
std::vector<std::string> InConcurrentProcesses(int count, const std::function<std::string(int)>& work);

// How many times each of those children repeats its work: plain in a plain build, plain divided
// by slowdown in a sanitizer build, which runs that work that many times slower. Where the count
// is cut, the test's output says so.
int RepeatsPerProcess(int plain, int slowdown);

// The system calls that RefusedCall can make fail, and before which BeforeCall acts.
enum class Call {
    Lock,  // flock
    Sync,  // fsync
    Stat,  // fstatat: a name looked up in a folder
    Open,  // open, openat: a name opened
};

// Makes every call of the kind on folder, on a file in it or on anything below it (for fstatat:
// on the name it looks up) fail with error while it lives, in this process and in the children
// it starts meanwhile, as a file system would that does not do the call: flock with ENOLCK on a
// network folder whose lock service is not running, with EOPNOTSUPP or ENOSYS where the file
// system has none, or with EIO where the disk fails; fsync and fstatat with EIO; open with EIO
// or EACCES. A folder whose name merely begins with folder's (".../x" and ".../xy") is another
// folder: its calls go through. The calls of the program and of every library in the test binary
// go through it (the test binary defines flock, fsync, fstatat and open, which pass every other
// call on to the system). One at a time of each kind.
class RefusedCall {
public:
    RefusedCall(Call call, const std::string& folder, int error);
    ~RefusedCall();
    RefusedCall(const RefusedCall&) = delete;
    RefusedCall& operator=(const RefusedCall&) = delete;

    // How many calls were refused so far, the children's included: a test that armed the fault
    // sees that the code it runs met it.
    int refused() const;

private:
    Call call_;
};

// Runs action(path) right before every call of the kind on folder or anything below it (as
// RefusedCall matches them) while it lives, path being what the call concerns: what another
// program does at that moment, such as a clean-up removing a file in the middle of a save, or a
// pipe put in place of a file between a look at its name and its opening. The
// call then goes on as it would have (a RefusedCall of the kind still refuses it). Calls that
// the action makes itself are not acted on. One at a time of each kind.
class BeforeCall {
public:
    BeforeCall(Call call, const std::string& folder, std::function<void(const std::string& path)> action);
    ~BeforeCall();
    BeforeCall(const BeforeCall&) = delete;
    BeforeCall& operator=(const BeforeCall&) = delete;

private:
    Call call_;
};

// The errors with which flock says that a folder takes no locks: a network folder whose lock
// service is not running (ENOLCK), a file system that has none (EOPNOTSUPP, ENOSYS). A save
// there is written unlocked.
struct NoLocksCase {
    const char* name;
    int error;
};
inline void PrintTo(const NoLocksCase& c, std::ostream* os)
{
    *os << c.name;
}
inline constexpr NoLocksCase kNoLocksCases[] = {
    {"NoLockService", ENOLCK},
    {"LocksNotSupported", EOPNOTSUPP},
    {"NoLockCall", ENOSYS},
};

// Why a scratch file system cannot be mounted here, for the skip messages.
extern const char* const kCannotMount;

// A uid other than the runner's, for a file that belongs to another user.
uid_t AnotherUser();
// Gives the file to AnotherUser(). False where the runner may not: it is not root, or is the
// root of a user namespace that maps no other uid; kCannotGiveAway says so.
bool GiveToAnotherUser(const std::string& path);
extern const char* const kCannotGiveAway;
// Gives the file a group other than the runner's own: one of the runner's further groups, else
// AnotherUser()'s number as a group (root, or a namespace that maps it). The group given, or
// nothing where there is none to give; kCannotGiveGroup says so.
std::optional<gid_t> GiveToAnotherGroup(const std::string& path);
extern const char* const kCannotGiveGroup;

// A tmpfs of `kilobytes` mounted on a new folder; unmounted and removed at its end.
class ScratchMount {
public:
    explicit ScratchMount(int kilobytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    // False where mounting is not allowed (the tests then skip); why() says what failed.
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }
    std::string filePath(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Fills the file system: a file of zeros takes every free byte.
    bool fill();
    // Makes the whole file system read-only (folder and files), or writable again.
    bool setReadOnly(bool readOnly);
    // Puts the file `source` (elsewhere, writable) in place of the existing file `target` on this
    // mount, so that the file can be written while its folder cannot. Undone at the end.
    bool bindFile(const std::string& source, const std::string& target);

private:
    std::string path_;
    std::string bound_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace zorv::test
