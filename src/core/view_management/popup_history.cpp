/*
 * Records the chain of popups that led to the one now showing, so that the player can be taken
 * back one step. The record is fed by the view manager's ViewOpened event, and OpenPrevious
 * reopens through the same manager, so its own openings come back through OnViewOpened too.
 * PipelineMap decides which openings extend a chain, and others break it.
 */
#include "core/view_management/popup_history.h"

#include "core/view_management/view_names.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

struct Link {
    std::string_view From;
    std::string_view To;
};

/// It has no loops, which is what keeps the history short.
constexpr Link PipelineMap[] = {
    {ViewNames::PlayStartPopup, ViewNames::BuyResources},
    {ViewNames::TryAgainPopup, ViewNames::BuyResources},
    {ViewNames::LoseOffer, ViewNames::Store},
    {ViewNames::BuyResources, ViewNames::Store},
};

bool LeadsTo(std::string_view from, std::string_view to) {
    return std::ranges::any_of(PipelineMap, [&](const Link& link) { return link.From == from && link.To == to; });
}

bool StartsChain(std::string_view viewName) {
    return std::ranges::count(PipelineMap, viewName, &Link::From) > 0;
}

class PopupHistory final : public IPopupHistory, public Plinthos::IInitializable, public Helmsa::Owner {
public:
    explicit PopupHistory(Plinthos::IViewManager& viewManager) : _viewManager(viewManager) {}

    void Initialize() override { _viewManager.ViewOpened.Add(this, &PopupHistory::OnViewOpened); }

    Helmsa::Promise<> OpenPrevious() override {
        if (_history.size() < 2)
            co_return;
        _history.pop_back();
        // A copy, because the history may be cleared on the next line and can change again during
        // the opening.
        const Entry previous = _history.back();
        // The first popup of a chain is recorded afresh when it opens. From LoseOffer and Store,
        // Store is popped, the list is emptied, and opening LoseOffer puts it back as the sole
        // entry.
        if (_history.size() == 1)
            _history.clear();
        if (_viewManager.GetViewName(LayerNames::PopupLayer) != previous.ViewName)
            co_await _viewManager.Open(LayerNames::PopupLayer, previous.ViewName, previous.Payload);
    }

private:
    struct Entry {
        std::string ViewName;
        Plinthos::Payload Payload;
    };

    void OnViewOpened(const std::string& layerId, const std::string& viewName, const Plinthos::Payload& payload) {
        if (layerId == LayerNames::ScreenLayer || layerId == LayerNames::GameLayer)
            _history.clear();
        if (layerId != LayerNames::PopupLayer)
            return;

        const std::string newest = _history.empty() ? "" : _history.back().ViewName;
        // Reopening the newest entry, as OpenPrevious does in a longer chain, must not add it
        // twice; just the payload is renewed.
        if (viewName == newest) {
            _history.back().Payload = payload;
            return;
        }
        // An empty name matches no link, so a first popup passes through here too and is kept only
        // if it can start a chain.
        if (!LeadsTo(newest, viewName))
            _history.clear();
        if (!_history.empty() || StartsChain(viewName))
            _history.push_back({viewName, payload});
    }

    Plinthos::IViewManager& _viewManager;
    std::vector<Entry> _history; // oldest first
};

} // namespace

void InstallPopupHistory(Plinthos::Installer& installer) {
    installer.FastBind<PopupHistory, IPopupHistory>();
}

} // namespace Corvantis::Tessary
