// The base of every view model: its place in a tree of views, and how it opens, closes and ends.
#pragma once

#include "helmsa/event.h"
#include "helmsa/promise.h"
#include "helmsa/type_name.h"
#include "plinthos/payload.h"

#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Plinthos {

class IViewManager;
class ViewLayer;

/// Held by its layer or parent and by its view. The constructor only takes services and the payload: the layer and the
/// manager are there from `Initialize` on.
///
/// Its bindings and delays end when it is destroyed. Its member coroutines keep it in memory and go on, so one may
/// await `Close()` and then open something else.
class ViewModel : public Helmsa::Owner, public std::enable_shared_from_this<ViewModel> {
public:
    virtual ~ViewModel() = default;

    Helmsa::Event<ViewModel&> CloseStarted;
    /// Raised here and on every subview when the view model above them all starts closing.
    Helmsa::Event<> LeavingStarted;
    Helmsa::Event<ViewModel&> Destroyed;

    /// Lets the view play its closing animation and then destroy this. A view without one does so inside the call.
    /// Every call answers the same promise, which succeeds when the whole subtree is gone.
    Helmsa::Promise<> Close();
    /// Destroys this and its subviews at once.
    void Destroy();
    /// Succeeds at the end of `Destroy`, or at once after it.
    Helmsa::Promise<> AwaitDestruction() const { return _destruction; }

    /// True from the first `Close` or `Destroy` on.
    bool IsClosing() const { return _isClosing; }
    /// True once this or a view model above it has started closing: its views no longer answer taps.
    bool IsLeaving() const { return _isLeaving; }
    bool IsDestroyed() const { return _isDestroyed; }
    ViewLayer& Layer() const { return *_layer; }

    template <class T>
    std::vector<std::shared_ptr<T>> GetSubviews() const {
        std::vector<std::shared_ptr<T>> matches;
        for (const auto& subview : _subviews)
            if (auto match = std::dynamic_pointer_cast<T>(subview))
                matches.push_back(std::move(match));
        return matches;
    }

    /// The first direct child that is a `T`, or null.
    template <class T>
    std::shared_ptr<T> GetSubview() const {
        const auto matches = GetSubviews<T>();
        return matches.empty() ? nullptr : matches.front();
    }

    /// `viewModel` as a `T`, which may be any interface of it. Null stays null; anything else throws.
    template <class T>
    static std::shared_ptr<T> Cast(const std::shared_ptr<ViewModel>& viewModel) {
        auto cast = std::dynamic_pointer_cast<T>(viewModel);
        if (viewModel && !cast)
            viewModel->ThrowBadCast(Helmsa::TypeName<T>());
        return cast;
    }

protected:
    /// Runs before the view binds. Nested view models do not exist yet.
    virtual void Initialize() {}
    /// Runs once the whole view is built and on its layer, and only for the root of that view.
    virtual void OnOpenedInternal() {}
    virtual void OnCloseStartedInternal() {}
    /// Runs before the subviews are destroyed.
    virtual void OnDestroyInternal() {}

    IViewManager& ViewManager() const { return *_viewManager; }
    Helmsa::Promise<> OpenView(std::string layerId, std::string viewName, Payload payload = nullptr);

    /// Builds a view under `container` that lives no longer than this one.
    template <class T = ViewModel>
    std::shared_ptr<T> CreateSubView(std::string_view viewName, Engine::Node& container,
                                     const Payload& payload = nullptr) {
        return Cast<T>(BuildSubView(viewName, &container, payload));
    }

    /// The same directly on this view's layer.
    template <class T = ViewModel>
    std::shared_ptr<T> CreateSubView(std::string_view viewName, const Payload& payload = nullptr) {
        return Cast<T>(BuildSubView(viewName, nullptr, payload));
    }

    /// Waits in game time. Destroying the view model cancels the wait, and with it the coroutine.
    Helmsa::Promise<> Delay(double seconds);
    Helmsa::Promise<> NextFrame();

private:
    friend class ViewFactory;
    friend class ViewManagerImpl;

    void SetInternalDependencies(IViewManager& viewManager, ViewLayer& layer, ViewModel* parent);
    void AddSubview(std::shared_ptr<ViewModel> subview);
    void BeginLeaving();
    std::shared_ptr<ViewModel> BuildSubView(std::string_view viewName, Engine::Node* container, const Payload& payload);
    [[noreturn]] void ThrowBadCast(std::string_view wanted) const;

    IViewManager* _viewManager = nullptr;
    ViewLayer* _layer = nullptr;
    std::string_view _className;
    std::vector<std::shared_ptr<ViewModel>> _subviews;
    Helmsa::ControllablePromise<> _destruction;
    bool _isClosing = false;
    bool _isLeaving = false;
    bool _isDestroyed = false;
};

} // namespace Plinthos
