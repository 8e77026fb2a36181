#include "utils/PoolRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "utils/ObjectPool.h"

using torvane::utils::ObjectPool;
using torvane::utils::PoolRegistry;

namespace {

struct Spark {
    // Held the way the game's effects hold theirs: a static of the pooled class.
    static inline ObjectPool<Spark> pool;
};
struct Ember {};

template <class T>
void fill(ObjectPool<T>& pool, int n) {
    for (int i = 0; i < n; ++i)
        pool.recycle(std::make_shared<T>());
}

// Pools made and destroyed in any order: the ones alive are emptied, the ones gone are not
// touched (the sanitizer build would report a pool reached after its end).
TEST(PoolRegistryTest, ClearAllEmptiesEveryPoolAliveAndNoneThatIsGone) {
    fill(Spark::pool, 2);
    auto first = std::make_optional<ObjectPool<Ember>>();
    auto middle = std::make_optional<ObjectPool<Spark>>();
    auto last = std::make_optional<ObjectPool<Ember>>();
    fill(*first, 1);
    fill(*middle, 3);
    fill(*last, 2);

    middle.reset();
    PoolRegistry::clearAll();
    EXPECT_TRUE(Spark::pool.recycled.empty()) << "a static pool is listed";
    EXPECT_TRUE(first->recycled.empty());
    EXPECT_TRUE(last->recycled.empty());

    last.reset();
    ObjectPool<Spark> later;
    fill(*first, 1);
    fill(later, 1);
    first.reset();
    fill(Spark::pool, 1);
    PoolRegistry::clearAll();
    EXPECT_TRUE(later.recycled.empty()) << "made after others were gone";
    EXPECT_TRUE(Spark::pool.recycled.empty());
}

}  // namespace
