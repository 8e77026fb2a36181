#include "platform/Retired.h"

#include <vector>

namespace platform {
namespace {
std::vector<std::shared_ptr<const void>>& retired() {
    static std::vector<std::shared_ptr<const void>> list;
    return list;
}
}  // namespace

void retire(std::shared_ptr<const void> object) {
    if (object) retired().push_back(std::move(object));
}

void releaseRetired() {
    // Releasing may retire more (a destructor dropping a scene): loop until nothing is left.
    while (!retired().empty()) {
        auto batch = std::move(retired());
        retired().clear();
        batch.clear();
    }
}

}  // namespace platform
