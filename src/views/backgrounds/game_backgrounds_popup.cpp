// Browses the level backgrounds by tapping or swiping, and saves the player's choice.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/settings_events.h"
#include "core/ui/paging/swipe_detection.h"
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/scroll_view.h"
#include "helmsa/logger.h"
#include "models/ads/ads.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/backgrounds/game_backgrounds_icon_item.h"
#include "views/backgrounds/game_backgrounds_payload.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;
using Helmsa::Promise;

// Holds what the popup reports and saves: the background it opens on, the one in use before, and
// whether a save was tried. The banner is hidden from `Initialize` until `OnClose`, so every way
// out that should bring it back has to go through `OnClose`.
class GameBackgroundsViewModel final : public Plinthos::ViewModel {
public:
    GameBackgroundsViewModel(IGameBackgroundService& backgrounds,
                             Plinthos::OptionalPayload<GameBackgroundsPayload> payload, IAdService& ads,
                             IAnalyticsService& analytics)
        : _backgrounds(backgrounds), _payload(std::move(payload)), _ads(ads), _analytics(analytics),
          _items(backgrounds.GameBackgroundItems()) {}

    const IGameBackgroundService::Items& Items() const { return _items; }
    const GameBackgroundItem* SelectedItem() const { return _backgrounds.SelectedBackgroundItem().Value(); }
    /// Null when the payload names a background that is not there.
    const GameBackgroundItem* OpenWithItem() const { return _openWith; }

    Promise<> LoadIconAndPreviewForAll() { return _backgrounds.LoadIconAndPreviewForAll(); }

    Promise<> SaveBackground(const GameBackgroundItem& item) {
        // Set before the outcome is known, so the closing event counts a failed attempt as a
        // choice too.
        _wasChooseNewBackground = true;
        const std::string& after = item.FieldBackgroundId;
        _analytics.FireEvent(Events::GameBackgroundChoseFromSettings(Placement(), _clickedId, _idBefore, after));
        if (!co_await _backgrounds.TrySelectBackground(item.Id))
            _analytics.FireEvent(Events::GameBackgroundSelectError(Placement(), _clickedId, _idBefore, after,
                                                                   "Couldn't find background with id " + item.Id));
    }

    // Reached from the close button, after a save and after failed loading. The content is
    // released down to the icons near the selection, so a save must have finished before this
    // runs.
    void OnClose() {
        _analytics.FireEvent(Events::GameBackgroundCloseFromSettings(Placement(), _clickedId, _wasChooseNewBackground));
        _backgrounds.ReleaseAllContentExceptNeighboursIcon(NeighboursToKeep);
        _ads.ShowBanner();
        Close();
    }

private:
    static constexpr int NeighboursToKeep = 3;

    // Settles the starting background in three ways. No payload or an empty id gives the first
    // background, if there is one, and the click id "more"; a known id gives that background and
    // its field id; an unknown id leaves the pointer null and the click id empty.
    void Initialize() override {
        _ads.HideBanner();
        if (!_payload || _payload->ItemId.empty()) {
            _openWith = _items.empty() ? nullptr : _items.front();
            _clickedId = "more";
        } else if (const auto item = std::ranges::find(_items, _payload->ItemId, &GameBackgroundItem::Id);
                   item != _items.end()) {
            _openWith = *item;
            _clickedId = _openWith->FieldBackgroundId;
        }
        // Remembered now because a save changes the selection, while the events still need the
        // former id.
        if (SelectedItem())
            _idBefore = SelectedItem()->FieldBackgroundId;
        _analytics.FireEvent(Events::GameBackgroundOpenFromSettings(Placement(), _clickedId));
    }

    AnalyticsText Placement() const { return _payload ? AnalyticsText(_payload->Placement) : std::nullopt; }

    IGameBackgroundService& _backgrounds;
    std::shared_ptr<GameBackgroundsPayload> _payload;
    IAdService& _ads;
    IAnalyticsService& _analytics;
    IGameBackgroundService::Items _items;
    const GameBackgroundItem* _openWith = nullptr;
    std::string _clickedId;
    std::string _idBefore;
    bool _wasChooseNewBackground = false;
};

// Shows a spinner until all sprites are loaded, then builds one icon for each background. Taps go
// to `Choose` directly and swipes through `ScrollTo`, which also moves the strip; both only change
// the preview, and `Save` is what makes the choice last.
class GameBackgroundsPopupView final : public Plinthos::ViewBehaviour<GameBackgroundsViewModel> {
    void OnViewModelSet() override {
        SmartBind(_close->Clicked, &GameBackgroundsViewModel::OnClose);
        SmartBind(_save->Clicked, &GameBackgroundsPopupView::Save);
        SmartBind(_swipes->SwipeDetected, &GameBackgroundsPopupView::OnSwipe);
        Open();
    }

    Promise<> Open() {
        ShowSpinner(true);
        if (!co_await Succeeds(Model().LoadIconAndPreviewForAll())) {
            // The opener has yet to receive this view.
            co_await NextFrame();
            co_return Model().OnClose();
        }

        CreateIcons();
        // The background in use comes first, as a fallback: the scroll below replaces it when
        // there is an item to open with.
        Choose(Model().SelectedItem());
        ShowSpinner(false);
        for (Button* button : {_close.Get(), _save.Get()})
            ScaleTo(button->GetNode(), 1, _bounceDuration).From(0).SetEase(_bounceCurve);
        // `ScrollTo` reads sizes and positions, which must already take in the new icons and the
        // content that was just switched on.
        RebuildLayout(GetNode());
        if (Model().OpenWithItem())
            ScrollTo(IndexOf(Model().OpenWithItem()));
    }

    Promise<> Save() {
        _saveContent->SetActive(false);
        _saveSpinner->SetActive(true);
        // Both buttons are off during the wait, so a second tap can neither save again nor close
        // the popup midway.
        _save->SetInteractable(false);
        _close->SetInteractable(false);
        // The result is ignored on purpose: a failure has been logged, and the popup closes either
        // way.
        if (_current)
            co_await Succeeds(Model().SaveBackground(*_current));
        Model().OnClose();
    }

    /// A sprite that cannot be loaded must not leave the player behind a spinner.
    static Promise<bool> Succeeds(Promise<> loading) {
        try {
            co_await loading;
            co_return true;
        } catch (const std::exception& error) {
            Helmsa::Logger::LogException(error);
            co_return false;
        }
    }

    void ShowSpinner(bool isShown) {
        _spinner->SetActive(isShown);
        _content->SetActive(!isShown);
    }

    void CreateIcons() {
        for (const GameBackgroundItem* item : Model().Items()) {
            auto& icon = _iconPrefab.Instantiate<GameBackgroundsIconItem>(_strip->Content());
            icon.Init(*item);
            SmartBind(icon.OnClick, &GameBackgroundsPopupView::Choose);
            _icons.push_back(&icon);
        }
    }

    // Null is ignored, so the preview and `_current` stay as they were when no background is
    // selected yet.
    void Choose(const GameBackgroundItem* item) {
        if (!item)
            return;

        _current = item;
        _preview->SetSprite(item->Preview.Value());
        _previewTime->SetStyle(item->Id);
        // Goes through every icon, which also clears the former check mark.
        for (GameBackgroundsIconItem* icon : _icons)
            icon->SetSelected(icon->BackgroundItemId() == item->Id);
    }

    void OnSwipe(SwipeType swipe) {
        // Left goes forward and any other swipe back, wrapping at the ends. With five icons, left
        // from 4 gives 5 % 5 = 0, and back from 0 gives (0 + 4) % 5 = 4. Adding the size less one
        // keeps the unsigned index from going below zero.
        if (_current)
            ScrollTo((IndexOf(_current) + (swipe == SwipeType::Left ? 1 : _icons.size() - 1)) % _icons.size());
    }

    void ScrollTo(size_t index) {
        const Node& strip = _strip->Content();
        const float viewportWidth = _strip->Viewport().Size().x;
        const float travel = strip.Size().x - viewportWidth;
        const Node& icon = _icons[index]->GetNode();
        // The icon's middle, measured from the strip's left edge: at position -380 with a centred
        // rect, in a strip whose rect starts at -500, it is 120.
        const float center = icon.LocalPosition().x + icon.LocalRect().Center().x - strip.LocalRect().Min.x;
        // Puts the icon in the middle of the viewport as far as the ends allow. With a strip of
        // 1000 and a viewport of 400, travel is 600: a centre of 500 gives 0.5, and one of 100
        // gives a negative value that is clamped to 0. A strip that fits needs no scrolling, and
        // the check also avoids dividing by zero.
        _strip->SetNormalizedPosition(travel > 0 ? std::clamp((center - viewportWidth / 2) / travel, 0.f, 1.f) : 0);
        Choose(Model().Items()[index]);
    }

    // Compares pointers, not ids. An item that is not in the list gives the list's size, which is
    // no valid index.
    size_t IndexOf(const GameBackgroundItem* item) const {
        return std::ranges::find(Model().Items(), item) - Model().Items().begin();
    }

    Ref<Node> _content{this, "window"};
    Ref<Node> _spinner{this, "spinner"};
    Ref<Image> _preview{this, "preview"};
    Ref<BaseStyle> _previewTime{this, "previewTime"};
    Ref<SwipeDetection> _swipes{this, "preview"};
    Ref<ScrollView> _strip{this, "strip"};
    Prefab _iconPrefab{this, "choice"};
    Ref<Button> _close{this, "close"};
    Ref<Button> _save{this, "save"};
    Ref<Node> _saveContent{this, "saveContent"};
    Ref<Node> _saveSpinner{this, "saveSpinner"};
    Param<float> _bounceDuration{this, "bounceDuration"};
    Param<Ease> _bounceCurve{this, "bounceCurve"};

    // In the order of `Items()`, so one index serves both lists.
    std::vector<GameBackgroundsIconItem*> _icons;
    // The background in the preview; null until `Choose` gets one, and then `Save` only closes the
    // popup.
    const GameBackgroundItem* _current = nullptr;
};

} // namespace

void InstallGameBackgroundsPopup(Plinthos::Installer& installer) {
    installer.InstallView<GameBackgroundsPopupView>(ViewNames::GameBackgroundsPopup);
}

} // namespace Corvantis::Tessary
