/*
 * Tests ObjectPool's reuse order, its null and clear handling, and make<T>'s two-step
 * construction. Item counts its constructions in `made`, which SetUp resets, so an id shows how
 * many new objects a test has created so far.
 */
#include "utils/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "utils/Make.h"

using torvane::utils::ObjectPool;

namespace {

struct Item {
    static inline int made = 0;
    Item() : id(++made) {}
    int id;
    double alpha = 1;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { Item::made = 0; }
    ObjectPool<Item> pool;
};

TEST_F(ObjectPoolTest, FreshPoolMakesANewObjectOnEveryGet) {
    auto a = pool.get();
    auto b = pool.get();
    EXPECT_NE(a, b);
    EXPECT_EQ(Item::made, 2);
    // get only hands objects out; an object enters the recycled list only through recycle.
    EXPECT_TRUE(pool.recycled.empty()) << "new objects are not entered in the list";
}

TEST_F(ObjectPoolTest, LastGivenBackComesOutFirstThenNewOnes) {
    auto a = pool.get(), b = pool.get();
    pool.recycle(a);
    pool.recycle(b);
    // Reuse is last in, first out: b comes back before a, and once both are taken the pool makes
    // Item 3.
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.get()->id, 3);
}

TEST_F(ObjectPoolTest, NullEntryAndClearGiveNewObjects) {
    // The null entry is taken out and a new object is made in its place, which leaves the list
    // empty.
    pool.recycle(nullptr);
    auto fromNull = pool.get();
    ASSERT_NE(fromNull, nullptr);
    EXPECT_EQ(fromNull->id, 1);
    EXPECT_TRUE(pool.recycled.empty()) << "the null entry was taken out";

    pool.recycle(fromNull);
    // clear drops the recycled entry, so the next get builds Item 2.
    pool.clear();
    EXPECT_EQ(pool.get()->id, 2);
}

TEST_F(ObjectPoolTest, ReusedObjectKeepsItsLastState) {
    auto a = pool.get();
    a->alpha = 0;
    pool.recycle(a);
    EXPECT_EQ(pool.get()->alpha, 0) << "the pool does not reset";
}

// Construction in two steps: fields first, then the body that needs the object owned.
class SelfAware : public std::enable_shared_from_this<SelfAware> {
public:
    std::vector<std::string> log;
    std::weak_ptr<SelfAware> seenSelf;

private:
    friend class torvane::utils::Construction;
    // The private constructor plus the Construction friend leaves make<T> and pools as the only
    // builders, which the static_assert checks.
    explicit SelfAware(std::string first) { log.push_back(std::move(first)); }
    void init() {
        // weak_from_this is only valid once a shared_ptr owns the object, so seenSelf locking to s
        // shows that init ran after ownership.
        seenSelf = weak_from_this();
        log.push_back("init");
    }
};

struct Plain {
    int value = 4;
};

TEST(MakeTest, RunsTheBodyOnceOwnedAndSkipsClassesWithoutOne) {
    auto s = torvane::utils::make<SelfAware>("ctor");
    EXPECT_EQ(s->log, (std::vector<std::string>{"ctor", "init"}));
    EXPECT_EQ(s->seenSelf.lock(), s);
    // Plain has no init and is simply value-initialised.
    EXPECT_EQ(torvane::utils::make<Plain>()->value, 4);
    static_assert(!std::is_constructible_v<SelfAware, std::string>, "only make<T> may construct it");
}

class PooledSelf : public std::enable_shared_from_this<PooledSelf> {
public:
    bool initialised = false;

private:
    friend class torvane::utils::Construction;
    PooledSelf() = default;
    // True only if the pool already had the object owned by a shared_ptr when init ran.
    void init() { initialised = weak_from_this().lock() != nullptr; }
};

TEST(MakeTest, PoolsMakeTheirObjectsTheSameWay) {
    ObjectPool<PooledSelf> pool;
    EXPECT_TRUE(pool.get()->initialised);
}

}  // namespace
