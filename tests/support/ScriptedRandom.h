#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/Random.h"

namespace testing_support {

// Plays back a fixed list of draws; a draw past the end fails the test (and gives 0).
class ScriptedRandom final : public platform::RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
    double next() override {
        if (pos_ >= draws_.size()) {
            ADD_FAILURE() << "random source drawn more than the " << draws_.size() << " scripted times";
            return 0;
        }
        return draws_[pos_++];
    }
    [[nodiscard]] std::size_t drawn() const { return pos_; }
    [[nodiscard]] std::size_t left() const { return draws_.size() - pos_; }

private:
    std::vector<double> draws_;
    std::size_t pos_ = 0;
};

// Installs a scripted source for one scope, then a fresh default one again.
class ScopedRandom {
public:
    explicit ScopedRandom(std::vector<double> draws)
        : source_(std::make_shared<ScriptedRandom>(std::move(draws))) {
        platform::setRandomSource(source_);
    }
    ~ScopedRandom() { platform::setRandomSource(nullptr); }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;
    ScriptedRandom& operator*() { return *source_; }
    ScriptedRandom* operator->() { return source_.get(); }

private:
    std::shared_ptr<ScriptedRandom> source_;
};

// A seeded default source for one scope (soak tests).
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) {
        platform::setRandomSource(std::make_shared<platform::DefaultRandom>(seed));
    }
    ~SeededRandom() { platform::setRandomSource(nullptr); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;
};

}  // namespace testing_support
