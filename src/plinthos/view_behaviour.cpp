#include "plinthos/view_behaviour.h"

#include "engine/diagnostics/call_stack.h"
#include "engine/ui/graphic.h"
#include "helmsa/logger.h"
#include "helmsa/promise_tool.h"
#include "plinthos/view_pool.h"

namespace Plinthos {
namespace {

IClosingAnimation* FindClosingAnimation(const Engine::Node& node) {
    if (auto* animation = node.Get<IClosingAnimation>())
        return animation;
    for (const auto& child : node.Children()) {
        if (!child->IsActiveSelf() || child->Get<ViewBase>()) // a nested view's animation is its own
            continue;
        if (auto* animation = FindClosingAnimation(*child))
            return animation;
    }
    return nullptr;
}

} // namespace

ViewBase::~ViewBase() {
    Helmsa::Scope(this).Withdraw(_deathWatch);
}

Helmsa::Promise<> ViewBase::Close() {
    auto* animation = FindClosingAnimation(GetNode());
    return animation ? animation->PlayClosing() : Helmsa::PromiseTool::GetSuccessful();
}

ViewModel& ViewBase::AttachedViewModel() const {
    if (!_viewModel)
        throw std::logic_error("The view at " + GetNode().Path() + " has no view model.");
    return *_viewModel;
}

void ViewBase::SetViewModel(std::shared_ptr<ViewModel> viewModel) {
    ClearViewModel();
    Accept(viewModel);
    _viewModel = std::move(viewModel);
    _isBound = true;
    // Not through OnDestroyed, so that a derived view can override that hook without knowing of this.
    if (!_deathWatch)
        _deathWatch = Helmsa::Scope(this).OnEnd([this] { OnComponentDestroyed(); });
    _viewModel->Destroyed.Add(Bound(), this, &ViewBase::OnViewModelDestroyed);
    _viewModel->CloseStarted.Add(Bound(), this, &ViewBase::OnCloseStarted);
    _viewModel->LeavingStarted.Add(Bound(), [this] { HoldTaps(true); });
    HoldTaps(_viewModel->IsLeaving()); // a pooled view comes back from its last closing

    if (_viewModel->IsDestroyed())
        return OnViewModelDestroyed();
    const bool closedWhileInitializing = _viewModel->IsClosing();
    OnViewModelSet();
    if (closedWhileInitializing)
        OnCloseStarted();
    if (!_isBound) // cleared from inside OnViewModelSet, which went on binding
        _binding.End();
}

void ViewBase::ClearViewModel() {
    if (!std::exchange(_isBound, false))
        return;
    const Helmsa::ScopeExit unbind([this] { _binding.End(); });
    OnViewModelClear();
}

// However the animation ends, the view model must go: every later opening at or below its layer waits for that.
void ViewBase::OnCloseStarted() {
    const Helmsa::Scope bound = Bound();
    Close().Finally(bound, [this] { _viewModel->Destroy(); });
}

// A view on its way out still stops taps, but its buttons no longer answer them: a second tap on the button that
// asked for the next view would otherwise ask for it again while the layer is still busy.
void ViewBase::HoldTaps(bool held) {
    if (std::exchange(_tapsHeld, held) != held)
        GetNode().GetOrAdd<Engine::CanvasGroup>().SetInteractable(!held);
}

void ViewBase::OnViewModelDestroyed() {
    ClearViewModel();
    if (_pool)
        return _pool->Push(std::dynamic_pointer_cast<IPoolableView>(shared_from_this()));
    // Destroyed all the same: left detached, it would stay on its layer for good.
    if (dynamic_cast<IPoolableView*>(this))
        Helmsa::Logger::LogError("The view pool for poolable view " + Engine::ClassName(typeid(*this)) +
                                 " is not set.");
    if (!_isPartOfPooledView)
        GetNode().Destroy();
}

void ViewBase::OnComponentDestroyed() {
    ClearViewModel();
    const auto viewModel = std::move(_viewModel);
    if (viewModel && !viewModel->IsDestroyed())
        viewModel->Destroy();
}

} // namespace Plinthos
