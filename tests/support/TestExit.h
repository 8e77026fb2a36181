#pragma once

#include <functional>

namespace testing_support {

// Thrown by a test's stand-in for the last step of an application's exit, so a test sees the exit
// code where the real program would end the process. Nothing in the program may swallow it.
struct TestExit {
    int code;
};

inline std::function<void(int)> throwingTerminator() {
    return [](int code) { throw TestExit{code}; };
}

}  // namespace testing_support
