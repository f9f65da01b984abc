#include "support/FileFaults.h"

#include "support/TimeBounds.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdarg>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <algorithm>
#include <vector>

namespace zorv::test {

const char* const kCannotMount =
    "cannot mount a scratch tmpfs: that needs root, or a user and mount namespace (run the test "
    "through ctest, which makes one for a user other than root, or under unshare -Urm)";

const char* const kCannotGiveAway =
    "cannot give a file to another user: that needs root, or a user namespace that maps a second "
    "uid (ctest makes one where newuidmap and a subordinate uid range in /etc/subuid exist)";

namespace {

constexpr int kCallKinds = 4;

int indexOf(Call call)
{
    return static_cast<int>(call);
}

// What a RefusedCall arms, one per kind of call. The count lies in memory shared with the
// children forked while it is armed, so that their refusals count too.
struct Refusal {
    std::atomic<bool> armed{false};
    char folder[PATH_MAX + 1] = {};  // canonical
    int error = 0;
    std::atomic<int>* count = nullptr;
};

Refusal refusals[kCallKinds];

// What a BeforeCall arms, one per kind of call.
struct Action {
    std::atomic<bool> armed{false};
    char folder[PATH_MAX + 1] = {};  // canonical
    std::function<void(const std::string&)> run;
};

Action actions[kCallKinds];

// Set while an action runs, so that the calls it makes are left alone.
thread_local bool inAction = false;

// The canonical form of folder, where it exists; else folder as given.
void canonicalInto(const std::string& folder, char (&into)[PATH_MAX + 1])
{
    char canonical[PATH_MAX + 1];
    std::snprintf(into, sizeof into, "%s", ::realpath(folder.c_str(), canonical) ? canonical : folder.c_str());
}

// Whether path is folder itself or lies below it: the name goes on with a '/' after folder's,
// so that ".../x" takes in ".../x/y" and not ".../xy".
bool isWithin(const char* path, const char* folder)
{
    const std::size_t n = std::strlen(folder);
    if (n == 0 || std::strncmp(path, folder, n) != 0)
        return false;
    return path[n] == '\0' || path[n] == '/' || folder[n - 1] == '/';
}

// The path of what is open as fd (a folder for AT_FDCWD, the working one); false where it
// cannot be read. Leaves errno as it was.
bool pathOf(int fd, char (&path)[PATH_MAX + 1])
{
    const int saved = errno;
    bool found = false;
    if (fd == AT_FDCWD) {
        found = ::getcwd(path, sizeof path) != nullptr;
    } else {
        char link[48];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, path, sizeof path - 1);
        if (n > 0) {
            path[n] = '\0';
            found = true;
        }
    }
    errno = saved;
    return found;
}

// The path that name in the folder open as dirFd stands for (an empty name: that folder).
bool pathAt(int dirFd, const char* name, char (&path)[PATH_MAX + 1])
{
    if (name[0] == '/') {
        std::snprintf(path, sizeof path, "%s", name);
        return true;
    }
    if (!pathOf(dirFd, path))
        return false;
    if (name[0] != '\0') {
        const std::size_t n = std::strlen(path);
        std::snprintf(path + n, sizeof path - n, "%s%s", n > 0 && path[n - 1] == '/' ? "" : "/", name);
    }
    return true;
}

// Runs the armed action of the kind, then tells whether the call on path is to fail; errno is
// set to the refusal's error when it is, else left as it was.
bool refuses(Call call, const char* path)
{
    Action& action = actions[indexOf(call)];
    if (action.armed.load(std::memory_order_acquire) && !inAction && isWithin(path, action.folder)) {
        const int saved = errno;
        inAction = true;
        action.run(path);
        inAction = false;
        errno = saved;
    }
    Refusal& refusal = refusals[indexOf(call)];
    if (!refusal.armed.load(std::memory_order_acquire) || !isWithin(path, refusal.folder))
        return false;
    refusal.count->fetch_add(1);
    errno = refusal.error;
    return true;
}

bool isArmed(Call call)
{
    return refusals[indexOf(call)].armed.load(std::memory_order_acquire)
        || actions[indexOf(call)].armed.load(std::memory_order_acquire);
}

// Whether the call on the file open as fd is to fail (RefusedCall), after any action of the kind.
bool refusesOn(Call call, int fd)
{
    char path[PATH_MAX + 1];
    return isArmed(call) && pathOf(fd, path) && refuses(call, path);
}

// Whether the call on name in the folder open as dirFd is to fail, after any action of the kind.
bool refusesAt(Call call, int dirFd, const char* name)
{
    char path[PATH_MAX + 1];
    return isArmed(call) && name != nullptr && pathAt(dirFd, name, path) && refuses(call, path);
}

// A counter in memory that the children forked later share; where no such memory can be had,
// one of this process alone.
std::atomic<int>* newSharedCounter()
{
    void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return shared == MAP_FAILED ? new std::atomic<int>(0) : new (shared) std::atomic<int>(0);
}

}  // namespace

RefusedCall::RefusedCall(Call call, const std::string& folder, int error)
    : call_(call)
{
    Refusal& refusal = refusals[indexOf(call)];
    canonicalInto(folder, refusal.folder);
    refusal.error = error;
    if (refusal.count == nullptr)
        refusal.count = newSharedCounter();  // kept for the next RefusedCall of the kind
    refusal.count->store(0);
    refusal.armed.store(true, std::memory_order_release);
}

RefusedCall::~RefusedCall()
{
    refusals[indexOf(call_)].armed.store(false, std::memory_order_release);
}

int RefusedCall::refused() const
{
    return refusals[indexOf(call_)].count->load();
}

BeforeCall::BeforeCall(Call call, const std::string& folder, std::function<void(const std::string& path)> action)
    : call_(call)
{
    Action& armed = actions[indexOf(call)];
    canonicalInto(folder, armed.folder);
    armed.run = std::move(action);
    armed.armed.store(true, std::memory_order_release);
}

BeforeCall::~BeforeCall()
{
    Action& armed = actions[indexOf(call_)];
    armed.armed.store(false, std::memory_order_release);
    armed.run = nullptr;
}

bool KilledMidWrite(rlim_t bytes, const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        ::alarm(60);  // a child that hangs instead ends all the same
        work();
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

std::vector<std::string> InConcurrentProcesses(int count, const std::function<std::string(int)>& work)
{
    // Each child waits for the end of the start pipe, which comes when the parent closes its end
    // once every child runs, and writes its text to a pipe of its own.
    int start[2];
    if (::pipe2(start, O_CLOEXEC) != 0)
        return std::vector<std::string>(static_cast<std::size_t>(count), "the start pipe cannot be made");
    struct Child {
        pid_t pid = -1;
        int report = -1;
    };
    std::vector<Child> children(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0)
            break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            ::close(report[0]);
            ::alarm(static_cast<unsigned>(120 * TimeScale));  // a child that hangs ends all the same
            char go = 0;
            while (::read(start[0], &go, 1) < 0 && errno == EINTR)
                ;
            std::string text = work(i);
            text.resize(std::min<std::size_t>(text.size(), 16 * 1024));
            for (std::size_t done = 0; done < text.size();) {
                const ssize_t n = ::write(report[1], text.data() + done, text.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
            ::_exit(0);
        }
        ::close(report[1]);
        if (pid < 0) {
            ::close(report[0]);
            break;
        }
        children[static_cast<std::size_t>(i)] = {pid, report[0]};
    }
    ::close(start[0]);
    ::close(start[1]);

    std::vector<std::string> texts;
    for (const Child& child : children) {
        if (child.pid < 0) {
            texts.emplace_back("the child process cannot be started");
            continue;
        }
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(child.report, buffer, sizeof buffer)) != 0;) {
            if (n > 0)
                text.append(buffer, static_cast<std::size_t>(n));
            else if (errno != EINTR)
                break;
        }
        ::close(child.report);
        int status = 0;
        if (::waitpid(child.pid, &status, 0) != child.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            text += (text.empty() ? "" : "; ") + std::string("the child process did not end by itself");
        texts.push_back(std::move(text));
    }
    return texts;
}

int RepeatsPerProcess(int plain, int slowdown)
{
    const int repeats = TimeScale == 1 ? plain : std::max(1, plain / slowdown);
    if (repeats < plain) {
        std::cout << "[   NOTE   ] " << repeats << " repeats per process, of " << plain
                  << ": this build runs the work " << slowdown << " times slower\n";
    }
    return repeats;
}

const char* const kCannotGiveGroup =
    "cannot give a file another group: that needs a further group of the runner's, root, or a user "
    "namespace that maps a second gid (ctest makes one where newgidmap and a subordinate gid range "
    "in /etc/subgid exist)";

std::optional<gid_t> GiveToAnotherGroup(const std::string& path)
{
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    if (!groups.empty())
        groups.resize(static_cast<std::size_t>(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    groups.push_back(static_cast<gid_t>(AnotherUser()));
    for (gid_t group : groups)
        if (group != ::getegid() && ::chown(path.c_str(), static_cast<uid_t>(-1), group) == 0)
            return group;
    return std::nullopt;
}

uid_t AnotherUser()
{
    // "nobody" on most systems, unless that is the runner.
    const uid_t nobody = 65534;
    return ::geteuid() == nobody ? nobody - 1 : nobody;
}

bool GiveToAnotherUser(const std::string& path)
{
    return ::chown(path.c_str(), AnotherUser(), static_cast<gid_t>(-1)) == 0;
}

OtherProgram::OtherProgram(const std::string& path, const char* sql)
{
    int rc = SQLITE_OK;
    std::string message;
    db_ = sqlite::open(path, SQLITE_OPEN_READWRITE, rc, message);
    ok_ = db_ && sqlite::exec(db_.get(), sql) == SQLITE_OK;
}

OtherProgram::~OtherProgram()
{
    release();
}

void OtherProgram::release()
{
    if (db_ && !sqlite3_get_autocommit(db_.get()))
        sqlite::exec(db_.get(), "ROLLBACK");
}

ScratchMount::ScratchMount(int kilobytes)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zorv-mount-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        why_ = std::string("mkdtemp: ") + std::strerror(errno);
        return;
    }
    path_ = buffer.data();
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_ = kCannotMount;  // the one reason of every case that needs a scratch mount
        return;
    }
    mounted_ = true;
}

ScratchMount::~ScratchMount()
{
    if (!bound_.empty())
        ::umount2(bound_.c_str(), MNT_DETACH);
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

bool ScratchMount::fill()
{
    std::ofstream out(filePath("filler"), std::ios::binary);
    const std::vector<char> zeros(4096, '\0');
    while (out.write(zeros.data(), static_cast<std::streamsize>(zeros.size())))
        ;
    out.close();
    // Whatever fits in the last partial block too.
    std::ofstream tail(filePath("filler-tail"), std::ios::binary);
    while (tail.put('\0'))
        tail.flush();
    return true;
}

bool ScratchMount::setReadOnly(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, nullptr) == 0;
}

bool ScratchMount::bindFile(const std::string& source, const std::string& target)
{
    if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    bound_ = target;
    return true;
}

}  // namespace zorv::test

// The test binary's own flock, fsync, fstatat and open, which every caller in it reaches first: a
// call that a RefusedCall refuses fails, every other goes to the system.
extern "C" int flock(int fd, int operation) noexcept
{
    if (zorv::test::refusesOn(zorv::test::Call::Lock, fd))
        return -1;
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

extern "C" int fsync(int fd)
{
    if (zorv::test::refusesOn(zorv::test::Call::Sync, fd))
        return -1;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

// The kernel's stat record is the C library's on the 64-bit systems the tests run on, and a
// build with 64-bit file offsets names the call fstatat64: both names are defined.
#if !defined(__USE_FILE_OFFSET64)
extern "C" int fstatat(int dirFd, const char* name, struct stat* info, int flags) noexcept
{
    if (zorv::test::refusesAt(zorv::test::Call::Stat, dirFd, name))
        return -1;
    return static_cast<int>(::syscall(SYS_newfstatat, dirFd, name, info, flags));
}
#endif

extern "C" int fstatat64(int dirFd, const char* name, struct stat64* info, int flags) noexcept
{
    if (zorv::test::refusesAt(zorv::test::Call::Stat, dirFd, name))
        return -1;
    return static_cast<int>(::syscall(SYS_newfstatat, dirFd, name, info, flags));
}

// open and openat take a mode only where they may make a file.
namespace {

mode_t modeOf(int flags, va_list& args)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int openAt(int dirFd, const char* name, int flags, mode_t mode)
{
    if (zorv::test::refusesAt(zorv::test::Call::Open, dirFd, name))
        return -1;
    return static_cast<int>(::syscall(SYS_openat, dirFd, name, flags, mode));
}

}  // namespace

// Both names of each call: a build with 64-bit file offsets (the Qt libraries, SQLite) calls
// open64 and openat64.
#if !defined(__USE_FILE_OFFSET64)
extern "C" int open(const char* name, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAt(AT_FDCWD, name, flags, mode);
}

extern "C" int openat(int dirFd, const char* name, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAt(dirFd, name, flags, mode);
}
#endif

extern "C" int open64(const char* name, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAt(AT_FDCWD, name, flags, mode);
}

extern "C" int openat64(int dirFd, const char* name, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAt(dirFd, name, flags, mode);
}
