/*
 * Clamps every assignment to [min, max] and announces the change with its delta before storing it.
 */
#include "utils/ObservableInt.h"

#include "platform/Numbers.h"
#include "utils/MathUtils.h"

namespace torvane::utils {

ObservableInt::ObservableInt(std::int32_t value, std::int32_t min_, std::int32_t max_)
    : Observable(value), min(min_), max(max_) {}

std::int32_t ObservableInt::set_value(std::int32_t v) {
    std::int32_t n = MathUtils::gatei(v, min, max);
    std::int32_t old = get_value();
    // With min 0, max 10 and 4 held, set_value(15) dispatches (10, 6) and then stores 10.
    changed2.dispatch(n, platform::wrappingSub(n, old));
    return Observable::set_value(n);
}

}  // namespace torvane::utils
