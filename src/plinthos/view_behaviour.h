// The base of every component that shows a view model.
#pragma once

#include "engine/scene/fields.h"
#include "helmsa/bindable.h"
#include "plinthos/view_model.h"

namespace Plinthos {

class ViewPool;

/// A component of a view that animates its closing. The view finds it by itself, on its node or below.
class IClosingAnimation {
public:
    virtual ~IClosingAnimation() = default;

    virtual Helmsa::Promise<> PlayClosing() = 0;
};

/// The part of a view that does not depend on its view model's type. A view and its view model end together,
/// whichever of them is destroyed first.
class ViewBase : public Engine::Component {
public:
    ~ViewBase() override;

    bool HasViewModel() const { return _isBound; }

protected:
    /// Bind the controls here.
    virtual void OnViewModelSet() {}
    /// The bindings end right after.
    virtual void OnViewModelClear() {}
    /// The view model is destroyed when this ends. By default it plays the view's IClosingAnimation, if it has one.
    virtual Helmsa::Promise<> Close();

    /// Ends when the view model is cleared.
    Helmsa::Scope Bound() const { return _binding; }
    /// A cleared view model can still be reached, inert, until the view dies.
    ViewModel& AttachedViewModel() const;

private:
    friend class ViewFactory;

    virtual void Accept(const std::shared_ptr<ViewModel>& viewModel) = 0;

    void SetViewModel(std::shared_ptr<ViewModel> viewModel);
    void ClearViewModel();
    void OnCloseStarted();
    void HoldTaps(bool held);
    void OnViewModelDestroyed();
    void OnComponentDestroyed();

    std::shared_ptr<ViewModel> _viewModel;
    Helmsa::Lifetime _binding;
    Helmsa::Scope::Ticket _deathWatch = 0;
    ViewPool* _pool = nullptr;
    Engine::Vec3 _initialScale{1};
    bool _isBound = false;
    bool _isPartOfPooledView = false;
    bool _tapsHeld = false;
};

/// `T` is the view model's class, or any interface of it.
template <class T>
class ViewBehaviour : public ViewBase {
public:
    using ViewModelType = T;

protected:
    T& Model() const {
        AttachedViewModel();
        return *_model;
    }

    /// Binds until the view model is cleared. `handler` is a lambda, a method of this view or one of its view model.
    template <class Value, class Handler>
    void SmartBind(const Helmsa::IBindable<Value>& bindable, Handler handler, bool callImmediately = true) {
        bindable.Bind(Bound(), Callable(std::move(handler)), callImmediately);
    }

    template <class... Args, class Handler>
    void SmartBind(Helmsa::Event<Args...>& event, Handler handler) {
        event.Add(Bound(), Callable(std::move(handler)));
    }

private:
    void Accept(const std::shared_ptr<ViewModel>& viewModel) final { _model = ViewModel::Cast<T>(viewModel).get(); }

    template <class Function>
    static Function Callable(Function function) {
        return function;
    }

    template <class Signature, class Class>
    auto Callable(Signature Class::* method) {
        if constexpr (std::is_base_of_v<Class, T>)
            return Helmsa::BoundMethod(_model, method);
        else if constexpr (std::is_same_v<Class, ViewModel>)
            return Helmsa::BoundMethod(&AttachedViewModel(), method);
        else
            return Helmsa::BoundMethod(static_cast<Class*>(this), method);
    }

    T* _model = nullptr;
};

} // namespace Plinthos
