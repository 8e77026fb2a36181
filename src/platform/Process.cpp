#include "platform/Process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VAEL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VAEL_LEAK_CHECK 1
#endif
#endif

#ifdef VAEL_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <array>
#include <cstddef>
#endif

namespace platform {

void Process::guardStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is the one just found closed.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

void Process::keepLibrariesLoaded() noexcept {
#ifdef VAEL_LEAK_CHECK
    // On the stack: this runs in destructors, also while a failed allocation is being handled.
    struct Names {
        std::array<const char*, 1024> name{};
        std::size_t count = 0;
    } loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& names = *static_cast<Names*>(data);
            if (info->dlpi_name && *info->dlpi_name && names.count < names.name.size())
                names.name[names.count++] = info->dlpi_name;
            return 0;
        },
        &loaded);
    // RTLD_NODELETE: no later close unloads it.
    for (std::size_t i = 0; i < loaded.count; ++i)
        dlopen(loaded.name[i], RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

void Process::end(int code) {
#ifdef VAEL_LEAK_CHECK
    // Ends the process with the report when something leaked.
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

}  // namespace platform
