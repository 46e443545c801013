// Keeps released views in the scene, to be bound to new view models instead of being built again.
#pragma once

#include <memory>
#include <vector>

namespace Plinthos {

/// Implemented, beside ViewBehaviour, by the root of a view that is installed as poolable.
class IPoolableView {
public:
    virtual ~IPoolableView() = default;

    virtual void OnTakenFromPool() = 0;
    virtual void OnReturnToPool() = 0;
};

class ViewPool {
public:
    void Push(std::shared_ptr<IPoolableView> view) {
        view->OnReturnToPool();
        _views.push_back(std::move(view));
    }

    /// The view returned last, or null.
    std::shared_ptr<IPoolableView> TryPop() {
        if (_views.empty())
            return nullptr;
        auto view = std::move(_views.back());
        _views.pop_back();
        view->OnTakenFromPool();
        return view;
    }

private:
    std::vector<std::shared_ptr<IPoolableView>> _views;
};

} // namespace Plinthos
