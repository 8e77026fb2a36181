#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace platform {

// A small named key-value store kept on disk between runs (one text file per store, in the folder
// the platform gives). Stores are made on first use and written when the application exits, each
// only if its values changed since they were read.
class LocalStore {
public:
    // The store of that name (the same object on every call). A missing file gives an empty store
    // and one warning. A file that is there but cannot be read (not a regular file, oversized,
    // no permission) also gives an empty store and one warning, and is never replaced by flush;
    // nor is a read-only file. Lines that do not parse are skipped with one warning for them all;
    // the others are kept. Lines may end in CRLF.
    static std::shared_ptr<LocalStore> getLocal(const std::string& name);

    // Where store files live; empty means memory only. Set once by the platform at start.
    static void setFolder(std::string folder);
    [[nodiscard]] static const std::string& folder();

    // Writes every store made so far whose values changed.
    static void flushAll();
    // Forgets every store (tests).
    static void resetForTests();

    // Every store made so far, and the folder.
    struct Registry {
        std::string folder;
        std::map<std::string, std::shared_ptr<LocalStore>> stores;
    };
    // Puts `next` in place of the stores and the folder and gives back what was there, so that a
    // test can set them aside and put them back afterwards.
    static Registry exchangeForTests(Registry next);

    [[nodiscard]] Record& data() { return data_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] std::string path() const;

    // Writes the fields to disk atomically and durably (a temporary file of a unique name, synced,
    // then a rename and a sync of the folder), unless they are what was last read or written: then
    // the file is left alone (a value set and set back counts as unchanged) and true comes back. On
    // failure, or when the file is kept as it is (see getLocal), the values stay in memory, a
    // warning is written, and false comes back.
    bool flush();

    explicit LocalStore(std::string name);

private:
    void load();
    // The fields as the file holds them.
    [[nodiscard]] std::string encoded() const;

    std::string name_;
    Record data_;
    // Why the file on disk must be left alone; empty when flush may replace it.
    std::string keepFile_;
    // The fields as last read or written; "" for no file.
    std::string stored_;
};

}  // namespace platform
