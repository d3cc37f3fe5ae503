/*
 * Puts a named pipe where a content file would be, so that opening it for reading blocks until a
 * writer arrives. Release() is that writer; the destructor stands in for it when Release() was not
 * called.
 */
#include "tests/app/shell/BlockedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace orv::test {

BlockedFile::BlockedFile(std::filesystem::path path) : path_(std::move(path)) {
    std::filesystem::create_directories(path_.parent_path());
    // mkfifo fails when the path already exists, so an earlier file has to go first.
    std::filesystem::remove(path_);
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << "cannot make a named pipe at " << path_;
}

BlockedFile::~BlockedFile() {
    if (!released_) {
        // Only a reader that is already waiting needs waking; with none, opening fails at once.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void BlockedFile::Release(const std::string& contents) {
    released_ = true;
    const int fd = ::open(path_.c_str(), O_WRONLY);  // waits for the reader
    ASSERT_GE(fd, 0);
    std::size_t written = 0;
    // One write may take only part of the contents, so the loop carries on from what was accepted.
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    EXPECT_EQ(written, contents.size());
}

}  // namespace orv::test
