/*
 * Keeps at most one root view model in a layer's slot: Set fills it, and the view model's own
 * destruction empties it, whether that came from Clear, ClearInstantly or elsewhere.
 */
#include "plinthos/view_layer.h"

#include "helmsa/promise_tool.h"

namespace Plinthos {

Helmsa::Promise<> ViewLayer::Clear() {
    const auto current = _current.Value();
    return current ? current->Close() : Helmsa::PromiseTool::GetSuccessful();
}

void ViewLayer::ClearInstantly() {
    if (const auto current = _current.Value())
        current->Destroy();
}

void ViewLayer::Set(const std::shared_ptr<ViewModel>& viewModel, std::string viewName) {
    if (_current.Value())
        throw std::logic_error("It is not possible to set new view model for layer, that already has view ");
    viewModel->Destroyed.Add(this, [this] {
        // The name changes before the value, here and below, so whoever watches CurrentView
        // already reads the matching ViewName.
        _viewName.reset();
        _current.SetValue(nullptr);
    });
    _viewName = std::move(viewName);
    _current.SetValue(viewModel);
}

} // namespace Plinthos
