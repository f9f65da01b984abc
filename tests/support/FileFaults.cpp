#include "support/FileFaults.h"

#include "support/TimeBounds.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>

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

// What a RefusedCall arms, one per kind of call. The count lies in memory shared with the
// children forked while it is armed, so that their refusals count too.
struct Refusal {
    std::atomic<bool> armed{false};
    char folder[PATH_MAX + 2] = {};  // canonical, with a final '/'
    int error = 0;
    std::atomic<int>* count = nullptr;
};

Refusal refusals[2];

Refusal& refusalOf(Call call)
{
    return refusals[call == Call::Lock ? 0 : 1];
}

// Whether the call on fd is to fail; errno is set to the refusal's error when it is, else left.
bool refuses(Call call, int fd)
{
    Refusal& refusal = refusalOf(call);
    if (!refusal.armed.load(std::memory_order_acquire))
        return false;
    const int saved = errno;
    char link[48];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX + 1];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    errno = saved;
    if (n <= 0)
        return false;
    path[n] = '\0';
    if (std::strncmp(path, refusal.folder, std::strlen(refusal.folder)) != 0)
        return false;
    refusal.count->fetch_add(1);
    errno = refusal.error;
    return true;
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
    Refusal& refusal = refusalOf(call);
    char canonical[PATH_MAX + 1];
    const std::string base = ::realpath(folder.c_str(), canonical) ? std::string(canonical) : folder;
    std::snprintf(refusal.folder, sizeof refusal.folder, "%s/", base.c_str());
    refusal.error = error;
    if (refusal.count == nullptr)
        refusal.count = newSharedCounter();  // kept for the next RefusedCall of the kind
    refusal.count->store(0);
    refusal.armed.store(true, std::memory_order_release);
}

RefusedCall::~RefusedCall()
{
    refusalOf(call_).armed.store(false, std::memory_order_release);
}

int RefusedCall::refused() const
{
    return refusalOf(call_).count->load();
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

// The test binary's own flock and fsync, which every caller in it reaches first: a call that a
// RefusedCall refuses fails, every other goes to the system.
extern "C" int flock(int fd, int operation) noexcept
{
    if (zorv::test::refuses(zorv::test::Call::Lock, fd))
        return -1;
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

extern "C" int fsync(int fd)
{
    if (zorv::test::refuses(zorv::test::Call::Sync, fd))
        return -1;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
