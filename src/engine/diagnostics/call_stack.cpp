// The toolchain's libbacktrace finds the names, since glibc's own lookup knows only the exported ones, and most of
// the game's functions are in anonymous namespaces.
#include "engine/diagnostics/call_stack.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace Engine {
namespace {

/// It holds no game state, only what it has read of the executable, and libbacktrace never frees one: so there is
/// one for the process, made at the first need.
backtrace_state* SymbolTable() {
    static backtrace_state* const state = backtrace_create_state(nullptr, 1, [](void*, const char*, int) {}, nullptr);
    return state;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// The standard strings by the names that the source gives them.
std::string Demangled(const char* symbol) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                                std::free);
    std::string name = status == 0 && demangled ? demangled.get() : symbol;
    ReplaceAll(name, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string");
    ReplaceAll(name, "std::basic_string_view<char, std::char_traits<char> >", "std::string_view");
    ReplaceAll(name, "std::__cxx11::", "std::");
    return name;
}

struct Walk {
    int Depth;
    std::vector<std::uintptr_t> Addresses;
};

} // namespace

std::vector<std::string> CallStack(int depth) {
    backtrace_state* const state = SymbolTable();
    if (!state || depth <= 0)
        return {};
    Walk walk{depth, {}};
    backtrace_simple(
        state, 1,
        [](void* data, std::uintptr_t address) {
            auto& walk = *static_cast<Walk*>(data);
            walk.Addresses.push_back(address);
            return static_cast<int>(walk.Addresses.size()) >= walk.Depth ? 1 : 0;
        },
        [](void*, const char*, int) {}, &walk);

    std::vector<std::string> names;
    for (const std::uintptr_t address : walk.Addresses)
        backtrace_syminfo(
            state, address,
            [](void* data, std::uintptr_t, const char* symbol, std::uintptr_t, std::uintptr_t) {
                if (symbol)
                    static_cast<std::vector<std::string>*>(data)->push_back(Demangled(symbol));
            },
            [](void*, const char*, int) {}, &names);
    return names;
}

std::string ClassName(const std::type_info& type) {
    const std::string name = Demangled(type.name());
    const auto lastScope = name.substr(0, name.find('<')).rfind("::");
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

} // namespace Engine
