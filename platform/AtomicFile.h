#pragma once
// Writing a file so that it is either complete or not there at all.

#include <QByteArray>
#include <QString>
#include <optional>

namespace zorv {

// Why a file was not written; a file that stood at the path is then left as it was.
struct WriteFailure {
    enum class Kind {
        Failed,      // a step of the save failed (the folder cannot be written, the disk is full, ...)
        OtherOwner,  // the file at the path belongs to another user
        OtherLinks,  // the file at the path has further hard links, which would keep the old content
    };
    Kind kind = Kind::Failed;
    QString reason;  // one sentence, naming the step and the system's error for Failed
};

// Makes bytes the whole content of the file at path. A symbolic link is followed to the file it
// names. The bytes go to a temporary file in the target's folder, which is flushed to the disk
// and then renamed over the target in one step. A file that belongs to another user or has more
// than one hard link is not replaced (the rename would give it a new owner, or leave its other
// names with the old content). When anything fails the temporary file is removed and a file
// that stood at path is left as it was.
//
// The temporary is named ".<target name>.zorv-save-XXXXXX" (six letters or digits) and is locked
// while it is written. A save cut off by a crash leaves it behind; each save first removes the
// ones of its target in that folder that no running save holds: plain files of the user's with
// exactly that pattern, nothing else.
// Returns nullopt when the file was written.
[[nodiscard]] std::optional<WriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace zorv
