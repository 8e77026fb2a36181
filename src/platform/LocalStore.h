#pragma once

#include <memory>
#include <string>

#include "platform/Value.h"

namespace platform {

// A small named key-value store kept on disk between runs (one text file per store, in the folder
// the platform gives). Stores are made on first use and written when the application exits.
class LocalStore {
public:
    // The store of that name (the same object on every call). A missing, unreadable, corrupt or
    // oversized file gives an empty store and one warning.
    static std::shared_ptr<LocalStore> getLocal(const std::string& name);

    // Where store files live; empty means memory only. Set once by the platform at start.
    static void setFolder(std::string folder);
    [[nodiscard]] static const std::string& folder();

    // Writes every store made so far.
    static void flushAll();
    // Forgets every store (tests).
    static void resetForTests();

    [[nodiscard]] Record& data() { return data_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] std::string path() const;

    // Writes the fields to disk atomically (a temporary file, then a rename). On failure the values
    // stay in memory, a warning is written, and false comes back.
    bool flush();

    explicit LocalStore(std::string name);

private:
    void load();

    std::string name_;
    Record data_;
};

}  // namespace platform
