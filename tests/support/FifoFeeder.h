#pragma once
// A named pipe that holds a text before its reader comes, as the pipe of a program
// that has written into it, and that ends once the reader has opened it. However the
// reader fares, the feeder ends with the test. Its descriptors are not inherited, so
// that a program it runs sees the end of the pipe.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TFifoFeeder {
public:
    // The text must fit in the pipe's buffer (64 KiB on Linux).
    TFifoFeeder(std::string Path, const std::string& Text)
        : FPath(std::move(Path))
    {
        if (mkfifo(FPath.c_str(), 0600) != 0) {
            ADD_FAILURE() << "cannot make the pipe " << FPath;
            return;
        }
        // A reader of our own lets the writer open without waiting; the text stays in
        // the pipe while the writer holds it open.
        int ownReader = open(FPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        FWriter = open(FPath.c_str(), O_WRONLY | O_CLOEXEC);
        if (ownReader < 0 || FWriter < 0
            || write(FWriter, Text.data(), Text.size()) != static_cast<ssize_t>(Text.size()))
            ADD_FAILURE() << "cannot fill the pipe " << FPath;
        if (ownReader >= 0) close(ownReader);
        // Opening for writing again waits for the next reader: then the writer may go.
        FCloser = std::thread([this] {
            int waiting = open(FPath.c_str(), O_WRONLY | O_CLOEXEC);
            close(FWriter);
            if (waiting >= 0) close(waiting);
        });
    }
    // A reader that never came is stood in for, so that the closer is let go.
    ~TFifoFeeder()
    {
        if (!FCloser.joinable()) return;
        int standIn = open(FPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        FCloser.join();
        if (standIn >= 0) close(standIn);
    }
    TFifoFeeder(const TFifoFeeder&) = delete;
    TFifoFeeder& operator=(const TFifoFeeder&) = delete;

    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
    int FWriter = -1;
    std::thread FCloser;
};
