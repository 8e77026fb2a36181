#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

// A cap on the bytes that decoded images and sounds take together. A loader reserves an asset's
// size, as its header declares it, before decoding anything; the reservation travels with the
// asset and gives its bytes back when the asset goes, even after the budget itself.
class AssetBudget {
public:
    using Reservation = std::shared_ptr<void>;

    explicit AssetBudget(std::uint64_t limitBytes);

    // Nothing when `bytes` do not fit next to what is reserved already.
    [[nodiscard]] Reservation reserve(std::uint64_t bytes);

    [[nodiscard]] std::uint64_t limit() const { return limit_; }
    [[nodiscard]] std::uint64_t used() const { return used_->load(); }

    // `asset`, kept together with `reservation`: the bytes are given back when the last copy of
    // the returned pointer goes.
    template <class T>
    static std::shared_ptr<T> holding(std::shared_ptr<T> asset, Reservation reservation) {
        if (!asset) return nullptr;
        struct Both {
            std::shared_ptr<T> asset;
            Reservation reservation;
        };
        auto both = std::make_shared<Both>(Both{std::move(asset), std::move(reservation)});
        return std::shared_ptr<T>(both, both->asset.get());
    }

private:
    std::uint64_t limit_;
    std::shared_ptr<std::atomic<std::uint64_t>> used_;
};

}  // namespace platform
