/*
 * Carries closing and destruction through a tree of view models. `Close` marks the subtree as
 * leaving and raises `CloseStarted`; `Destroy` raises `Destroyed`, on which the subviews destroy
 * themselves in turn, and then fulfils the promise that `Close` handed out. Opening views,
 * building subviews and waiting use the manager and the layer, so `SetInternalDependencies` has to
 * come first.
 */
#include "plinthos/view_model.h"

#include "engine/scene/world.h"
#include "helmsa/logger.h"
#include "plinthos/view_manager.h"

#include <fmt/format.h>

namespace Plinthos {

Helmsa::Promise<> ViewModel::Close() {
    const auto self = shared_from_this();
    if (!std::exchange(_isClosing, true)) {
        // Comes before the hook and the event, so both already find the whole subtree leaving.
        BeginLeaving();
        OnCloseStartedInternal();
        CloseStarted(*this);
    }
    return _destruction;
}

void ViewModel::Destroy() {
    if (std::exchange(_isDestroyed, true))
        return Helmsa::Logger::LogException(std::logic_error("Trying destroy already destroyed view model."));
    const auto self = shared_from_this();
    _isClosing = true;

    // A failing hook reaches the caller, but only after the layer is free again.
    std::exception_ptr hookError;
    try {
        OnDestroyInternal();
    } catch (...) {
        hookError = std::current_exception();
    }
    EndLifetime();
    // The local list keeps the subviews alive while `Destroyed` reaches them.
    const auto subviews = std::exchange(_subviews, {});
    Destroyed(*this);
    _destruction.Success();
    if (hookError)
        std::rethrow_exception(hookError);
}

Helmsa::Promise<> ViewModel::OpenView(std::string layerId, std::string viewName, Payload payload) {
    co_await _viewManager->Open(std::move(layerId), std::move(viewName), std::move(payload));
}

Helmsa::Promise<> ViewModel::Delay(double seconds) {
    return _layer->Container().GetWorld().GetScheduler().Delay(this, seconds);
}

Helmsa::Promise<> ViewModel::NextFrame() {
    return _layer->Container().GetWorld().GetScheduler().NextFrame(this);
}

void ViewModel::SetInternalDependencies(IViewManager& viewManager, ViewLayer& layer, ViewModel* parent) {
    _viewManager = &viewManager;
    _layer = &layer;
    // A subview that is destroyed earlier ends its own lifetime and this binding with it, so the
    // parent does not destroy it again.
    if (parent)
        parent->Destroyed.Add(this, &ViewModel::Destroy);
}

void ViewModel::AddSubview(std::shared_ptr<ViewModel> subview) {
    subview->Destroyed.Add(this, [this](ViewModel& gone) {
        std::erase_if(_subviews, [&](const auto& candidate) { return candidate.get() == &gone; });
    });
    // `BeginLeaving` walks the list only once, so a latecomer has to be told here.
    if (_isLeaving)
        subview->BeginLeaving();
    _subviews.push_back(std::move(subview));
}

void ViewModel::BeginLeaving() {
    if (std::exchange(_isLeaving, true))
        return;
    // Walks a copy, as a `LeavingStarted` handler may add or destroy subviews.
    for (const auto& subview : std::vector(_subviews))
        subview->BeginLeaving();
    LeavingStarted();
}

std::shared_ptr<ViewModel> ViewModel::BuildSubView(std::string_view viewName, Engine::Node* container,
                                                   const Payload& payload) {
    return _viewManager->Create(*this, viewName, container ? *container : _layer->Container(), payload);
}

void ViewModel::ThrowBadCast(std::string_view wanted) const {
    throw std::logic_error(fmt::format("Can not cast view model of type {} to {}", _className, wanted));
}

} // namespace Plinthos
