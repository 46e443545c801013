// Reads "Config/GlobalConfig" into its sections.
#include "core/config/global_config_service.h"

#include "core/assets/assets_model.h"
#include "core/config/ad_config.h"
#include "core/config/bonus_config.h"
#include "core/config/boosts_config.h"
#include "core/config/coins_config.h"
#include "core/config/collectables_config.h"
#include "core/config/endless_sale_config.h"
#include "core/config/game_mode_config.h"
#include "core/config/levels_config.h"
#include "core/config/links_config.h"
#include "core/config/lives_config.h"
#include "core/config/plane_rush_config.h"
#include "core/config/portal_config.h"
#include "core/config/profile_config.h"
#include "core/config/prompts_config.h"
#include "core/config/race_config.h"
#include "core/config/store_config.h"
#include "core/config/warnings_config.h"
#include "core/time/time_debugger.h"
#include "engine/json/json.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

// Turns the shipped configuration text into typed records and hands them to the bound sections.
// One table pairs each record type with its root key, and its types become the service's type
// pack, which settles what is bound, read and stored. A load waits for the text, builds every
// record as a temporary, then stores them all and only afterwards marks them initialized. A
// failure before the storing therefore leaves the sections untouched.
template <class Section>
struct RootKey {
    /// Empty for a section whose own keys lie at the root.
    std::string_view Name;
};

// A new section needs one entry here; binding, reading and storing follow from it. Each record
// type may appear only once, because the lookup is by type and a duplicate would not compile.
constexpr std::tuple RootKeys{
    RootKey<BoostsConfig>{"boosters"},
    RootKey<WarningsConfig>{"warnings"},
    RootKey<LevelCompletionConfig>{"levelCompletionConfig"},
    RootKey<LivesConfig>{"livesConfig"},
    RootKey<CoinsEconomyConfig>{"coinsEconomyConfig"},
    RootKey<MiscsConfig>{"miscsConfig"},
    RootKey<PregameBoostsConfig>{"pregameBoostsConfig"},
    RootKey<DailyBonusConfig>{"dailyBonusConfig"},
    RootKey<IngameBoostsConfig>{"ingameBoosts"},
    RootKey<LevelChestConfig>{"levelChestConfig"},
    RootKey<StarChestConfig>{"starChestConfig"},
    RootKey<RateUsConfig>{"rateUsConfig"},
    RootKey<GeneralLinksConfig>{"generalLinksConfig"},
    RootKey<DifficultyGroupsConfig>{"difficultyGroupsConfig"},
    RootKey<CoinsChallengeConfig>{"coinsChallengeConfig"},
    RootKey<GemChallengeConfig>{"gemChallengeConfig"},
    RootKey<StoreConfig>{},
    RootKey<AdConfig>{"adConfig"},
    RootKey<RetentionNotificationConfig>{"retentionNotificationConfig"},
    RootKey<PlayerNicknameConfig>{"playerNicknameConfig"},
    RootKey<PlayerAvatarConfig>{"playerAvatarConfig"},
    RootKey<GameModeConfig>{"gameModeConfig"},
    RootKey<RaceConfig>{"raceConfig"},
    RootKey<PlaneRushConfig>{"planeRushConfig"},
    RootKey<AttConfig>{"attConfig"},
    RootKey<CommunityGroupConfig>{"communityGroupConfig"},
    RootKey<EndlessSaleEventConfig>{"endlessSaleEventConfig"},
    RootKey<EndlessSaleConfig>{"endlessSaleConfig"},
    RootKey<PortalVariantConfig>{},
    RootKey<BaseLevelsConfig>{"baseLevelsConfig"},
    RootKey<RelaxModeConfig>{"relaxModeConfig"},
};

/// An absent section reads as a record with its starting values.
template <class Section>
Section ReadSection(const Engine::JsonReader& root) {
    // Resolved by type at compile time, so a record without an entry in the table stops the build
    // instead of failing during a load.
    const std::string_view key = std::get<RootKey<Section>>(RootKeys).Name;
    Section section{};
    // With an empty name the record's own keys are looked up at the root: StoreConfig finds
    // "storeConfigs" and "storeOpenConfig" there, while LivesConfig is read from inside
    // "livesConfig".
    key.empty() ? root.Read(section) : root(key, section);
    return section;
}

} // namespace

template <class... Sections>
class GlobalConfigService final : public IGlobalConfigService {
public:
    // Keeps references only, so the sections must outlive the service.
    GlobalConfigService(IAssetsModel& assets, ITimeDebugger& timeDebugger, ConfigSection<Sections>&... sections)
        : _assets(assets), _timeDebugger(timeDebugger), _sections(sections...) {}

    Helmsa::Promise<> LoadConfig() override {
        // Lives in the coroutine until it ends, so the wait for the asset falls within its
        // lifetime.
        const auto block = _timeDebugger.StartMeasure("Loading local config");
        const AssetPtr<std::string> text = co_await _assets.LoadAsset<std::string>("Config/GlobalConfig");
        const Engine::JsonReader root(*text, Engine::JsonMode::ExactCase);
        // All arguments are complete before the call begins, so one record that throws keeps the
        // others from being stored. The order in which they are read is unspecified; no record may
        // rely on another having been read.
        SetConfig(ReadSection<Sections>(root)...);
    }

private:
    /// All are stored before any is announced, since a reader that waits for one section may go on to read another.
    void SetConfig(Sections... sections) {
        ((Model<Sections>()._section = std::move(sections)), ...);
        (Model<Sections>()._initialized.SetValue(true), ...);
    }

    // Can hand out a mutable section from a const method because the tuple holds references, whose
    // targets are not const.
    template <class Section>
    ConfigSection<Section>& Model() const {
        return std::get<ConfigSection<Section>&>(_sections);
    }

    IAssetsModel& _assets;
    ITimeDebugger& _timeDebugger;
    std::tuple<ConfigSection<Sections>&...> _sections;
};

void InstallGlobalConfig(Plinthos::Installer& installer) {
    // The arguments serve only to deduce the record types; their names are not used here.
    const auto install = [&]<class... Sections>(RootKey<Sections>...) {
        (installer.FastBind<ConfigSection<Sections>>(), ...);
        // Its constructor takes a reference to each of the sections bound above.
        installer.FastBind<GlobalConfigService<Sections...>, IGlobalConfigService>();
    };
    // Unpacks the table into one argument per entry, which is how the pack keeps the table's
    // order.
    std::apply(install, RootKeys);
}

} // namespace Corvantis::Tessary
