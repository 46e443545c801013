// The leaderboards page of the main screen: a recycling list, over which the player's own row stays in sight.
#include "core/ui/styles/style_setter.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "kestrow/fitters/position_clamp.h"
#include "kestrow/lazy_scroller.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/leaderboards/leaderboards_view_model.h"

#include <map>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using namespace Shared::Kestrow;

// The scroller in the template is given the same spacing and top padding.
constexpr int ElementHeight = 180;
constexpr float ElementSpacing = 18;
constexpr float RowPitch = ElementHeight + ElementSpacing;
constexpr float TopPadding = 300;
constexpr float BottomPadding = 300;

// The scroller is given this fixed number of rows once, and `Fill` hides those that have no
// player.
constexpr int MaxRows = LeaderboardsScreenViewModel::TopPlacesCount + 1;
constexpr float DragThreshold = 200;
constexpr float BottomButtonPlayerLabelPadding = 20;
constexpr float JumpSeconds = 0.5f;
/// Of the normalised position: this near an end, the button that leads there is hidden.
constexpr float EndTolerance = 0.001f;

class PlayerLeaderboardLabel final : public Component {
public:
    void Show(const PlayerLeaderboardViewData& player) {
        _name->SetText(player.Name);
        _score->SetText(player.Score);
        _place->SetText(player.Place);
        _icon->SetSprite(player.Avatar);
        // The place is text, and the three medal styles are named by that same text; a place of
        // "10" gets `no_place`.
        const bool hasMedal = player.Place == "1" || player.Place == "2" || player.Place == "3";
        _placeStyle->SetStyle(hasMedal ? player.Place : "no_place");
    }

private:
    Ref<Label> _name{this, "nickname"};
    Ref<Label> _score{this, "score"};
    Ref<Label> _place{this, "place"};
    Ref<Image> _icon{this, "portrait"};
    Ref<StyleSetter> _placeStyle{this, "medal"};
};

// The player's own row is drawn apart from the list: the list leaves a gap at that index, and the
// pinned label fills it. Changes of the model arrive through the `Show` methods, which read the
// model's current state instead of taking differences, so repeating them does no harm.
class LeaderboardsScreenView final : public Plinthos::ViewBehaviour<LeaderboardsScreenViewModel> {
    void OnCreated() override {
        // In normalised positions 1 is the top and 0 the bottom.
        _topButton->Clicked.Add(this, [this] { JumpTo(1); });
        _bottomButton->Clicked.Add(this, [this] { JumpTo(0); });
        _scroll->Scrolled.Add(this, &LeaderboardsScreenView::OnScrolled);
        // A jump under way would go on setting the position against the finger.
        _scroll->DragBegan.Add(this, [this] { _jump.Kill(); });
        _pinnedClamp->IsClampingBottom().Bind(this, &LeaderboardsScreenView::PlaceBottomButton);
        _scroller->OnExtent = [](int) { return ElementHeight; };
        // Sets the buttons for a list at its top before anything has scrolled: the upper one
        // hidden, the lower one shown.
        OnScrolled(1);
    }

    void OnViewModelSet() override {
        SmartBind(_localButton->Clicked, &LeaderboardsScreenViewModel::ShowLocal);
        SmartBind(_globalButton->Clicked, &LeaderboardsScreenViewModel::ShowGlobal);
        SmartBind(_scroll->DragEnded, &LeaderboardsScreenView::OnDragEnded);
        SmartBind(_scroller->OnPull, [this](ScrollerDirection) { Model().UpdateLeaderboards(); });
        SmartBind(_scroller->OnFill, &LeaderboardsScreenView::Fill);

        SmartBind(Model().PlayersChanged, &LeaderboardsScreenView::ShowData);
        SmartBind(Model().Layout(), &LeaderboardsScreenView::ShowData);
        SmartBind(Model().CurrentPlayerIndex(), &LeaderboardsScreenView::ShowRows);
        SmartBind(Model().SelectedLeaderboard(), &LeaderboardsScreenView::ShowTab);
        SmartBind(Model().UpdatingLeaderboards(), &LeaderboardsScreenView::ShowLoading);
        SmartBind(Model().LocalButtonShown(), [this](bool isShown) { _localButton->SetActive(isShown); });
    }

    void OnEnabled() override {
        // Enabling may come before the view model is set, and then nothing is asked for.
        if (HasViewModel())
            Model().OnShowLeaderboards();
    }

    // The scroller takes whatever the content holds for its rows, so the rest moves in only after it has made them.
    void OnStart() override {
        if (!HasViewModel())
            return;
        _scroller->InitData(MaxRows);
        _podium->SetParent(_scroll->Content());
        _pinnedSlot->SetParent(_scroll->Content());
        // Drawn from here because the rows now exist and the podium and the pinned slot have their
        // final parent.
        ShowData();
    }

    void OnRectChanged() override {
        if (HasViewModel())
            FitContent();
    }

    void ShowData() {
        for (std::size_t index = 0; index < _layouts.size(); ++index)
            _layouts[index].SetActive(static_cast<LeaderboardLayout>(index) == Model().Layout().Value());
        ShowRows();
        // This ends in `FitContent`, so the content's height follows a changed number of players.
        ShowLoading();
    }

    void ShowRows() {
        const int index = Model().CurrentPlayerIndex().Value();
        // Null when the index lies outside the list, as -1 does; the slot is then hidden.
        const PlayerLeaderboardViewData* player = PlayerAt(index);
        _pinnedSlot->SetActive(player != nullptr);
        if (player) {
            // The centre of the row, measured down from the top of the content: index 2 gives 300
            // + 2 * 198 + 90, so y is -786.
            _pinnedSlot->SetAnchoredPosition(
                {0, -(TopPadding + static_cast<float>(index) * RowPitch + ElementHeight / 2.0f)});
            _pinnedLabel->Show(*player);
        }
        // Has to come after the slot is switched on or off, because it reads that state.
        PlaceBottomButton();
        // `Fill` writes to `_rows` during this loop, but just to a key that is already there, so
        // no entry is added and the iteration stays valid.
        for (const auto& [row, shownIndex] : _rows)
            Fill(shownIndex, *row);
    }

    void Fill(int index, Node& row) {
        // Noted even for a row that is then hidden, so that `ShowRows` can fill it when the data
        // changes.
        _rows[&row] = index;
        // The player's own index is treated as empty, which leaves the gap for the pinned label.
        // At index 4 the fifth row stays hidden even though the list has a player for it.
        const PlayerLeaderboardViewData* player =
            index == Model().CurrentPlayerIndex().Value() ? nullptr : PlayerAt(index);
        row.SetActive(player != nullptr);
        if (player)
            row.Get<PlayerLeaderboardLabel>()->Show(*player);
    }

    // The pointer leads into the model's own list, so use it at once and do not keep it past a
    // change of the players.
    const PlayerLeaderboardViewData* PlayerAt(int index) const {
        return index >= 0 && index < std::ssize(Model().Players()) ? &Model().Players()[index] : nullptr;
    }

    void ShowTab(LeaderboardType selected) {
        _localStyle->SetStyle(selected == LeaderboardType::Local ? "Active" : "Disabled");
        _globalStyle->SetStyle(selected == LeaderboardType::Global ? "Active" : "Disabled");
    }

    void ShowLoading() {
        // In the spinner's layout the bar stays hidden even while an update runs.
        const bool isShown =
            Model().UpdatingLeaderboards().Value() && Model().Layout().Value() != LeaderboardLayout::Spinner;
        _loadingBar->SetActive(isShown);
        // The list's top edge drops by the bar's height. That changes the viewport, which
        // `FitContent` measures, so the fitting has to come afterwards.
        _scroll->GetNode().SetOffsetMax({0, isShown ? -_loadingBar->Size().y : 0});
        FitContent();
    }

    void FitContent() {
        // The rows count as at least one viewport high, so with the paddings the content exceeds
        // the viewport by 600 or more and can be scrolled even when short. In a viewport of 1200,
        // three players (594) give 1800 and twenty (3960) give 4560.
        const float rowsHeight = static_cast<float>(Model().Players().size()) * RowPitch;
        _scroll->Content().SetSize(Axis::Vertical,
                                   std::max(rowsHeight, _scroll->Viewport().Size().y) + TopPadding + BottomPadding);
    }

    void PlaceBottomButton() {
        // The clamp's value counts only while the slot is shown. A label held at the bottom raises
        // the button by 180 + 20 = 200.
        const bool isRowInTheWay = _pinnedSlot->IsActiveSelf() && _pinnedClamp->IsClampingBottom().Value();
        Node& button = _bottomButton->GetNode();
        button.SetAnchoredPosition(
            {button.AnchoredPosition().x, isRowInTheWay ? ElementHeight + BottomButtonPlayerLabelPadding : 0});
    }

    void OnScrolled(float position) {
        _topButton->SetActive(position < 1 - EndTolerance);
        _bottomButton->SetActive(position > EndTolerance);
    }

    void OnDragEnded() {
        // Content pulled down past its top has a negative y: letting go at -250 asks for new data,
        // at -150 it does not.
        if (_scroll->Content().AnchoredPosition().y < -DragThreshold)
            Model().UpdateLeaderboards();
    }

    // The previous jump and any leftover glide are stopped first, or they would move the list
    // against the new jump. It starts from the present position and takes half a second whatever
    // the distance.
    void JumpTo(float end) {
        _jump.Kill();
        _scroll->StopMovement();
        _jump = TweenValue(*this, _scroll->NormalizedPosition(), end, JumpSeconds,
                           [this](float position) { _scroll->SetNormalizedPosition(position); });
    }

    Ref<Button> _localButton{this, "local"};
    Ref<StyleSetter> _localStyle{this, "local"};
    Ref<Button> _globalButton{this, "global"};
    Ref<StyleSetter> _globalStyle{this, "global"};
    Ref<Button> _topButton{this, "toTop"};
    Ref<Button> _bottomButton{this, "toBottom"};
    Ref<ScrollView> _scroll{this, "scroll"};
    // Found under the same template name as `_scroll`, just as each button shares its name with a
    // style and the pinned label with its clamp.
    Ref<LazyScroller> _scroller{this, "scroll"};
    Ref<Node> _loadingBar{this, "loadingBar"};
    Refs<Node> _layouts{this, "layouts"}; // in the order of `LeaderboardLayout`
    Ref<Node> _podium{this, "podium"};
    /// Lies where the player's row belongs. The label in it leaves that place only to stay in sight.
    Ref<Node> _pinnedSlot{this, "pinnedSlot"};
    Ref<PlayerLeaderboardLabel> _pinnedLabel{this, "pinned"};
    Ref<PositionClampComponent> _pinnedClamp{this, "pinned"};

    /// The index that each of the scroller's rows was last given.
    std::map<Node*, int> _rows;
    // Kept so that a drag or the next jump can end it.
    Tween _jump;
};

} // namespace

// The label is registered as a component of its own because the view asks for it by type, in the
// list's rows and in the pinned slot.
void InstallLeaderboardsScreen(Plinthos::Installer& installer) {
    installer.InstallComponent<PlayerLeaderboardLabel>();
    installer.InstallView<LeaderboardsScreenView>();
}

} // namespace Corvantis::Tessary
