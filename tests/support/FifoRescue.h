#pragma once
// Opening a FIFO for reading waits for a writer, and reading it waits for data: a reader that
// should have refused it hangs. This unsticks it so the test fails instead of hanging.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

// Opens the write end of a FIFO again and again once a few seconds have passed, so that a reader
// stuck in open() or read() sees the end of the file and the test fails instead of hanging.
class FifoRescue {
public:
    explicit FifoRescue(const QString &path)
        : path_(QFile::encodeName(path)), thread_([this] { run(); })
    {
    }
    ~FifoRescue()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        std::chrono::milliseconds wait = std::chrono::seconds(5);
        while (!wake_.wait_for(lock, wait, [this] { return done_; })) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            wait = std::chrono::milliseconds(20);
        }
    }

    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace testsupport
#endif
