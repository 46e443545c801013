// Opens and closes every screen, popup and overlay, by layer id and view name.
#pragma once

#include "plinthos/view_layer.h"

namespace Plinthos {

class IViewManager {
public:
    virtual ~IViewManager() = default;

    /// Layer id, view name and payload of every view put on a layer.
    Helmsa::Event<std::string, std::string, Payload> ViewOpened;
    /// Layer id and view name of every view that `Open` closed to make room.
    Helmsa::Event<std::string, std::string> ViewClosedImplicitly;
    /// View name and payload of every sub-view that `Create` builds.
    Helmsa::Event<std::string, Payload> SubviewBuilt;

    /// The top layer that shows a view, or none. While `Open` replaces a view, its layer is empty for a moment.
    virtual Helmsa::IBindable<std::optional<std::string>> HighestBusyLayer() const = 0;
    /// The layer that an `Open` is working on, from its first close until its view is there or it has failed.
    virtual Helmsa::IBindable<std::optional<std::string>> OpeningLayer() const = 0;
    /// Whether the layer shows a view or has one being opened on it.
    virtual bool IsLayerBusy(std::string_view layerId) const = 0;
    /// Bottom first.
    virtual std::vector<std::string> GetLayerIds() const = 0;
    /// Throws when there is no such layer.
    virtual ViewLayer& GetLayer(std::string_view layerId) const = 0;

    /// Closes the views of every layer from the top down to this one, then builds the new view there. A second `Open`
    /// on a layer that is still opening is logged and answers null.
    virtual Helmsa::Promise<std::shared_ptr<ViewModel>> Open(std::string layerId, std::string viewName,
                                                             Payload payload = nullptr) = 0;
    /// Replaces the view of this layer alone.
    virtual Helmsa::Promise<> OpenExact(std::string layerId, std::string viewName, Payload payload = nullptr) = 0;
    /// Closes the views of every layer from the top down to this one.
    virtual Helmsa::Promise<> Close(std::string layerId) = 0;
    virtual Helmsa::Promise<> CloseExact(std::string layerId) = 0;

    /// Builds a sub-view: it is on no layer of its own and is never told that it has opened.
    virtual std::shared_ptr<ViewModel> Create(ViewModel& parent, std::string_view viewName, Engine::Node& container,
                                              const Payload& payload = nullptr) = 0;

    std::shared_ptr<ViewModel> GetView(std::string_view layerId) const {
        return GetLayer(layerId).CurrentView().Value();
    }
    std::optional<std::string> GetViewName(std::string_view layerId) const { return GetLayer(layerId).ViewName(); }

    /// `Open`, answering the view model as a `T`.
    template <class T>
    Helmsa::Promise<std::shared_ptr<T>> Open(std::string layerId, std::string viewName, Payload payload = nullptr) {
        co_return ViewModel::Cast<T>(co_await Open(std::move(layerId), std::move(viewName), std::move(payload)));
    }

    /// `Open`, succeeding only when the view is gone again.
    Helmsa::Promise<> OpenAndWait(std::string layerId, std::string viewName, Payload payload = nullptr);
    /// The same for a view that is due: when none is on the layer once the opening has ended, the error `absent` is
    /// logged and this succeeds at once.
    Helmsa::Promise<> OpenAndWaitOrLog(std::string layerId, std::string viewName, std::string absent,
                                       Payload payload = nullptr);
};

} // namespace Plinthos
