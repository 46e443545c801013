// What a tap on a chest that is still filling explains.
#include "core/localization/format.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "kestrow/progress_bar.h"
#include "models/bonus_chest/bonus_chests.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// Explains the two chests in a popup each, one with the stars collected so far and one with the
// level that brings the reward. The star popup listens to both the current and the required number
// and redraws its bar and text together. The level popup fills in its number once, when it is
// bound. In both, either button only closes the popup.
class StarChestInfoViewModel final : public Plinthos::ViewModel {
public:
    explicit StarChestInfoViewModel(IStarChestService& chest) : _chest(chest) {}

    Helmsa::IBindable<int> CurrentStars() const { return _chest.CurrentStars(); }
    Helmsa::IBindable<int> RequiredStars() const { return _chest.Interval(); }

private:
    IStarChestService& _chest;
};

class StarChestInfoView final : public Plinthos::ViewBehaviour<StarChestInfoViewModel> {
    void OnViewModelSet() override {
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(_continue->Clicked, &Plinthos::ViewModel::Close);
        // Both numbers appear in the bar and in the text, so a change in either redraws
        // everything. Refresh takes no argument and reads the two values itself.
        SmartBind(Model().CurrentStars(), &StarChestInfoView::Refresh);
        SmartBind(Model().RequiredStars(), &StarChestInfoView::Refresh);
    }

    void Refresh() {
        const int current = Model().CurrentStars().Value();
        const int required = Model().RequiredStars().Value();
        // The maximum goes in first, so that a new value of 7 meets the new limit of 10 and not an
        // earlier one of 5.
        _bar->SetMaxValue(static_cast<float>(required));
        _bar->SetValue(static_cast<float>(current));
        _progress->SetText(fmt::format("{}/{}", current, required));
    }

    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _continue{this, "continue"};
    Engine::Ref<Shared::Kestrow::ProgressBar> _bar{this, "bar"};
    Engine::Ref<Engine::Label> _progress{this, "bar"};
};

class LevelChestInfoViewModel final : public Plinthos::ViewModel {
public:
    explicit LevelChestInfoViewModel(ILevelChestService& chest) : _chest(chest) {}

    int RewardLevel() const { return _chest.RequiredLevelNumber(); }

private:
    ILevelChestService& _chest;
};

class LevelChestInfoView final : public Plinthos::ViewBehaviour<LevelChestInfoViewModel> {
    void OnViewModelSet() override {
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(_continue->Clicked, &Plinthos::ViewModel::Close);
        // A plain number and not a binding, so a popup that is already open keeps the level it
        // started with.
        _description->SetFormattingArgs(ToTexts(Model().RewardLevel()));
    }

    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Ref<Engine::Button> _continue{this, "continue"};
    Engine::Ref<Engine::Label> _description{this, "description"};
};

} // namespace

void InstallChestInfoPopups(Plinthos::Installer& installer) {
    // These are the names that the chest indicators hold in their descriptions and open on a tap.
    installer.InstallView<StarChestInfoView>(ViewNames::StarChestInfo);
    installer.InstallView<LevelChestInfoView>(ViewNames::LevelChestInfo);
}

} // namespace Corvantis::Tessary
