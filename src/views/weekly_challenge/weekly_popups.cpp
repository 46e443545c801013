// The week's ladder of rewards, and the rules of the challenge.
#include "core/ui/paging/scroll_focus.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "plinthos/installer.h"
#include "views/reward/reward_view.h"
#include "views/weekly_challenge/weekly_view_model.h"

namespace Corvantis::Tessary {
namespace {

// Serves both popups: the ladder uses all of it, the rules only what it inherits.
class WeeklyPopupViewModel final : public WeeklyViewModel {
public:
    WeeklyPopupViewModel(IWeeklyChallengeModel& challenge, IAssetsModel& assets) : WeeklyViewModel(challenge, assets) {}

    void OnInfoClick() { CreateSubView(ViewNames::WeeklyInfo); }

    void CreateRewardView(const Reward& reward, Engine::Node& container) {
        // The sub-view is created inside the container first, and its view model is then given the
        // reward to show.
        CreateSubView<RewardViewModel>(ViewNames::RewardLayoutView, container)->SetReward(reward);
    }
};

// Common to the rules and the ladder: the close button, and the week's item in however many images
// the layout has.
class WeeklyPopupView : public Plinthos::ViewBehaviour<WeeklyPopupViewModel> {
protected:
    void OnViewModelSet() override {
        SmartBind(_close->Clicked, &Plinthos::ViewModel::Close);
        SmartBind(Model().RequiredItemSprite(), [this](const Engine::SpritePtr& sprite) {
            for (Engine::Image* image : _itemImages)
                image->SetSprite(sprite);
        });
    }

private:
    Engine::Ref<Engine::Button> _close{this, "close"};
    Engine::Refs<Engine::Image> _itemImages{this, "weekItem"};
};

class WeeklyChallengeInfoView final : public WeeklyPopupView {
    void OnViewModelSet() override {
        WeeklyPopupView::OnViewModelSet();
        // Does the same as the close button that the base has bound.
        SmartBind(_continue->Clicked, &Plinthos::ViewModel::Close);
    }

    Engine::Ref<Engine::Button> _continue{this, "continue"};
};

/// One rung of the ladder.
class WeeklyRewardLayout final : public Engine::Component {
public:
    // Has to come before ShowState is bound, which compares the level stored here. Levels count
    // from zero but are shown from one, so level 0 reads "1".
    void Fill(int level, const RewardLevelData& rung, WeeklyPopupViewModel& popup) {
        _level = level;
        _number->SetText(std::to_string(level + 1));
        _required->SetText(std::to_string(rung.RequiredItems));
        popup.CreateRewardView(rung.Reward, _reward);
    }

    void SetItem(const Engine::SpritePtr& sprite) { _item->SetSprite(sprite); }

    void ShowState(int currentLevel) {
        // With a current level of 2, rungs 0 and 1 are passed, 2 is active and 3 onwards are
        // locked.
        _style->SetStyle(_level < currentLevel ? "Passed" : _level > currentLevel ? "Locked" : "Active");
    }

private:
    Engine::Ref<Engine::Label> _number{this, "number"};
    Engine::Ref<Engine::Image> _item{this, "item"};
    Engine::Ref<Engine::Label> _required{this, "required"};
    Engine::Ref<Engine::Node> _reward{this, "reward"};
    Engine::Ref<StyleSetter> _style{this, "style"};
    int _level = 0;
};

class WeeklyChallengeProgressView final : public WeeklyPopupView {
    void OnViewModelSet() override {
        WeeklyPopupView::OnViewModelSet();
        SmartBind(_info->Clicked, &WeeklyPopupViewModel::OnInfoClick);
        // Exactly one of the two is on: the bar while a reward is still to come, the completed
        // notice once none is left.
        SmartBind(Model().Challenge().NextReward(), [this](const std::optional<Reward>& reward) {
            _bar->SetActive(reward.has_value());
            _completed->SetActive(!reward);
        });
        BuildLadder();
    }

    // Creates the rows once, as the view model is set. Afterwards only the item's picture and the
    // current level reach them, through their bindings.
    void BuildLadder() {
        const IWeeklyChallengeModel& challenge = Model().Challenge();
        const Engine::Node* focus = nullptr;
        for (int level = 0; level < std::ssize(challenge.RewardLevels()); ++level) {
            auto& row = _row.Instantiate<WeeklyRewardLayout>(_ladder->Content());
            row.Fill(level, challenge.RewardLevels()[level], Model());
            Model().RequiredItemSprite().Bind(&row, &WeeklyRewardLayout::SetItem);
            challenge.CurrentRewardLevel().Bind(&row, &WeeklyRewardLayout::ShowState);
            // The first rung is the fallback and the current one replaces it. With five rungs and
            // a current level of 5 none matches, so the ladder opens at the first.
            if (level == 0 || level == challenge.CurrentRewardLevel().Value())
                focus = &row.GetNode();
        }
        // Null only if the ladder has no rungs, since level 0 always sets it.
        if (!focus)
            return;
        // The new rows have no final positions until the layout is rebuilt, and scrolling to one
        // depends on them.
        Engine::RebuildLayout(GetNode());
        FocusOnItem(_ladder, *focus);
    }

    Engine::Ref<Engine::Button> _info{this, "info"};
    Engine::Ref<Engine::Node> _bar{this, "running"};
    Engine::Ref<Engine::Node> _completed{this, "completed"};
    Engine::Ref<Engine::ScrollView> _ladder{this, "ladder"};
    Engine::Prefab _row{this, "row"};
};

} // namespace

// The rung is installed as a component because the ladder instantiates it from a prefab; the views
// are installed under the names by which they are opened.
void InstallWeeklyPopups(Plinthos::Installer& installer) {
    installer.InstallComponent<WeeklyRewardLayout>();
    installer.InstallView<WeeklyChallengeProgressView>(ViewNames::WeeklyProgress);
    installer.InstallView<WeeklyChallengeInfoView>(ViewNames::WeeklyInfo);
}

} // namespace Corvantis::Tessary
