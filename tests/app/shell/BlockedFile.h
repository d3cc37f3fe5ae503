#pragma once
// A content file that cannot be read until the test says so: a named pipe. A load that reads
// it waits, with its progress at 0, until Release() writes the contents. Going out of scope
// unreleased lets a waiting reader see an empty file, so no loader thread is left blocked.

#include <filesystem>
#include <string>

namespace orv::test {

class BlockedFile {
public:
    explicit BlockedFile(std::filesystem::path path);
    ~BlockedFile();
    BlockedFile(const BlockedFile&) = delete;
    BlockedFile& operator=(const BlockedFile&) = delete;

    void Release(const std::string& contents);

private:
    std::filesystem::path path_;
    bool released_ = false;
};

}  // namespace orv::test
