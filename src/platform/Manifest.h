#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The asset manifest: one asset per line, `<type> <id> <path> [preload]`, where type is image,
// sound or music and paths are relative to the root path. Blank lines and lines starting with '#'
// are skipped; a malformed line, or one whose path is absolute or goes up with "..", is reported
// once and skipped.
struct ManifestEntry {
    enum class Type { Image, Sound, Music };
    Type type = Type::Image;
    std::string id;
    std::string path;
    bool preload = false;
    bool operator==(const ManifestEntry&) const = default;
};

class Manifest {
public:
    static Manifest parse(std::string_view text);
    // Nothing when the file is missing, empty, not a regular file, too large or unreadable.
    static std::optional<Manifest> fromFile(const std::string& path);

    std::string rootPath;
    std::vector<ManifestEntry> entries;
};

}  // namespace platform
