#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A whole file read into memory, but only a regular file (a device, pipe or folder in its place
// would be read for ever or block) and only up to a size cap.
class RegularFile {
public:
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };

    static RegularFile read(const std::string& path, std::size_t maxBytes);

    [[nodiscard]] bool ok() const { return status == Status::Read; }
    // Why the file was not read, for a warning: "it is not a regular file", ...
    [[nodiscard]] std::string problem() const;

    Status status = Status::Missing;
    std::string bytes;
    // errno of a failed open or read.
    int error = 0;
};

}  // namespace platform
