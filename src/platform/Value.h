#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Record;
struct Value;
using Array = std::vector<Value>;
using ArrayPtr = std::shared_ptr<Array>;
using RecordPtr = std::shared_ptr<Record>;

// A dynamically typed value, as held by records of named fields (start-up settings, the settings
// store). The monostate alternative is "absent".
struct Value : std::variant<std::monostate, bool, std::int32_t, double, std::string, ArrayPtr, RecordPtr> {
    using variant::variant;
    Value(const char* text) : variant(std::string(text)) {}

    [[nodiscard]] bool isAbsent() const { return std::holds_alternative<std::monostate>(*this); }
    [[nodiscard]] bool isNumber() const {
        return std::holds_alternative<std::int32_t>(*this) || std::holds_alternative<double>(*this);
    }
    // The number held (int or double); NaN for anything else.
    [[nodiscard]] double number() const;
    // The text form: "true"/"false", numbers as written, "" for absent.
    [[nodiscard]] std::string toString() const;
};

// Named fields kept in the order they were first set.
class Record {
public:
    void set(std::string_view key, Value value);
    // Absent when the key was never set (or was set to nothing).
    [[nodiscard]] Value get(std::string_view key) const;
    [[nodiscard]] bool has(std::string_view key) const;
    void erase(std::string_view key);
    [[nodiscard]] const std::vector<std::pair<std::string, Value>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, Value>> fields_;
};

}  // namespace platform
