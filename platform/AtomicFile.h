#pragma once
// Writing a file so that it is either complete or not there at all.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace zorv {

// Why a file was not written; a file that stood at the path is then left as it was.
struct WriteFailure {
    enum class Kind {
        Failed,      // a step of the save failed (the folder cannot be written, the disk is full, ...)
        OtherOwner,  // the file at the path belongs to another user
        OtherLinks,  // the file at the path has further hard links, which would keep the old content
    };
    Kind kind = Kind::Failed;
    // For Failed, one sentence naming the step and the reason ("Cannot write the file: the disk
    // is full."). Empty for a refusal: its kind says all, and the message to the user words it.
    QString reason;
};

// Makes bytes the whole content of the file at path. A symbolic link is followed to the file it
// names. The bytes go to a temporary file in the target's folder (a SaveTemporary), which is
// flushed to the disk and then renamed over the target in one step. A file that belongs to
// another user or has more than one hard link is not replaced (the rename would give it a new
// owner, or leave its other names with the old content). A replaced file keeps its permissions,
// less the set-user-ID and set-group-ID bits, and its group where the user may give the new file
// that group. When any step after the temporary file was created fails, the temporary file is
// removed and a file that stood at path is left as it was; a temporary that another process took
// before the rename (see SaveTemporary) is no such failure, the save starts again with a new one
// (a few times at most). Each save first removes the stale temporaries of its target.
// Returns nullopt when the file was written.
[[nodiscard]] std::optional<WriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes);

// How many times a save or a printout is written when its temporary is taken from it before its
// rename (by a clean-up that found it older than any save takes, a save held up that long; or by
// hand): rare, so a few suffice.
inline constexpr int SaveAttempts = 3;

// A new file written beside its target in the target's folder, which takes the target's name only
// when it is complete.
//
// It is named ".<target>.zorv-save-XXXXXX" (six letters or digits) and is locked while it is open,
// where the folder takes locks: in a folder that takes none for this process (a network folder
// whose lock service is not running, a file system without locks) it is written unlocked. The
// first of the six is a letter where the file is locked, a digit where it is written unlocked.
// Where that name would be longer than the folder allows, <target> is shortened to the target's
// first bytes, "~" and eight hex digits of a hash of the whole target name, so that the name
// stays recognisable and differs from the temporaries of other long names.
//
// A process cut off by a crash or a kill leaves its temporary behind; removeStale() removes those
// that no running process holds: plain files of the user's with exactly that pattern, nothing
// else, and only those it can lock (none where the folder takes no locks for this process). Of
// those written unlocked, which no lock shows held, it removes only the ones last written longer
// ago than any save takes (half an hour), as another machine on a network folder may be writing
// one where its lock service is not running while this one's is. The temporary of a running
// process is never taken for one of those, however the processes that save or print into the
// folder interleave, locked or not. A temporary not committed is removed when closed or
// destroyed.
//
// Functions returning int give 0 on success, else the system's error number.
class SaveTemporary {
public:
    SaveTemporary() = default;
    ~SaveTemporary();
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    // Opens the folder the target goes to; every later step works in that folder.
    int openFolder(const QString& folder);
    // The folder's descriptor (opened with O_PATH); -1 before openFolder.
    int folder() const { return dirFd_; }
    // The longest name the folder takes, in bytes.
    int nameMax() const { return nameMax_; }

    // Removes the stale temporaries whose target part is accepted by isTargetPart.
    void removeStale(const std::function<bool(std::string_view targetPart)>& isTargetPart) const;
    // Removes the stale temporaries of the target called name.
    void removeStaleOf(const QByteArray& name) const;

    // Creates the temporary of the target called name, empty and locked (unlocked, under a name
    // that says so, where the folder takes no locks); no clean-up has removed it or can while it
    // is open (one written unlocked: until it is older than any save takes). When a step after
    // the file was made fails, it is removed before the error is given. After close() it may be
    // called again for a new temporary.
    int create(const QByteArray& name);
    // The open temporary's descriptor; -1 when there is none.
    int fd() const { return fd_; }

    // Gives the temporary the name target in the folder. With replace, a file standing there is
    // replaced; without, the rename fails with EEXIST when any entry has that name. The
    // descriptor stays open and the file locked until close().
    int commit(const QByteArray& target, bool replace);
    // Whether the open temporary, not committed, was removed by someone else (a clean-up that
    // found it stale) while the folder is still there: a new one may be made.
    bool wasTaken() const;
    // Where the open temporary was taken (wasTaken), makes a new temporary of the target called
    // name (as create does) with the same bytes, read back through the taken one's descriptor,
    // synced to the disk; the taken one is let go without a removal by name, as its name is no
    // longer its own. Where a step fails, the new one, if made, stays open for close() to remove.
    int renew(const QByteArray& name);
    // Closes the descriptor, so the lock goes; an uncommitted temporary is removed first.
    // Gives close's error, for data that were not synced before.
    int close();

private:
    // What stands for the target called name in the names of its temporaries in this folder.
    QByteArray targetPart(const QByteArray& name) const;

    int dirFd_ = -1;
    int nameMax_ = 255;
    int fd_ = -1;
    QByteArray name_;
    dev_t device_ = 0;  // the open temporary's file
    ino_t inode_ = 0;
    bool locked_ = false;
    bool committed_ = false;
    bool noLocks_ = false;  // a lock of a temporary here failed as where the folder takes none
};

}  // namespace zorv
