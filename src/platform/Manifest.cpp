/*
 * Reads the asset manifest: one entry per line as type, name, path and an optional preload flag,
 * with blank lines and lines starting with '#' ignored. parse splits the text into lines and each
 * line into whitespace-separated words, checks the type, word count and path, and warns about and
 * skips any line that fails. fromFile reads the file under a size cap before parsing.
 */
#include "platform/Manifest.h"

#include <sstream>

#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::optional<ManifestEntry::Type> typeNamed(const std::string& name) {
    if (name == "image") return ManifestEntry::Type::Image;
    if (name == "sound") return ManifestEntry::Type::Sound;
    if (name == "music") return ManifestEntry::Type::Music;
    return std::nullopt;
}

// Paths stay inside the asset folder: no absolute path and no "..".
bool staysInside(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    std::size_t start = 0;
    // Walks the slash-separated segments; "<=" lets the last segment, which has no slash after it,
    // be checked too. For "a/../b" the second segment is ".." and the path is rejected.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Our manifest is a few kilobytes.
constexpr std::size_t MAX_MANIFEST_BYTES = 1024 * 1024;

}  // namespace

Manifest Manifest::parse(std::string_view text) {
    Manifest manifest;
    int lineNo = 0;
    std::size_t pos = 0;
    // "<=" also handles the text after the final newline; when the text ends in a newline this
    // yields one extra empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        auto w = words(line);
        // Words come from stream extraction and are never empty, so reading w[0][0] is valid.
        if (w.empty() || w[0][0] == '#') continue;
        auto type = typeNamed(w[0]);
        // Three words, or four where the last is exactly "preload"; "image hero img/hero.png
        // preload" gives a preloaded entry.
        bool ok = type && (w.size() == 3 || (w.size() == 4 && w[3] == "preload"));
        if (!ok) {
            warn("Manifest", "Skipping malformed line " + std::to_string(lineNo) + ": " + printable(line));
            continue;
        }
        if (!staysInside(w[2])) {
            warn("Manifest", "Skipping line " + std::to_string(lineNo) +
                                 ", its path leaves the asset folder: " + printable(w[2]));
            continue;
        }
        manifest.entries.push_back({*type, w[1], w[2], w.size() == 4});
    }
    return manifest;
}

std::optional<Manifest> Manifest::fromFile(const std::string& path) {
    const RegularFile file = RegularFile::read(path, MAX_MANIFEST_BYTES);
    // An unreadable or empty file gives no manifest, whereas a file whose lines are all skipped
    // gives an empty one.
    if (!file.ok() || file.bytes.empty()) return std::nullopt;
    return parse(file.bytes);
}

}  // namespace platform
