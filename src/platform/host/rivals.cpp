// Spreads the rivals over the levels.
#include "platform/host/rivals.h"

#include "engine/assets/asset_store.h"
#include "engine/json/json.h"
#include "engine/scene/random.h"
#include "platform/backend/protocol.h"

#include <array>
#include <cmath>

namespace Corvantis::Tessary {
namespace {

constexpr int RivalCount = 250;
constexpr std::uint64_t Seed = 250;
/// The levels fall by the same share from each place to the next, so a newcomer climbs fast and the top takes long.
constexpr float BestLevel = 1200;
constexpr float WorstLevel = 5;
constexpr std::array Locales{"", "", "", "BR", "DE", "FI", "FR", "IN", "JP", "KZ", "MX", "NZ"};

std::vector<std::string> ReadNames(const Engine::AssetStore& assets) {
    std::vector<std::string> names;
    Engine::JsonReader(assets.LoadText("Names/Names"), Engine::JsonMode::ExactCase)("Names", names);
    return names;
}

std::vector<std::string> ReadAvatars(const Engine::AssetStore& assets) {
    std::vector<std::string> avatars;
    const Engine::JsonReader config(assets.LoadText("Config/GlobalConfig"), Engine::JsonMode::CaseBlind);
    if (const auto section = config.Member("playerAvatarConfig"))
        (*section)("avatars", avatars);
    return avatars;
}

/// The names as they are, and then again with numbers, as latecomers would take them.
std::vector<std::string> MakeNicknames(const std::vector<std::string>& names, Engine::Random& random) {
    std::vector<std::string> nicknames = names;
    for (std::size_t index = 0; nicknames.size() < RivalCount; ++index)
        nicknames.push_back(names.empty() ? BackendApi::DefaultNickname(random.Range(2, 60))
                                          : names[index * 2 % names.size()] + std::to_string(random.Range(2, 60)));
    random.Shuffle(nicknames);
    return nicknames;
}

} // namespace

RawRanking MakeRivals(const Engine::AssetStore& assets) {
    Engine::Random random(Seed);
    const std::vector<std::string> nicknames = MakeNicknames(ReadNames(assets), random);
    const std::vector<std::string> avatars = ReadAvatars(assets);
    RawRanking rivals;
    for (int index = 0; index < RivalCount; ++index) {
        const float depth = (static_cast<float>(index) + random.Value()) / RivalCount;
        const int level = static_cast<int>(BestLevel * std::pow(WorstLevel / BestLevel, depth));
        rivals.push_back({.Uuid = "rival-" + std::to_string(index),
                          .Score = level,
                          .Locale = random.Pick(Locales),
                          .Data = {nicknames[index], avatars.empty() ? "" : random.Pick(avatars), level}});
    }
    return rivals;
}

} // namespace Corvantis::Tessary
