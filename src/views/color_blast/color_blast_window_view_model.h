// What the player can do in the Color Blast window: open cells, take the rewards that this earns, and leave.
#pragma once

#include "engine/scene/node.h"
#include "models/color_blast/color_blast.h"
#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

class IAnalyticsService;
class IColorBlastService;
class ILevelModel;
class ILocalizationModel;
class IRewardsService;
class IStorageModel;
class ITutorialFactory;
class ITutorialsService;

class ColorBlastWindowViewModel final : public Plinthos::ViewModel {
public:
    ColorBlastWindowViewModel(IColorBlastService& service, IColorBlastResourceModel& hammers,
                              IAnalyticsService& analytics, ILevelModel& levels, IStorageModel& storage,
                              ITutorialsService& tutorials, ILocalizationModel& localization,
                              ITutorialFactory& tutorialFactory, IRewardsService& rewards);

    /// An opened cell has earned a reward, which the view takes when its bar has got there.
    Helmsa::Event<> Block;
    /// The chest of a reward has closed.
    Helmsa::Event<> OnAllJobFinished;

    /// The event that the window was opened for, if any. When that ends it stays to be seen, but takes no more taps.
    const ColorBlast* ShownEvent() const { return _event.get(); }
    Helmsa::IBindable<int> GetResource(ColorBlastColorType color) const;
    /// The level of the greatest reward, where the bar ends.
    int LastLevel() const;
    float GetProgress(int level) const { return static_cast<float>(level) / static_cast<float>(LastLevel()); }
    void SetHammerTutorial(Engine::Node& button) { _hammerRect = button; }

    void OpenChunk(ColorBlastPosition position);
    void OpenRandomChunk(ColorBlastColorType color);
    Helmsa::Promise<> TryGetReward();
    void ClickHowItWorks();
    void ClickClose();

private:
    void OnOpenedInternal() override;
    Helmsa::Promise<> TryBeginTutorial();
    bool IsRunning() const;
    void FollowUp(ChunkOpening opening, ColorBlastColorType color);
    void CountOpenedChunk();

    IColorBlastService& _service;
    IColorBlastResourceModel& _hammers;
    IAnalyticsService& _analytics;
    ILevelModel& _levels;
    IStorageModel& _storage;
    ITutorialsService& _tutorials;
    ILocalizationModel& _localization;
    ITutorialFactory& _tutorialFactory;
    IRewardsService& _rewards;
    std::shared_ptr<ColorBlast> _event;
    Engine::Handle<Engine::Node> _hammerRect;
};

} // namespace Corvantis::Tessary
