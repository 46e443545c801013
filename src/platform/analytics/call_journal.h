// What stands in for an analytics vendor's servers: a file of the data folder with one JSON line for each call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {
class Clock;
class DataFolder;
} // namespace Engine

namespace Corvantis::Tessary {

struct SdkParam {
    std::string Key;
    std::variant<std::string, std::int64_t, double> Value;
};

using SdkParams = std::vector<SdkParam>;

class CallJournal {
public:
    /// A file that grows beyond this loses its older half.
    static constexpr std::size_t MaxBytes = 2'000'000;

    /// Writes to `analytics/<name>.jsonl`, which is not touched before the first call.
    CallJournal(Engine::DataFolder& folder, const Engine::Clock& clock, std::string_view name);

    /// The line holds "time" (Unix milliseconds), "call", the arguments and, unless there are none, "params".
    void Record(std::string_view call, const SdkParams& arguments = {}, const SdkParams& params = {});

private:
    std::size_t SizeOnDisk() const;
    void DropOlderHalf();

    Engine::DataFolder& _folder;
    const Engine::Clock& _clock;
    std::string _file;
    std::optional<std::size_t> _size;
};

} // namespace Corvantis::Tessary
