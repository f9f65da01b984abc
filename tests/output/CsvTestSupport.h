#pragma once
// Shared helpers of the CSV export tests: a strict reader of comma-separated files, the golden
// files and the fixture simulations they were written for.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "core/model/CalcModel.h"
#include "core/CalcModelFixtures.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zorv::testing {

using CsvRecord = std::vector<std::string>;

// Reads a file by RFC 4180 and nothing more lenient: records end with CR LF (the last one
// too); fields are split at commas; a field that starts with a double quote runs to the next
// lone double quote, with "" standing for one, and must be followed by a comma or the record's
// end. A double quote inside an unquoted field, a CR or LF outside quotes that is not one
// CR LF, or a missing final CR LF make the file unreadable (nullopt).
inline std::optional<std::vector<CsvRecord>> ReadStrictCsv(const std::string& text)
{
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;  // unterminated quoted field
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < n && text[i] != ',' && text[i] != '\r')
                return std::nullopt;  // something after the closing quote
        } else {
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"')
                    return std::nullopt;
                field += text[i++];
            }
        }
        if (i >= n)
            return std::nullopt;  // the last record has no line end
        if (text[i] == ',') {
            record.push_back(std::move(field));
            field.clear();
            ++i;
            continue;
        }
        if (text[i] != '\r' || i + 1 >= n || text[i + 1] != '\n')
            return std::nullopt;  // a bare CR or LF
        record.push_back(std::move(field));
        field.clear();
        records.push_back(std::move(record));
        record.clear();
        i += 2;
    }
    return records;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QByteArray GoldenFile(const char* name)
{
    return ReadBytes(QStringLiteral(ZORV_SOURCE_DIR "/tests/data/csv/") + QLatin1String(name));
}

// The unit signs and version text as the program's start-up sets them.
inline void setStartupTexts(SimulationState& st)
{
    st.AppVersion = "Version 3.00";
    st.DegSign = "\xC2\xB0";
    st.CubeSign = "\xC2\xB3";
    st.SquareSign = "\xC2\xB2";
    st.MicroSign = "\xC2\xB5";
}

// The simulation of atrazine-loam-120.csv: atrazine in the loam, 1.5 kg/ha, with comments.
inline SimulationState atrazineInLoam()
{
    SimulationState st = makeState(chemicals()[0], soils()[0]);
    EXPECT_FALSE(CalcModel(st));
    setStartupTexts(st);
    st.SimID = "Field 7 trial";
    st.SimComments = "Spring application; 1.5 kg/ha";
    st.CurChemName = "Atrazine";
    st.CurEnvName = "Loam with roots";
    return st;
}

// The simulation of lindane-clay-118.csv: lindane at -5 °C in the clay, 2 kg/ha, no comments.
inline SimulationState lindaneInClay()
{
    SimulationState st = makeState(chemicals()[1], soils()[2], 2.0f);
    st.TempC = -5;
    EXPECT_FALSE(CalcModel(st));
    setStartupTexts(st);
    st.SimID = "Winter plot";
    st.CurChemName = "Lindane";
    st.CurEnvName = "User-defined clay";
    return st;
}

// A small tmpfs of its own, for a folder that cannot be written or a disk that fills up.
// Mounting needs privileges; where it fails, mounted() is false and the test skips
// (test::kCannotMount says why).
class TinyTmpfs {
public:
    explicit TinyTmpfs(const char* options = "size=64k")
        : options_(options)
    {
        mounted_ = dir_.isValid() && ::mount("tmpfs", path_().constData(), "tmpfs", 0, options_) == 0;
    }
    ~TinyTmpfs()
    {
        if (mounted_)
            ::umount2(path_().constData(), MNT_DETACH);
    }
    TinyTmpfs(const TinyTmpfs&) = delete;
    TinyTmpfs& operator=(const TinyTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    bool remountReadOnly()
    {
        return ::mount("tmpfs", path_().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_) == 0;
    }

private:
    QByteArray path_() const { return QFile::encodeName(dir_.path()); }
    QTemporaryDir dir_;
    const char* options_;
    bool mounted_ = false;
};

// What kept the last failure case from being set up, where its step says so; for the case's
// skip message.
inline std::string& SetUpFailure()
{
    static std::string why;
    return why;
}

// Why setting a file's immutable flag was refused (EPERM), as far as /proc/self tells. It needs
// CAP_LINUX_IMMUTABLE in the machine's own user namespace: the root of a user namespace made for
// the test (run_test.sh makes one for a user other than root) holds the capability only in that
// namespace, which does not count for the flag; and the real root may lack it, as a container's
// root does unless the container is given it (the default capabilities of the usual container
// engines leave it out).
inline std::string ImmutableRefusal()
{
    // The first namespace maps every uid to itself: "0 0 4294967295"; any other map, or more
    // than one line, is a namespace's.
    QFile uidMap(QStringLiteral("/proc/self/uid_map"));
    const bool mapRead = uidMap.open(QIODevice::ReadOnly);
    const QList<QByteArray> ranges = uidMap.readAll().simplified().split(' ');
    if (mapRead && ranges != QList<QByteArray>{"0", "0", "4294967295"})
        return "setting a file's immutable flag needs the real root (CAP_LINUX_IMMUTABLE); the root of a user "
               "namespace may not";
    // The effective capabilities, in hex: CAP_LINUX_IMMUTABLE is bit 9.
    QFile status(QStringLiteral("/proc/self/status"));
    std::optional<quint64> effective;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            bool ok = false;
            if (line.startsWith("CapEff:")) {
                const quint64 bits = line.mid(7).trimmed().toULongLong(&ok, 16);
                if (ok)
                    effective = bits;
            }
        }
    }
    constexpr quint64 kCapLinuxImmutable = quint64(1) << 9;
    if (mapRead && effective && !(*effective & kCapLinuxImmutable))
        return "setting a file's immutable flag needs CAP_LINUX_IMMUTABLE, which this process lacks (a container's "
               "root is not given it by default)";
    if (mapRead && effective)
        return "setting a file's immutable flag was refused although this process holds CAP_LINUX_IMMUTABLE";
    return "setting a file's immutable flag was refused: it needs CAP_LINUX_IMMUTABLE outside any user namespace, "
           "and /proc/self does not tell whether this process has it";
}

// Sets or clears the immutable flag of a file: no one, not even root, may then replace it.
// Setting it needs CAP_LINUX_IMMUTABLE outside any user namespace; where it is refused,
// SetUpFailure() says why (ImmutableRefusal()).
inline bool SetImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (!ok) {
            const int error = errno;
            SetUpFailure() = error == EPERM ? ImmutableRefusal()
                                            : std::string("cannot set a file's immutable flag: ") + std::strerror(error);
        }
    }
    ::close(fd);
    return ok;
}

// Writes the file, filling it until the disk is full; returns the bytes written.
inline qint64 FillDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    const QByteArray block(512, 'x');
    qint64 total = 0;
    while (file.write(block) == block.size() && file.flush())
        total += block.size();
    file.close();
    return total;
}

}  // namespace zorv::testing
