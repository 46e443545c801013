// Walks the level sequence and reads each level's files.
#include "models/levels/levels.h"

#include "core/analytics/analytics_service.h"
#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/config/levels_config.h"
#include "core/config/remote_config.h"
#include "core/storage/storage_model.h"
#include "engine/json/json.h"
#include "engine/scene/random.h"
#include "helmsa/mutable.h"
#include "models/difficulty/difficulty.h"
#include "models/game_mode/game_mode.h"
#include "plinthos/installer.h"

#include <algorithm>
#include <limits>

namespace Corvantis::Tessary {
namespace {

constexpr const char* DefaultLevelSet = "levels_base";
constexpr const char* LevelKey = "LEVEL_KEY";
constexpr const char* LevelSumKey = "LEVEL_SUM_KEY";

// After the last file the sequence goes on from a random one past the introductory levels.
constexpr int MinLevel = 30;
constexpr int MaxLevel = 2000;
// Features add their steps to the shown number, so a damaged one stops well short of the largest int.
constexpr int MaxShownLevel = std::numeric_limits<int>::max() / 2;

/// A damaged shown number below none is read as none, so that nothing downstream subtracts from one near the smallest
/// int. It is not held to the file in play, which a game mode may raise well above it.
int ShownNumberWithin(int shownNumber) {
    return std::clamp(shownNumber, 0, MaxShownLevel);
}

struct RawItemsData : ItemCount {
    void Keys(auto& key) {
        key("id", Id);
        key("count", Count);
    }
};

struct RawLevel {
    float Time = 0;
    int Label = 0;
    std::vector<RawItemsData> Goal;
    std::vector<RawItemsData> Field;
    int Switch = 0;

    void Keys(auto& key) {
        key("time", Time);
        key("label", Label);
        key("goal", Goal);
        key("field", Field);
        key("switch", Switch);
    }
};

class LevelFiles {
public:
    LevelFiles(IAssetsModel& assets, IBaseLevelsConfigModel& config, IRemoteConfigModel& remoteConfig,
               IGameModeService& gameMode)
        : _assets(assets), _config(config), _remoteConfig(remoteConfig), _gameMode(gameMode) {}

    Helmsa::Promise<LevelTuplePtr> Load(int fileNumber, int shownNumber) {
        LevelTuple level{.LevelCorrectNumber = shownNumber, .LevelNumber = _gameMode.GetLevelAfterFirst(fileNumber)};
        for (int difficulty = 0; difficulty < GlobalDifficultiesCount; ++difficulty)
            level.Variants.push_back(co_await LoadVariant(level.LevelNumber, difficulty));
        co_return std::make_shared<const LevelTuple>(std::move(level));
    }

private:
    Helmsa::Promise<Level> LoadVariant(int fileNumber, int difficulty) {
        try {
            co_return co_await Read(AssetPaths::Level(fileNumber, difficulty, ChosenSet()));
        } catch (const std::exception&) {
            // A set need only hold the levels that it changes, and a broken file must not stop the game for good.
        }
        co_return co_await Read(AssetPaths::Level(fileNumber, difficulty, DefaultLevelSet));
    }

    Helmsa::Promise<Level> Read(std::string path) {
        const AssetPtr<std::string> text = co_await _assets.LoadAsset<std::string>(path, false);
        const auto raw = Engine::ReadJson<RawLevel>(*text);
        co_return Level{
            .Difficulty = raw.Label,
            .Time = _gameMode.GetCorrectLevelTime(raw.Time),
            .SwitchCount = raw.Switch,
            .Goal = {raw.Goal.begin(), raw.Goal.end()},
            .Field = {raw.Field.begin(), raw.Field.end()},
        };
    }

    std::string ChosenSet() const {
        const RemoteConfigPtr remote = _remoteConfig.RemoteConfig().Value();
        return remote && !remote->LevelsSetId.empty() ? remote->LevelsSetId : _config->BaseLevelsSet;
    }

    IAssetsModel& _assets;
    IBaseLevelsConfigModel& _config;
    IRemoteConfigModel& _remoteConfig;
    IGameModeService& _gameMode;
};

class LevelService final : public ILevelModel, public ILevelService {
public:
    LevelService(LevelFiles& files, IStorageModel& storage, IAnalyticsService& analytics, Engine::Random& random)
        : _files(files), _storage(storage), _analytics(analytics), _random(random) {}

    Helmsa::IBindable<LevelTuplePtr> CurrentLevel() const override { return _current; }

    Helmsa::Promise<> LoadData() override {
        co_await Publish(WithinSequence(_storage.LoadInt(LevelKey)));
        _analytics.SetProperty("level_num", std::to_string(CurrentLevelNumber()));
    }

    Helmsa::Promise<> SwitchToNextLevel() override { co_await SetLevel(CurrentFile() + 1); }

    Helmsa::Promise<> SwitchToPreviousLevel() override {
        const int previousFile = CurrentFile() - 1;
        // A store that has lost its shown number counts back from 2, to the first level after the first.
        return SwitchTo(previousFile, AddToCount(StoredShownNumber(2), -1));
    }

    Helmsa::Promise<> SetLevel(int levelNumber) override {
        return SwitchTo(WithinSequence(levelNumber), AddToCount(StoredShownNumber(levelNumber), 1));
    }

    Helmsa::Promise<> SetCheatLevel(int levelNumber) override {
        return SwitchTo(WithinSequence(levelNumber), levelNumber);
    }

private:
    int CurrentFile() const {
        if (!_current.Value())
            throw std::logic_error("Level data not loaded. Use LoadData to load.");
        return _current.Value()->LevelNumber;
    }

    int StoredShownNumber(int defaultValue) { return ShownNumberWithin(_storage.LoadInt(LevelSumKey, defaultValue)); }

    int WithinSequence(int fileNumber) {
        return fileNumber > MaxLevel ? _random.Range(MinLevel, MaxLevel) : std::max(fileNumber, 0);
    }

    Helmsa::Promise<> SwitchTo(int fileNumber, int shownNumber) {
        _storage.SaveInt(LevelSumKey, ShownNumberWithin(shownNumber));
        _storage.SaveInt(LevelKey, fileNumber);
        return Publish(fileNumber);
    }

    Helmsa::Promise<> Publish(int fileNumber) {
        _current.SetValue(co_await _files.Load(fileNumber, StoredShownNumber(0)));
    }

    LevelFiles& _files;
    IStorageModel& _storage;
    IAnalyticsService& _analytics;
    Engine::Random& _random;
    Helmsa::Mutable<LevelTuplePtr> _current;
};

} // namespace

void InstallLevels(Plinthos::Installer& installer) {
    installer.FastBind<LevelFiles>();
    installer.FastBind<LevelService, ILevelModel, ILevelService>();
}

} // namespace Corvantis::Tessary
