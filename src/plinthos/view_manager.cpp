/*
 * Opens, closes and creates views on an ordered stack of layers. Open and Close clear layers one
 * by one from the top down to the named one, waiting for each closing to finish, while the Exact
 * variants touch only that layer. Both ways of opening end in CreateViewOnLayer, which has the
 * factory build the view, puts it into the layer's slot and announces it. The current views of the
 * layers in turn drive the published highest busy layer.
 */
#include "plinthos/view_manager.h"

#include "helmsa/logger.h"
#include "plinthos/detail/view_factory.h"
#include "plinthos/installer.h"

#include <ranges>

namespace Plinthos {

using Helmsa::Promise;

Promise<> IViewManager::OpenAndWait(std::string layerId, std::string viewName, Payload payload) {
    // Open answers null when it refuses the request, and then there is nothing to wait for.
    if (const auto view = co_await Open(std::move(layerId), std::move(viewName), std::move(payload)))
        co_await view->AwaitDestruction();
}

Promise<> IViewManager::OpenAndWaitOrLog(std::string layerId, std::string viewName, std::string absent,
                                         Payload payload) {
    // The id is copied and not moved, as it is needed again for the lookup after the wait.
    co_await Open(layerId, std::move(viewName), std::move(payload));
    if (const auto view = GetView(layerId))
        co_await view->AwaitDestruction();
    else
        Helmsa::Logger::LogError(absent);
}

class ViewManagerImpl final : public IViewManager, public Helmsa::Owner {
public:
    ViewManagerImpl(All<ViewLayer> layers, ViewFactory& factory) : _layers(std::move(layers)), _factory(factory) {
        for (const ViewLayer* layer : _layers)
            layer->CurrentView().Bind(this, &ViewManagerImpl::UpdateHighestViewLayer);
    }

    Helmsa::IBindable<std::optional<std::string>> HighestBusyLayer() const override { return _highestBusyLayer; }
    Helmsa::IBindable<std::optional<std::string>> OpeningLayer() const override { return _openingLayer; }

    bool IsLayerBusy(std::string_view layerId) const override {
        // A layer counts as busy from the start of Open, even if it is still empty while the
        // layers above it are closing.
        return _openingLayer.Value() == layerId || GetLayer(layerId).CurrentView().Value();
    }

    std::vector<std::string> GetLayerIds() const override {
        std::vector<std::string> ids;
        for (const ViewLayer* layer : _layers)
            ids.push_back(layer->Id());
        return ids;
    }

    ViewLayer& GetLayer(std::string_view layerId) const override {
        const auto found = std::ranges::find(_layers, layerId, &ViewLayer::Id);
        if (found == _layers.end())
            throw std::logic_error("Layer with id=" + std::string(layerId) + " is not found.");
        return **found;
    }

    // The arguments are taken by value so that they live in the coroutine across its waits, after
    // the caller's own strings may be gone.
    Promise<std::shared_ptr<ViewModel>> Open(std::string layerId, std::string viewName, Payload payload) override {
        if (_openingLayer.Value() == layerId) {
            Helmsa::Logger::LogError("Attempt to open view while other one is being opened.");
            co_return nullptr;
        }
        _openingLayer.SetValue(layerId);
        // Resets the opening layer on every way out, including a closing that fails or an unknown
        // id.
        const Helmsa::ScopeExit opened([this] { _openingLayer.SetValue(std::nullopt); });

        // With layers hud, window and popup, opening on window clears popup, then window, and
        // builds there; hud is not touched.
        for (ViewLayer* layer : _layers | std::views::reverse) {
            // Copied before the clearing, because the layer forgets the name as soon as its view
            // model is destroyed.
            const auto closedName = layer->ViewName();
            co_await layer->Clear();
            if (closedName)
                ViewClosedImplicitly(layer->Id(), *closedName);
            if (layer->Id() == layerId)
                co_return CreateViewOnLayer(viewName, *layer, payload);
        }
        throw UnknownLayer(layerId);
    }

    Promise<> OpenExact(std::string layerId, std::string viewName, Payload payload) override {
        // An unknown id throws here, before anything is closed. Unlike Open, this neither
        // publishes an opening layer nor reports the replaced view as implicitly closed.
        ViewLayer& layer = GetLayer(layerId);
        co_await layer.Clear();
        CreateViewOnLayer(viewName, layer, payload);
    }

    Promise<> Close(std::string layerId) override {
        for (ViewLayer* layer : _layers | std::views::reverse) {
            co_await layer->Clear();
            if (layer->Id() == layerId)
                co_return;
        }
        throw UnknownLayer(layerId);
    }

    Promise<> CloseExact(std::string layerId) override { co_await GetLayer(layerId).Clear(); }

    std::shared_ptr<ViewModel> Create(ViewModel& parent, std::string_view viewName, Engine::Node& container,
                                      const Payload& payload) override {
        // The sub-view shares its parent's layer but is not put into the slot, so the layer's
        // current view stays the root one.
        auto viewModel = _factory.Create(viewName, parent.Layer(), &parent, container, payload);
        SubviewBuilt(std::string(viewName), payload);
        return viewModel;
    }

private:
    static std::logic_error UnknownLayer(const std::string& layerId) {
        return std::logic_error("Can not find view layer with id = " + layerId);
    }

    std::shared_ptr<ViewModel> CreateViewOnLayer(const std::string& viewName, ViewLayer& layer,
                                                 const Payload& payload) {
        const auto viewModel = _factory.Create(viewName, layer, nullptr, layer.Container(), payload);
        // Its Destroyed event has already been raised, so nothing would empty the slot again if it
        // were set now. Such a view is not announced as opened either.
        if (viewModel->IsDestroyed()) // it closed itself while it was being built
            return viewModel;
        try {
            layer.Set(viewModel, viewName);
        } catch (...) {
            // Set throws if the layer received another view in the meantime, for instance while
            // this one was being built. No layer would ever close this one, so it ends here.
            viewModel->Destroy();
            throw;
        }
        viewModel->OnOpenedInternal();
        ViewOpened(layer.Id(), viewName, payload);
        return viewModel;
    }

    void UpdateHighestViewLayer() {
        std::optional<std::string> highest;
        // Layers run bottom first, so the last busy one found is the highest: with hud and popup
        // busy the answer is popup, and with none busy it is empty.
        for (const ViewLayer* layer : _layers)
            if (layer->CurrentView().Value())
                highest = layer->Id();
        _highestBusyLayer.SetValue(std::move(highest));
    }

    // Open, Close and UpdateHighestViewLayer all depend on this order.
    All<ViewLayer> _layers; // bottom first
    ViewFactory& _factory;
    Helmsa::Mutable<std::optional<std::string>> _openingLayer;
    Helmsa::Mutable<std::optional<std::string>> _highestBusyLayer;
};

void InstallViewManager(Installer& installer) {
    // This runs in the Installer's constructor, when no layer has been added. Binding alone makes
    // nothing: the manager is built on first use and gets the layers known by then.
    installer.FastBind<ViewManagerImpl, IViewManager>();
}

} // namespace Plinthos
