/*
 * Parses a figure file's bytes in one forward pass and yields either the finished parts or a
 * message about the first fault. ParseFigureMesh draws its values through a Reader that tracks the
 * position, and checks counts, parents and sizes before it relies on them. An error returns at
 * once, and the parts built so far go with the local vector.
 */
#include "app/coloring/FigureMeshFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace orv {
namespace {

constexpr std::string_view kMagic = "ORVFIG01";

// Reads little-endian values off the front of the bytes; a read past the end fails and stays failed.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // The view handed out points into the caller's bytes and lives only as long as they do.
    // Comparing count with what is left, instead of adding it to at_, cannot wrap, because at_
    // never passes the end. A failed call leaves at_ where it was.
    bool Take(std::size_t count, std::string_view& out) {
        if (count > bytes_.size() - at_) return false;
        out = bytes_.substr(at_, count);
        at_ += count;
        return true;
    }
    template <typename T>
    bool Read(T& value) {
        std::string_view raw;
        if (!Take(sizeof(T), raw)) return false;
        // Copied rather than read through a cast pointer, because a name of odd length can leave
        // the values after it at unaligned addresses.
        std::memcpy(&value, raw.data(), sizeof(T));  // the file is little endian, as every target is
        return true;
    }
    bool ReadFloats(float* out, int count) {
        for (int i = 0; i < count; ++i)
            if (!Read(out[i]) || !std::isfinite(out[i])) return false;
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }
    std::size_t at() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::string At(const Reader& reader, std::string_view what) {
    return std::string(what) + " at byte " + std::to_string(reader.at());
}

}  // namespace

std::variant<std::vector<FigurePart>, std::string> ParseFigureMesh(std::string_view bytes,
                                                                  const FigureMeshLimits& limits) {
    Reader in(bytes);
    std::string_view magic;
    if (!in.Take(kMagic.size(), magic) || magic != kMagic) return std::string("not a figure mesh (no ORVFIG01 header)");
    std::uint32_t count = 0;
    if (!in.Read(count)) return At(in, "truncated part count");
    if (count == 0 || count > limits.parts)
        return "part count " + std::to_string(count) + " outside 1.." + std::to_string(limits.parts);
    // The count is already within limits.parts, so a damaged value cannot ask for a huge
    // allocation here.
    std::vector<FigurePart> parts(count);
    std::size_t triangles = 0;
    for (std::uint32_t p = 0; p < count; ++p) {
        FigurePart& part = parts[p];
        const std::string which = "part " + std::to_string(p);
        std::uint8_t length = 0;
        std::string_view name;
        if (!in.Read(length) || length == 0 || length > limits.nameLength || !in.Take(length, name))
            return At(in, which + ": bad name");
        part.name = std::string(name);
        std::int32_t parent = 0;
        float pivot[2];
        std::uint32_t vertices = 0, faces = 0;
        if (!in.Read(parent) || !in.ReadFloats(pivot, 2) || !in.Read(vertices) || !in.Read(faces))
            return At(in, which + " '" + part.name + "': truncated or non-finite header");
        // A parent must come earlier in the file, which rules out cycles and lets FigureModel look
        // up a parent's pivot while it builds in file order. Part 2 may name 0 or 1, not itself.
        if (parent < -1 || parent >= static_cast<std::int32_t>(p))
            return which + " '" + part.name + "': parent " + std::to_string(parent) + " is not an earlier part";
        // The check above already leaves part 0 no parent but -1, so what this refuses is a later
        // part claiming to be a second root.
        if ((parent == -1) != (p == 0)) return which + " '" + part.name + "': only the first part is the root";
        triangles += faces;
        if (vertices < 3 || faces == 0 || triangles > limits.triangles)
            return which + " '" + part.name + "': " + std::to_string(vertices) + " vertices and " +
                   std::to_string(faces) + " triangles (at most " + std::to_string(limits.triangles) +
                   " triangles a figure)";
        // The sizes must fit what is left before any storage is made for them.
        if (vertices * std::size_t{32} + faces * std::size_t{12} > in.left())
            return At(in, which + " '" + part.name + "': truncated (" + std::to_string(vertices) + " vertices, " +
                              std::to_string(faces) + " triangles)");
        part.parent = parent;
        part.pivot = {pivot[0], pivot[1]};
        part.mesh.vertices.resize(vertices);
        for (MeshVertex& vertex : part.mesh.vertices) {
            float v[8];
            if (!in.ReadFloats(v, 8)) return At(in, which + " '" + part.name + "': non-finite vertex");
            vertex = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7]}};
        }
        part.mesh.indices.resize(std::size_t{faces} * 3);
        for (std::uint32_t& index : part.mesh.indices) {
            // The result needs no test, since the size check above made sure that these indices
            // are present.
            in.Read(index);
            if (index >= vertices) return At(in, which + " '" + part.name + "': vertex index out of range");
        }
    }
    if (in.left() != 0) return std::to_string(in.left()) + " bytes after the last part";
    return parts;
}

}  // namespace orv
