/*
 * Checks that AppSettings::toRecord writes every optional window field as a key that holds nothing
 * when unset, so the records from unset and set settings have the same keys in the same order.
 */
#include "platform/AppSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AppSettings;
using platform::Record;
using platform::RecordPtr;
using platform::Value;

std::vector<std::string> keys(const Record& r) {
    std::vector<std::string> out;
    for (const auto& [k, v] : r.fields())
        out.push_back(k);
    return out;
}

// Expects exactly one window record. std::get throws std::bad_variant_access if "windows" or its
// first element holds another type.
const Record& windowOf(const Record& app) {
    const platform::ArrayPtr windows = std::get<platform::ArrayPtr>(app.get("windows"));
    EXPECT_EQ(windows->size(), 1u);
    return *std::get<RecordPtr>(windows->front());
}

TEST(AppSettings, OptionalsGiveTheirValueOrAKeyHoldingNothing) {
    AppSettings unset;
    AppSettings set;
    set.window.hidden = false;
    set.window.maximized = true;
    // Negative and zero coordinates must come out as real values, not be treated as unset.
    set.window.x = -12;
    set.window.y = 0;
    const RecordPtr a = unset.toRecord(), b = set.toRecord();
    const Record &wa = windowOf(*a), &wb = windowOf(*b);

    // Whether a value is given or not, the keys and their order stay.
    EXPECT_EQ(keys(*a), keys(*b));
    EXPECT_EQ(keys(wa), keys(wb));
    for (const char* key : {"hidden", "maximized", "minimized", "x", "y"}) {
        EXPECT_TRUE(wa.has(key)) << key;
        EXPECT_TRUE(wa.get(key).isAbsent()) << key;
    }
    EXPECT_EQ(wb.get("hidden"), Value(false));
    EXPECT_EQ(wb.get("maximized"), Value(true));
    EXPECT_TRUE(wb.get("minimized").isAbsent());
    EXPECT_EQ(wb.get("x"), Value(-12));
    EXPECT_EQ(wb.get("y"), Value(0));
}

}  // namespace
