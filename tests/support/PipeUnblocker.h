#pragma once
// Guards a test that opens a named pipe: should the code under test ever wait on the pipe for a
// writer again, this opens the pipe for writing after a while and closes it at once, so the
// reader sees the pipe's end and the test fails instead of hanging. finish() tells whether that
// was needed: whether the code waited on the pipe.
//
//     PipeUnblocker unblocker(path);   // for the time the pipe may be opened
//     const RtfReadResult r = LoadRtfFile(path, doc);
//     EXPECT_FALSE(unblocker.finish()) << "the pipe was waited on";

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace zorv {

class PipeUnblocker {
public:
    explicit PipeUnblocker(const QString& path, std::chrono::milliseconds after = std::chrono::seconds(5))
        : path_(QFile::encodeName(path)), after_(after), thread_([this] { run(); })
    {
    }
    ~PipeUnblocker() { finish(); }

    // Stops watching; true when a reader had the pipe open and was let go.
    bool finish()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return unblocked_;
    }
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + after_;
        while (!stop_ && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Opening for writing without waiting succeeds only while a reader has the pipe open.
        while (!stop_) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                unblocked_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const QByteArray path_;
    const std::chrono::milliseconds after_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> unblocked_{false};
    std::thread thread_;
};

}  // namespace zorv
