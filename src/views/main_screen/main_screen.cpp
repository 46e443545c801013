// The hub between levels: a bar of tabs, a page for each, and a blocker that stays up until the lobby has had its say.
#include "core/assets/assets_release_scheduler.h"
#include "core/ui/paging/navigation_tab_animation.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "helmsa/mutable.h"
#include "models/leaderboards/leaderboards.h"
#include "models/lobby/lobby_queue.h"
#include "models/purchase/purchase.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/main_screen/main_screen_pages.h"

namespace Corvantis::Tessary {
namespace {

// Slides between pages when a tab is tapped or a page asks through IMainScreenPages, and keeps
// input blocked until the lobby queue has run. Both ways in meet in SelectTab, which moves the
// selection and hands the two pages to SwitchPages. The view model holds the queue while it is set
// up, runs it once the screen has opened and holds it again at the end. Tabs, pages and their
// order among their siblings must agree, since one index serves for them all.
constexpr float PageSwitchTime = 0.25f;

class MainScreenViewModel final : public Plinthos::ViewModel {
public:
    MainScreenViewModel(ILobbyQueue& queue, ILeaderboardsModel& leaderboards, IPurchaseModel& purchases,
                        IAssetsReleaseScheduler& releaseScheduler)
        : _queue(queue), _leaderboards(leaderboards), _purchases(purchases), _releaseScheduler(releaseScheduler) {}

    Helmsa::IBindable<bool> StoreAvailable() const { return _purchases.Enabled(); }
    Helmsa::IBindable<bool> LeaderboardsAvailable() const { return _leaderboards.LeaderboardsAvailable(); }
    Helmsa::IBindable<bool> InputBlocked() const { return _inputBlocked; }

private:
    void Initialize() override {
        _queue.Hold();
        _releaseScheduler.ReleaseMarkedAssets();
    }

    // Also when the queue is emptied under a screen that stays, which must not leave it locked.
    void OnOpenedInternal() override {
        // Finally answers a failed run as well as a finished one, so an error in the queue does
        // not keep the blocker up. Nothing sets the flag back to true.
        _queue.Run(this).Finally(this, [this] { _inputBlocked.SetValue(false); });
    }

    void OnDestroyInternal() override { _queue.Hold(); }

    ILobbyQueue& _queue;
    ILeaderboardsModel& _leaderboards;
    IPurchaseModel& _purchases;
    IAssetsReleaseScheduler& _releaseScheduler;
    Helmsa::Mutable<bool> _inputBlocked{true};
};

class MainScreenView final : public Plinthos::ViewBehaviour<MainScreenViewModel>, public IMainScreenPages {
public:
    Helmsa::Promise<> ShowPage(const Engine::Node& page) override {
        // The page's place among its siblings is taken as its tab's index, so a stray node ahead
        // of the pages would select the wrong tab.
        SelectTab(static_cast<std::size_t>(page.SiblingIndex()));
        co_await _switch;
    }

    Helmsa::Promise<> YieldToLobby() override {
        // Once the block is lifted this returns at once and leaves the player on the page they
        // chose.
        if (Model().InputBlocked().Value())
            co_await ShowPage(_pages[static_cast<std::size_t>(_initialTab->GetNode().SiblingIndex())]);
    }

    Engine::Node& TabBar() const override { return *_tabBar; }

private:
    void OnViewModelSet() override {
        for (std::size_t index = 0; index < _tabs.size(); ++index) {
            const bool isSelected = &_tabs[index] == _initialTab.Get();
            if (isSelected)
                _selectedTabIndex = index;
            _tabs[index].SetSelectedInstantly(isSelected);
            _pages[index].SetActive(isSelected);
            SmartBind(_tabs[index].OnClick(), [this, index] { SelectTab(index); });
        }
        SmartBind(Model().StoreAvailable(), [this](bool isOn) { _storeTab->SetInteractable(isOn); });
        SmartBind(Model().LeaderboardsAvailable(), [this](bool isOn) { _leaderboardsTab->SetInteractable(isOn); });
        SmartBind(Model().InputBlocked(), [this](bool isBlocked) { _inputBlocker->SetActive(isBlocked); });
    }

    void SelectTab(std::size_t index) {
        // The new index is stored before the slide begins, so a second tap on the same tab during
        // the slide stops at the check below.
        const std::size_t previous = std::exchange(_selectedTabIndex, index);
        if (index == previous)
            return;
        _tabs[previous].PlayDeselectAnimation();
        _tabs[index].PlaySelectAnimation();
        SwitchPages(_pages[previous], _pages[index], index < previous ? -1 : 1);
    }

    void SwitchPages(Engine::Node& from, Engine::Node& to, float side) {
        // Has to come before the new page is activated. On a quick move from page 0 to 1 and back,
        // the first switch still has to hide page 0 when it completes; done later, that would hide
        // the page now coming in.
        _switch.Complete();
        // With a width of 1080, going from tab 0 to tab 2 gives an offset of 1080: the old page
        // moves to -1080 while the new one comes from 1080 to 0. Going back swaps the signs.
        const float offset = side * GetNode().Size().x;
        to.SetActive(true);
        _switch = Sequence(*this)
                      .Append(AnchorXTo(from, -offset, PageSwitchTime))
                      .Join(AnchorXTo(to, 0, PageSwitchTime).From(offset))
                      .OnComplete([&from] { from.SetActive(false); });
    }

    Engine::Refs<NavigationTabAnimation> _tabs{this, "tabs"};
    Engine::Refs<Engine::Node> _pages{this, "pages"}; // one for each tab, in their order
    Engine::Ref<NavigationTabAnimation> _initialTab{this, "lobbyTab"};
    Engine::Ref<NavigationTabAnimation> _storeTab{this, "storeTab"};
    Engine::Ref<NavigationTabAnimation> _leaderboardsTab{this, "leaderboardsTab"};
    Engine::Ref<Engine::Node> _inputBlocker{this, "inputBlocker"};
    Engine::Ref<Engine::Node> _tabBar{this, "tabBar"};
    Engine::Tween _switch;
    std::size_t _selectedTabIndex = 0;
};

} // namespace

void InstallMainScreen(Plinthos::Installer& installer) {
    installer.InstallView<MainScreenView>(ViewNames::MainScreen);
}

} // namespace Corvantis::Tessary
