// The base of the views of the store and of the offers: a shelf of cards and a close button.
#pragma once

#include "plinthos/view_behaviour.h"
#include "views/store/store_shelf.h"
#include "views/store/store_window_view_model.h"

namespace Corvantis::Tessary {

template <std::derived_from<StoreWindowViewModel> ViewModel>
class StoreWindowBaseView : public Plinthos::ViewBehaviour<ViewModel> {
protected:
    void OnViewModelSet() override {
        // A window that has sold its last item keeps the cards that it had, for the moment until it closes.
        this->SmartBind(this->Model().StoreItemModels(), [this](const StoreItems& items) {
            if (!items.empty())
                _shelf->Show(items);
        });
        this->SmartBind(_shelf->PurchaseRequested, &StoreWindowViewModel::Purchase);
        if (_close)
            this->SmartBind(_close->Clicked, &StoreWindowViewModel::OnClickClose);
    }

    const std::vector<StoreItemView*>& Cards() const { return _shelf->Cards(); }
    /// An offer with nothing on its shelf closes at once; says whether it did.
    bool CloseIfBare() {
        if (!Cards().empty())
            return false;
        this->Model().OnClickClose();
        return true;
    }
    Engine::Button& CloseButton() const { return _close; }

private:
    Engine::Ref<StoreShelf> _shelf{this, "shelf"};
    Engine::OptionalRef<Engine::Button> _close{this, "close"};
};

} // namespace Corvantis::Tessary
