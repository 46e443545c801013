// tessary-fuzz: whatever the host or the backend sends, reading it either works or throws what its callers catch.
#include "core/config/remote_config.h"
#include "engine/json/json.h"
#include "engine/net/url.h"
#include "engine/storage/files.h"
#include "helmsa/runtime.h"
#include "models/color_blast/color_blast_records.h"
#include "models/disco_ball/disco_ball_config.h"
#include "models/portal/portal_records.h"
#include "models/win_x/win_x_records.h"
#include "platform/backend/protocol.h"

namespace Corvantis::Tessary {
namespace {

template <class Record>
void Read(std::string_view text, Engine::JsonMode mode) {
    try {
        Engine::ReadJson<Record>(text, mode);
    } catch (const Engine::JsonError&) {
    }
}

template <class... EventModels>
void ReadEvents(std::string_view text) {
    (Read<MetaEventsContainerModel<EventModels>>(text, Engine::JsonMode::CaseBlind), ...);
}

void ReadAsEveryRecord(std::string_view text) {
    using enum Engine::JsonMode;
    Read<RemoteConfigModel>(text, ExactCase);
    Read<PortalConfig>(text, ExactCase);
    Read<DiscoBallConfig>(text, CaseBlind);
    Read<MetaEventConfigUrlModel>(text, CaseBlind);
    ReadEvents<WinXEventModel, ColorBlastEventModel>(text);
    Read<BackendResponse<GetPlayerRawData>>(text, Lenient);
    Read<BackendResponse<LeaderboardsData>>(text, Lenient);
    Read<RawPlayerData>(text, ExactCase);
}

void ReadAsDate(std::string_view text) {
    try {
        AsUtcDateTime(text).ToString();
    } catch (const std::invalid_argument&) {
    }
}

// A downloaded URL becomes the name of a cached file, which must stay in its folder.
void ReadAsUrl(std::string_view text) {
    std::optional<std::string> name;
    try {
        name = Engine::ContainedPath(Engine::PercentDecode(Engine::UrlPath(text)));
    } catch (const std::invalid_argument&) {
        return;
    }
    const auto path = std::filesystem::path(name.value_or("none")).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == "..")
        std::abort();
}

} // namespace
} // namespace Corvantis::Tessary

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Corvantis::Tessary;
    Helmsa::Runtime runtime;
    runtime.Logged().Add({}, [] {}); // lenient reading warns of every field that it skips

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAsEveryRecord(text);
    ReadAsDate(text);
    ReadAsUrl(text);
    return 0;
}
