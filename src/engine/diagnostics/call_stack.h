// The calls that are running, by name, for error reports.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

/// The functions on the stack of the calling thread, innermost first, without this one, each by its name as the
/// source writes it ("Engine::Node::SetActive(bool)"). Names come from the executable's symbol table, so a frame of
/// a library without one, or a call that the compiler folded into its caller, is not there. At most `depth` frames.
/// The first call reads the symbol table, which takes a moment; later ones are quick.
std::vector<std::string> CallStack(int depth);

/// A class by the name that its source gives it, without its namespaces: "RaceService", "runtime_error".
std::string ClassName(const std::type_info& type);

} // namespace Engine
