#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t SLACK_KEPT = 4096;

}  // namespace

RegularFile RegularFile::read(const std::string& path, std::size_t maxBytes) {
    RegularFile file;
    // Non-blocking, so that opening a pipe nobody writes to does not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        file.status = (errno == ENOENT || errno == ENOTDIR) ? Status::Missing : Status::Unreadable;
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.error = errno;
        file.status = Status::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        file.status = Status::NotRegular;
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        file.status = Status::TooLarge;
    } else {
        file.status = Status::Read;
        // Room for one byte more than fstat said, to see a file that grew since; it may grow up to
        // one byte past the cap.
        file.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t got = 0;
        while (true) {
            if (got == file.bytes.size()) {
                if (got > maxBytes) break;
                file.bytes.resize(std::min(maxBytes + 1, got * 2));
            }
            const ssize_t n = ::read(fd, file.bytes.data() + got, file.bytes.size() - got);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                file.error = errno;
                file.status = Status::Unreadable;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (file.status == Status::Read && got > maxBytes) file.status = Status::TooLarge;
        file.bytes.resize(file.status == Status::Read ? got : 0);
        // The usual slack is the one byte asked for past the end: copying a large file (into
        // freshly faulted pages) to give that byte back costs more than keeping it.
        if (file.bytes.capacity() - file.bytes.size() > SLACK_KEPT) file.bytes.shrink_to_fit();
    }
    ::close(fd);
    return file;
}

std::string RegularFile::problem() const {
    switch (status) {
        case Status::Read:
            return {};
        case Status::Missing:
            return "it does not exist";
        case Status::NotRegular:
            return "it is not a regular file";
        case Status::TooLarge:
            return "it is too large";
        case Status::Unreadable:
            return std::string("it cannot be read (") + std::strerror(error) + ")";
    }
    return {};
}

}  // namespace platform
