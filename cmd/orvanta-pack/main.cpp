// orvanta-pack: packs content files into one content archive (engine/scene/ContentArchive.h).
//
//   orvanta-pack ARCHIVE ROOT LIST
//
// LIST names the files, one content path (relative to ROOT) a line, in the order the archive
// keeps them. The archive is read back and checked before it replaces ARCHIVE. Exit 0 on
// success, 1 when a file cannot be read or the archive cannot be written, 2 on bad arguments.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/ContentArchive.h"
#include "engine/scene/ContentPath.h"

namespace {

bool ReadWhole(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orv;
    if (argc != 4) {
        std::fprintf(stderr, "usage: orvanta-pack ARCHIVE ROOT LIST\n");
        return 2;
    }
    const std::filesystem::path archive = argv[1], root = argv[2];
    std::ifstream list(argv[3]);
    if (!list) {
        std::fprintf(stderr, "orvanta-pack: cannot read the list %s\n", argv[3]);
        return 2;
    }
    std::vector<std::string> paths;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) paths.push_back(line);

    std::vector<std::string> contents(paths.size());
    std::vector<ContentArchiveFile> files;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string why;
        const auto file = ResolveContentPath(root, paths[i], why);
        if (!file || !ReadWhole(*file, contents[i])) {
            std::fprintf(stderr, "orvanta-pack: cannot read '%s': %s\n", paths[i].c_str(),
                         why.empty() ? "no such file" : why.c_str());
            return 1;
        }
        files.push_back({paths[i], contents[i]});
    }
    const std::string packed = WriteContentArchive(files);
    std::string why;
    if (!ReadContentArchive(packed, why)) {
        std::fprintf(stderr, "orvanta-pack: the archive would not read back: %s\n", why.c_str());
        return 1;
    }
    const std::filesystem::path partial = archive.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(packed.data(), static_cast<std::streamsize>(packed.size())) || !out.flush()) {
            std::fprintf(stderr, "orvanta-pack: cannot write %s\n", partial.string().c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, archive, error);
    if (error) {
        std::fprintf(stderr, "orvanta-pack: cannot write %s: %s\n", archive.string().c_str(), error.message().c_str());
        return 1;
    }
    std::printf("%s: %zu files, %zu bytes\n", archive.string().c_str(), files.size(), packed.size());
    return 0;
}
