#include "platform/LocalStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr std::uintmax_t MAX_FILE_SIZE = 64 * 1024;

struct Registry {
    std::string folder;
    std::map<std::string, std::shared_ptr<LocalStore>> stores;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Store names come from the program, but they still become file names: keep them plain.
std::string fileNameFor(const std::string& name) {
    std::string safe;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        safe += plain ? c : '_';
    }
    if (safe.empty()) safe.assign(1, '_');
    return safe + ".store";
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        if (s[i] == '\\')
            out += '\\';
        else if (s[i] == 'n')
            out += '\n';
        else if (s[i] == 'r')
            out += '\r';
        else
            return false;
    }
    return true;
}

// One field per line: `key=type:value`, type b (bool), i (int), d (double) or s (text).
bool encode(const std::string& key, const Value& v, std::string& line) {
    std::string body;
    if (auto* b = std::get_if<bool>(&v))
        body = std::string("b:") + (*b ? "true" : "false");
    else if (auto* i = std::get_if<std::int32_t>(&v))
        body = "i:" + std::to_string(*i);
    else if (auto* d = std::get_if<double>(&v)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        body = std::string("d:") + buf;
    } else if (auto* s = std::get_if<std::string>(&v))
        body = "s:" + escape(*s);
    else
        return false;  // absent values and nested structures are not kept
    line = escape(key) + "=" + body;
    return true;
}

bool decode(const std::string& line, std::string& key, Value& v) {
    auto eq = line.find('=');
    if (eq == std::string::npos || line.size() < eq + 3 || line[eq + 2] != ':') return false;
    if (!unescape(line.substr(0, eq), key) || key.empty()) return false;
    char type = line[eq + 1];
    std::string text = line.substr(eq + 3);
    switch (type) {
        case 'b':
            if (text == "true")
                v = true;
            else if (text == "false")
                v = false;
            else
                return false;
            return true;
        case 'i': {
            errno = 0;
            char* end = nullptr;
            long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end || errno || n < INT32_MIN || n > INT32_MAX) return false;
            v = static_cast<std::int32_t>(n);
            return true;
        }
        case 'd': {
            char* end = nullptr;
            double d = std::strtod(text.c_str(), &end);
            if (text.empty() || *end) return false;
            v = d;
            return true;
        }
        case 's': {
            std::string s;
            if (!unescape(text, s)) return false;
            v = std::move(s);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

LocalStore::LocalStore(std::string name) : name_(std::move(name)) {}

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
    auto& stores = registry().stores;
    auto it = stores.find(name);
    if (it != stores.end()) return it->second;
    auto store = std::make_shared<LocalStore>(name);
    store->load();
    stores[name] = store;
    return store;
}

void LocalStore::setFolder(std::string folder) {
    registry().folder = std::move(folder);
}

const std::string& LocalStore::folder() {
    return registry().folder;
}

void LocalStore::flushAll() {
    for (auto& [name, store] : registry().stores)
        store->flush();
}

void LocalStore::resetForTests() {
    registry().stores.clear();
    registry().folder.clear();
}

std::string LocalStore::path() const {
    if (registry().folder.empty()) return {};
    return (std::filesystem::path(registry().folder) / fileNameFor(name_)).string();
}

void LocalStore::load() {
    std::string file = path();
    if (file.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        warn("LocalStore", "Nothing stored for \"" + name_ + "\" yet; starting empty");
        return;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > MAX_FILE_SIZE) {
        warn("LocalStore",
             "Ignoring the stored values of \"" + name_ + "\": the file is unreadable or too large");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    Record loaded;
    std::string line;
    bool ok = static_cast<bool>(in);
    while (ok && std::getline(in, line)) {
        if (line.empty()) continue;
        std::string key;
        Value v;
        if (!decode(line, key, v))
            ok = false;
        else
            loaded.set(key, std::move(v));
    }
    if (!ok || in.bad()) {
        warn("LocalStore", "Ignoring the stored values of \"" + name_ + "\": the file is corrupt");
        return;
    }
    data_ = std::move(loaded);
}

bool LocalStore::flush() {
    std::string file = path();
    if (file.empty()) return true;

    std::string text;
    for (const auto& [key, value] : data_.fields()) {
        std::string line;
        if (encode(key, value, line)) text += line + "\n";
    }

    std::error_code ec;
    std::filesystem::create_directories(registry().folder, ec);
    std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::filesystem::remove(temp, ec);
            warn("LocalStore", "Could not write \"" + file + "\"; the values are kept for this run only");
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        warn("LocalStore", "Could not write \"" + file + "\"; the values are kept for this run only");
        return false;
    }
    return true;
}

}  // namespace platform
