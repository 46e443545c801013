// What the screen of the current arch does: repairs, their chests, its tutorials and the two ways out.
#pragma once

#include "engine/scene/node.h"
#include "models/portal/portal_arch.h"
#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

class ILevelDifficultyService;
class ILocalizationModel;
class IPortalService;
class IProceduralAnimationService;
class ITutorialFactory;
class ITutorialsService;
struct TutorialMessageData;
struct TutorialStepConfig;

class PortalLevelScreenViewModel final : public Plinthos::ViewModel {
public:
    /// What the lesson of the first arch points at.
    struct TutorialTargets {
        Engine::Handle<Engine::Node> Resource;
        Engine::Handle<Engine::Node> Hammer;
        Engine::Handle<Engine::Node> PlayButton;
        /// The screen's column of bars: no box of its lessons is wider.
        Engine::Handle<Engine::Node> Column;
    };

    PortalLevelScreenViewModel(IPortalService& portal, IPortalResourcesModel& resources, ILevelModel& levels,
                               ILevelDifficultyService& difficulty, IProceduralAnimationService& flyOuts,
                               ILocalizationModel& localization, ITutorialsService& tutorials,
                               ITutorialFactory& tutorialFactory, IAnalyticsService& analytics, IAudioService& audio);

    /// The chest of a reward step has been opened and put away.
    Helmsa::Event<> OnAllJobFinished;

    const PortalArchLevel& Arch() const { return _arch; }
    Helmsa::IBindable<int> ResourceCount() const;
    Helmsa::IBindable<bool> IsInteractable() const { return _isInteractable; }
    std::string LevelTitle() const;
    int Difficulty() const;
    /// The number of repairs that fills the bar.
    int ProgressScale() const;

    void SetTutorialTargets(TutorialTargets targets) { _targets = std::move(targets); }
    /// Offers ways to more resources when the player cannot afford it.
    bool TryOpen(PortalLevelItem& item);
    Helmsa::Promise<> TryGetReward();
    void PlayMatch();
    Helmsa::Promise<> BackToLobby();

private:
    void OnOpenedInternal() override;
    Helmsa::Promise<> Greet();
    void TryBeginStatueTutorial();
    void TryBeginEndTutorials();
    void TrySay(std::string tutorialId, TutorialStepConfig step);
    /// Raised by `rise` screen heights over its place in the band.
    Engine::Rect StoryBox(Engine::Rect box, float rise = 0) const;
    TutorialMessageData Message(std::string_view key, Engine::Rect box) const;

    IPortalService& _portal;
    IPortalResourcesModel& _resources;
    ILevelModel& _levels;
    ILevelDifficultyService& _difficulty;
    IProceduralAnimationService& _flyOuts;
    ILocalizationModel& _localization;
    ITutorialsService& _tutorials;
    ITutorialFactory& _tutorialFactory;
    IAnalyticsService& _analytics;
    IAudioService& _audio;

    PortalArchLevel& _arch;
    TutorialTargets _targets;
    Helmsa::Mutable<bool> _isInteractable{true};
};

} // namespace Corvantis::Tessary
