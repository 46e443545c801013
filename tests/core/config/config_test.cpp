// The shipped tuning, and the remote record's life.
#include "core/assets/asset_paths.h"
#include "core/config/bonus_config.h"
#include "core/config/boosts_config.h"
#include "core/config/global_config_service.h"
#include "core/config/lives_config.h"
#include "core/config/remote_config.h"
#include "core/config/store_config.h"
#include "core/localization/localization_model.h"
#include "engine/assets/asset_store.h"
#include "engine/storage/data_folder.h"
#include "helmsa/enum_names.h"
#include "platform/web_requests.h"
#include "support/game_test.h"

#include <set>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

using GlobalConfigTest = GameTest;

// Checks the shipped tuning for mistakes that would only show in play, and follows the remote
// record through fetching, keeping and failing. The tuning tests load the global config and go
// through its sections. The remote tests set up the cached file or the host's answer, call
// Initialize, and compare the record it yields with the file left in the data folder.
TEST_F(GlobalConfigTest, ABadSectionLeavesEverySectionUnloaded) {
    Do(R"(patch Config/GlobalConfig {"relaxModeConfig":{"ActiveTime":"long"}})");
    EXPECT_ANY_THROW(Await(Get<IGlobalConfigService>().LoadConfig()));
    EXPECT_FALSE(Get<ILivesConfigModel>().Initialized().Value());
    // The fault is in another section, yet the lives config stays unloaded too, and reading it
    // throws instead of giving defaults.
    EXPECT_THROW(*Get<ILivesConfigModel>(), std::logic_error);
}

TEST_F(GlobalConfigTest, NoTwoTutorialsShareALevel) {
    Await(Get<IGlobalConfigService>().LoadConfig());
    // These levels are written out here, so a change to the portal's tutorials has to be repeated
    // in this list.
    constexpr int PortalTutorials[] = {2, 4, 6};
    std::vector levels{0, Get<IDailyBonusConfigModel>()->UnlockLevel};
    levels.insert(levels.end(), std::begin(PortalTutorials), std::end(PortalTutorials));
    // Going through the enum's values takes in a boost added later with no change here.
    for (const BoostType type : Helmsa::EnumValues<BoostType>())
        levels.push_back(Get<IBoostsConfigModel>()->GetConfigFor(type).UnlockedLevel);
    for (const PregameBoostType type : Helmsa::EnumValues<PregameBoostType>())
        levels.push_back(Get<IPregameBoostsConfigModel>()->GetConfigFor(type).UnlockLevel);
    for (const IngameBoostType type : Helmsa::EnumValues<IngameBoostType>())
        levels.push_back(Get<IIngameBoostsConfigModel>()->GetConfig(type).UnlockedLevel);
    // A set drops duplicates, so its size falls short as soon as two features unlock at the same
    // level or one unlocks at 0.
    EXPECT_EQ(std::set(levels.begin(), levels.end()).size(), levels.size());
}

TEST_F(GlobalConfigTest, EveryStoreItemCanBeShownAndPaidOut) {
    Boot();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(Get<IStoreConfigModel>()->StoreItemConfigs.empty());
    for (const StoreItemConfig& item : Get<IStoreConfigModel>()->StoreItemConfigs) {
        EXPECT_EQ(item.Id, item.PurchaseData.StorePurchase.PurchaseItemId);
        for (const std::string& key : {item.Label, item.Description})
            EXPECT_NE(Get<ILocalizationModel>().GetLocalizedString(key), ILocalizationModel::MissingString);
        for (const Reward& reward : item.Rewards)
            EXPECT_TRUE(
                Get<Engine::AssetStore>().Contains(Engine::AssetKind::Sprite, AssetPaths::RewardIconPath(reward.Id)))
                << reward.Id;
    }
}

class RemoteConfigTest : public GameTest {
protected:
    static constexpr const char* FileName = "RemoteConfig.json";

    // Returns a null record when the fetch fails or takes too long.
    RemoteConfigPtr Initialize() {
        Await(Get<IRemoteConfigService>().Initialize());
        return Get<IRemoteConfigModel>().RemoteConfig().Value();
    }

    Engine::DataFolder& Folder() { return Get<Engine::DataFolder>(); }
};

TEST_F(RemoteConfigTest, IsFetchedOnceAndKeptAsItCame) {
    EXPECT_TRUE(Initialize()->IsRewardActive);
    EXPECT_EQ(Folder().Read(FileName), Get<Engine::AssetStore>().ReadFile("host/RemoteConfig.json"));

    // A readable file wins over the host, even "{}", which gives an empty group. Only an empty or
    // broken file leads to a new fetch and so to "new".
    for (const auto& [cache, group] :
         {std::pair{R"({"TestGroup":"old"})", "old"}, {"{}", ""}, {"", "new"}, {"{oops", "new"}}) {
        Folder().Write(FileName, cache);
        // The file is written before the restart and the host's answer set after it, but before
        // Initialize, which may ask for it.
        Restart();
        Do(R"(remote {"TestGroup":"new"})");
        const RemoteConfigPtr record = Initialize();
        EXPECT_EQ(record->TestGroup, group) << cache;
        EXPECT_FALSE(record->GameModeConfig) << "an absent section must override nothing";
    }
    // The broken file is set aside under another name, with its content kept.
    EXPECT_EQ(Folder().Read("RemoteConfig.json.bad"), "{oops");
}

TEST_F(RemoteConfigTest, AFailedFetchLeavesNoRecordAndNoFile) {
    const std::pair<const char*, const char*> failures[] = {
        {"net off", ""},
        {"host RemoteConfig.json 500", "failed for unknown reason"},
        {"host RemoteConfig.json 429", "throttled until 2027-01-04"},
        {R"(remote {"AdRemoteConfig":[]})", "Fetching has failed with an exception"},
    };
    for (const auto& [command, warning] : failures) {
        Do(command);
        EXPECT_FALSE(Initialize()) << command;
        // A failure must leave no file, because a later session would take a readable one as the
        // record and not ask the host.
        EXPECT_FALSE(Folder().Exists(FileName)) << command;
        if (*warning)
            ExpectLog(warning);
        // Each case begins in a new session.
        Restart();
    }
}

TEST_F(RemoteConfigTest, ALateAnswerIsDropped) {
    // The answer takes longer than Initialize is willing to wait, so it returns without a record.
    Get<WebRequests>().SetLocalLatency(3.5);
    EXPECT_FALSE(Initialize());
    // Gives the answer time to arrive after all; it must not be written to the file then.
    Run(1);
    EXPECT_FALSE(Folder().Exists(FileName));
    ExpectLog("Fetching remote config timeout.");
}

} // namespace

} // namespace Corvantis::Tessary
