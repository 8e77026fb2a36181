#pragma once

namespace torvane::utils {

// Every object pool that exists, so that one call empties them all (tests start each case from
// empty pools). A pool enters itself when it is made and leaves when it is destroyed. The list
// runs through entries the pools hold themselves, from a head that needs no construction: it
// owns nothing, keeps no pool alive, and no static's order of construction or destruction matters.
class PoolRegistry {
public:
    // A pool's place in the list, held by the pool; `clear(pool)` empties it.
    class Entry {
    public:
        Entry(void* pool, void (*clear)(void*)) noexcept;
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        friend class PoolRegistry;
        void* pool_;
        void (*clear_)(void*);
        Entry* prev_ = nullptr;
        Entry* next_ = nullptr;
    };

    // Empties every pool that exists.
    static void clearAll();
};

}  // namespace torvane::utils
