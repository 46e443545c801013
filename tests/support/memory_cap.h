// Little memory, as a small device has.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARY_MEMORY_CAP_OFF
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TESSARY_MEMORY_CAP_OFF
#endif

namespace Corvantis::Tessary {

/// While it lives, the process may allocate no more than `room` beyond what it holds already: past that an allocation
/// throws `std::bad_alloc`, where a device would kill the game. Files mapped to be read are not counted. Under the
/// address sanitizer, which maps memory of its own as it goes, nothing is bounded.
class MemoryCap {
public:
    explicit MemoryCap(std::size_t room) {
        getrlimit(RLIMIT_DATA, &_before);
#ifndef TESSARY_MEMORY_CAP_OFF
        rlimit limit = _before;
        limit.rlim_cur = HeldBytes() + room;
        setrlimit(RLIMIT_DATA, &limit);
#endif
    }
    MemoryCap(const MemoryCap&) = delete;
    ~MemoryCap() { setrlimit(RLIMIT_DATA, &_before); }

private:
    static std::size_t HeldBytes() {
        std::ifstream status("/proc/self/status");
        for (std::string word; status >> word;)
            if (word == "VmData:") {
                std::size_t kibibytes = 0;
                status >> kibibytes;
                return kibibytes << 10;
            }
        return 0;
    }

    rlimit _before{};
};

} // namespace Corvantis::Tessary
