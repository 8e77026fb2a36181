#include "platform/LocalStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <map>
#include <utility>

#include "platform/Log.h"
#include "platform/NoDestructor.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

constexpr std::uintmax_t MAX_FILE_SIZE = 64 * 1024;

// Never destroyed: the stores are still written when the process ends through exit() from
// elsewhere, whatever static destructors ran before.
LocalStore::Registry& registry() {
    static NoDestructor<LocalStore::Registry> r;
    return *r;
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

std::string LocalStore::encoded() const {
    std::string text;
    for (const auto& [key, value] : data_.fields()) {
        std::string line;
        if (encode(key, value, line)) text += line + "\n";
    }
    return text;
}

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

LocalStore::Registry LocalStore::exchangeForTests(Registry next) {
    std::swap(registry(), next);
    return next;
}

std::string LocalStore::path() const {
    if (registry().folder.empty()) return {};
    return (std::filesystem::path(registry().folder) / fileNameFor(name_)).string();
}

void LocalStore::load() {
    std::string file = path();
    if (file.empty()) return;
    const RegularFile read = RegularFile::read(file, MAX_FILE_SIZE);
    if (read.status == RegularFile::Status::Missing) {
        warn("LocalStore", "Nothing stored for \"" + name_ + "\" yet; starting empty");
        return;
    }
    if (!read.ok()) {
        // What could not be read is not ours to replace: the values stay in memory for this run.
        keepFile_ = "the stored file could not be read";
        warn("LocalStore", "Ignoring the stored values of \"" + name_ + "\" (" + file +
                               "): " + read.problem() + "; it will be left as it is");
        return;
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 0222) == 0)
        keepFile_ = "the stored file is read-only";

    int skipped = 0;
    std::size_t pos = 0;
    const std::string& text = read.bytes;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string key;
        Value v;
        if (decode(line, key, v))
            data_.set(key, std::move(v));
        else
            ++skipped;
    }
    if (skipped > 0)
        warn("LocalStore", "Skipped " + std::to_string(skipped) + " malformed line" +
                               (skipped == 1 ? "" : "s") + " in the stored values of \"" + name_ +
                               "\"; the others are kept");
    stored_ = encoded();
}

bool LocalStore::flush() {
    std::string file = path();
    if (file.empty()) return true;
    // Another program may have written the file since: what this one did not change is not ours
    // to put back.
    const std::string text = encoded();
    if (text == stored_) return true;
    if (!keepFile_.empty()) {
        warn("LocalStore",
             "Not writing \"" + file + "\": " + keepFile_ + "; the values are kept for this run only");
        return false;
    }

    const auto fail = [&](const std::string& temp) {
        if (!temp.empty()) ::unlink(temp.c_str());
        warn("LocalStore", "Could not write \"" + file + "\"; the values are kept for this run only");
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(registry().folder, ec);
    // A name of our own, made here and now (mkstemp creates it exclusively and follows no link), so
    // that nothing waiting at a fixed name is written through, and two programs quitting together
    // do not write into the same file.
    std::string temp = file + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail({});
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // On disk before the rename, so a crash leaves the old file or the new one, never an empty one.
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) return fail(temp);
    // And the rename itself on disk.
    const int folder = ::open(registry().folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    stored_ = text;
    return true;
}

}  // namespace platform
