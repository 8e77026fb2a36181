#pragma once

#include <string>
#include <utility>

#include "platform/LocalStore.h"

namespace testing_support {

// The settings stores for one scope: none made yet, their files in `folder` (memory only when
// it is empty). The stores and the folder from before come back at the end.
class ScopedStores {
public:
    explicit ScopedStores(std::string folder = {})
        : saved_(platform::LocalStore::exchangeForTests({std::move(folder), {}})) {}
    ~ScopedStores() { platform::LocalStore::exchangeForTests(std::move(saved_)); }
    ScopedStores(const ScopedStores&) = delete;
    ScopedStores& operator=(const ScopedStores&) = delete;

    // Forgets the stores made so far and keeps the folder: what the next run of the program reads.
    static void reopen() { platform::LocalStore::exchangeForTests({platform::LocalStore::folder(), {}}); }

private:
    platform::LocalStore::Registry saved_;
};

}  // namespace testing_support
