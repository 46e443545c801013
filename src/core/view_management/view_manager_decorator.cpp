// What the game adds to the plain view manager: it reports openings, and loads a view's hub behind the curtain.
#include "core/analytics/analytics_service.h"
#include "core/analytics/events/system_events.h"
#include "core/assets/asset_hubs_manager.h"
#include "core/assets/assets_model.h"
#include "core/ui/transition_loading.h"
#include "engine/scene/templates.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"
#include "plinthos/views_prefabs_provider.h"

#include <set>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;
using Plinthos::Payload;
using ViewModelPtr = std::shared_ptr<Plinthos::ViewModel>;

// Stands in front of the inner view manager. Open and OpenExact first see that the view's hub is
// loaded, and the other calls go straight through.
class ViewManagerLoadAssetDecorator final : public Plinthos::IViewManager, public Helmsa::Owner {
public:
    ViewManagerLoadAssetDecorator(IViewManager& inner, ITransitionLoadingService& transition, IAssetHubsManager& hubs,
                                  IAnalyticsService& analytics)
        : _inner(inner), _transition(transition), _hubs(hubs), _analytics(analytics) {
        // Listeners subscribe to the decorator's own events, so the inner manager's must be raised
        // again here or they would hear nothing.
        inner.ViewOpened.Add(this, [this](const auto&... opened) { ViewOpened(opened...); });
        inner.ViewClosedImplicitly.Add(this, [this](const auto&... closed) { ViewClosedImplicitly(closed...); });
        inner.SubviewBuilt.Add(this, [this](const auto&... built) { SubviewBuilt(built...); });
    }

    Promise<ViewModelPtr> Open(std::string layerId, std::string viewName, Payload payload) override {
        // Reported before any loading, so an opening that fails later is counted as well.
        // OpenExact sends no such event.
        _analytics.FireEvent(Events::ViewModelOpen(layerId, viewName));
        // The lambda copies the arguments because it may run after the hub has loaded, when this
        // call has long returned.
        return WithHubLoaded<ViewModelPtr>(viewName, [=, this] { return _inner.Open(layerId, viewName, payload); });
    }

    Promise<> OpenExact(std::string layerId, std::string viewName, Payload payload) override {
        return WithHubLoaded<void>(viewName, [=, this] { return _inner.OpenExact(layerId, viewName, payload); });
    }

    // These answers are the inner manager's, and it hears of an opening only once the hub is
    // loaded. While the curtain comes down and the hub loads, they do not show the new view yet.
    Helmsa::IBindable<std::optional<std::string>> HighestBusyLayer() const override {
        return _inner.HighestBusyLayer();
    }
    Helmsa::IBindable<std::optional<std::string>> OpeningLayer() const override { return _inner.OpeningLayer(); }
    bool IsLayerBusy(std::string_view layerId) const override { return _inner.IsLayerBusy(layerId); }
    std::vector<std::string> GetLayerIds() const override { return _inner.GetLayerIds(); }
    Plinthos::ViewLayer& GetLayer(std::string_view layerId) const override { return _inner.GetLayer(layerId); }
    Promise<> Close(std::string layerId) override { return _inner.Close(std::move(layerId)); }
    Promise<> CloseExact(std::string layerId) override { return _inner.CloseExact(std::move(layerId)); }

    // Returns the view model at once rather than a promise, so there is no point at which it could
    // wait for a hub, and none is loaded here.
    ViewModelPtr Create(Plinthos::ViewModel& parent, std::string_view viewName, Engine::Node& container,
                        const Payload& payload) override {
        return _inner.Create(parent, viewName, container, payload);
    }

private:
    // The curtain lifts whether or not the opening succeeds; a failure is passed on after that.
    template <class Result>
    Promise<Result> WithHubLoaded(std::string viewName, std::function<Promise<Result>()> open) {
        // The work runs under a promise of its own, so that its end can be awaited first, whatever
        // the outcome. Awaiting it again on the last line hands over the result or throws the
        // failure.
        const Promise<Result> opening = LoadAndOpen(viewName, std::move(open));
        co_await Helmsa::Ended(opening);
        // The name is in the set only if LoadAndOpen found the hub not loaded. For a view whose
        // hub was ready, erase returns 0 and the curtain is not touched.
        if (_managedOpenings.erase(viewName) > 0)
            co_await _transition.CompleteLoading();
        co_return co_await opening;
    }

    template <class Result>
    Promise<Result> LoadAndOpen(std::string viewName, std::function<Promise<Result>()> open) {
        // A loaded hub skips the curtain altogether and goes straight to the opening.
        if (!_hubs.IsAssetLoaded(viewName)) {
            // The name goes in before the first wait, so a failure of the curtain or of the hub
            // still finds it there and WithHubLoaded calls CompleteLoading.
            if (!_managedOpenings.insert(viewName).second)
                Helmsa::Logger::LogError(
                    "Corvantis.Tessary.Core.ViewManager.ViewManagerLoadAssetDecorator does not support several "
                    "continuous openings of the same view. It could lead to frozen loading. ViewName = " +
                    viewName);
            // The screen is covered before the hub starts to load, and it stays covered until the
            // view has opened, because open() is awaited inside this same promise.
            co_await _transition.StartLoading();
            co_await _hubs.LoadByContainingAsset(viewName);
        }
        co_return co_await open();
    }

    IViewManager& _inner;
    ITransitionLoadingService& _transition;
    IAssetHubsManager& _hubs;
    IAnalyticsService& _analytics;
    std::set<std::string> _managedOpenings; // the views for which the curtain is down
};

/// A view's template is the cached asset of its name: the decorator has loaded the hub that holds it.
class TessaryViewPrefabsProvider final : public Plinthos::IViewsPrefabsProvider {
public:
    TessaryViewPrefabsProvider(IAssetsModel& assets, Engine::Templates& templates)
        : _assets(assets), _templates(templates) {}

    // Goes from the view's name to its cached asset, and from that asset's Key to the blueprint.
    // It waits for nothing, so the asset has to be in the cache by the time of the call.
    const Engine::Blueprint& GetViewPrefab(std::string_view viewName) override {
        return _templates.Get(_assets.GetCachedAsset<TemplateAsset>(viewName)->Key);
    }

private:
    IAssetsModel& _assets;
    Engine::Templates& _templates;
};

} // namespace

// The two belong together: the provider reads from the cache that the decorator's hub loading
// fills.
void InstallViewManagerDecorator(Plinthos::Installer& installer) {
    installer.FastBind<TessaryViewPrefabsProvider, Plinthos::IViewsPrefabsProvider>();
    installer.Decorate<ViewManagerLoadAssetDecorator, Plinthos::IViewManager>();
}

} // namespace Corvantis::Tessary
