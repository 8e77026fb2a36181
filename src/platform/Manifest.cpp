#include "platform/Manifest.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"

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

}  // namespace

Manifest Manifest::parse(std::string_view text) {
    Manifest manifest;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        auto type = typeNamed(w[0]);
        bool ok = type && (w.size() == 3 || (w.size() == 4 && w[3] == "preload"));
        if (!ok) {
            warn("Manifest", "Skipping malformed line " + std::to_string(lineNo) + ": " + std::string(line));
            continue;
        }
        manifest.entries.push_back({*type, w[1], w[2], w.size() == 4});
    }
    return manifest;
}

std::optional<Manifest> Manifest::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return parse(text.str());
}

}  // namespace platform
