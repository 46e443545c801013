// Appends the lines, and keeps the file within its limit.
#include "platform/analytics/call_journal.h"

#include "engine/json/json.h"
#include "engine/scene/clock.h"
#include "engine/storage/data_folder.h"

namespace Corvantis::Tessary {
namespace {

struct Members {
    const SdkParams& Params;

    void Keys(auto& key) {
        for (const SdkParam& param : Params)
            std::visit([&](const auto& value) { key(param.Key, value); }, param.Value);
    }
};

struct Line {
    std::chrono::sys_time<std::chrono::milliseconds> Time;
    std::string_view Call;
    Members Arguments;
    Members Params;

    void Keys(auto& key) {
        key("time", Time.time_since_epoch().count());
        key("call", Call);
        Arguments.Keys(key);
        if (!Params.Params.empty())
            key("params", Params);
    }
};

} // namespace

CallJournal::CallJournal(Engine::DataFolder& folder, const Engine::Clock& clock, std::string_view name)
    : _folder(folder), _clock(clock), _file("analytics/" + std::string(name) + ".jsonl") {}

void CallJournal::Record(std::string_view call, const SdkParams& arguments, const SdkParams& params) {
    const auto now = std::chrono::floor<std::chrono::milliseconds>(_clock.UtcNow());
    std::string line = Engine::WriteJson(Line{now, call, {arguments}, {params}}) + '\n';
    _size = (_size ? *_size : SizeOnDisk()) + line.size();
    _folder.Append(_file, std::move(line));
    if (*_size > MaxBytes)
        DropOlderHalf();
}

std::size_t CallJournal::SizeOnDisk() const {
    std::error_code missing;
    const auto size = std::filesystem::file_size(_folder.Path() / _file, missing);
    return missing ? 0 : size;
}

void CallJournal::DropOlderHalf() {
    // Reading may log an error, which comes back here as one more call.
    _size = 0;
    // Only the newest lines are read, however large the file has grown; the byte before them tells whether the first
    // is whole.
    constexpr std::size_t Kept = MaxBytes / 2;
    std::string text = _folder.ReadEnd(_file, Kept + 1).value_or("");
    if (text.size() > Kept) {
        const std::size_t end = text.find('\n', text.size() - Kept);
        text.erase(0, end == std::string::npos ? end : end + 1);
    }
    _size = text.size();
    _folder.Write(_file, std::move(text));
}

} // namespace Corvantis::Tessary
