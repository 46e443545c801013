// What the lobby indicators of all scheduled events share: they are there exactly while their event runs.
#pragma once

#include "engine/scene/node.h"
#include "helmsa/mutable.h"
#include "models/meta_events/meta_event_service.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {

template <class TMetaEvent>
class BaseMetaEventIndicatorViewModel : public Plinthos::ViewModel {
public:
    Helmsa::IBindable<bool> Shown() const { return _shown; }

protected:
    explicit BaseMetaEventIndicatorViewModel(IMetaEventService<TMetaEvent>& service) : _metaEventService(service) {}

    void Initialize() override {
        _metaEventService.EventChanged.Add(this, &BaseMetaEventIndicatorViewModel::OnEventChanged);
        OnEventChanged();
    }

    std::shared_ptr<TMetaEvent> MetaEvent() const { return _metaEventService.MetaEvent(); }

    virtual void ResetState() = 0;
    /// May be called again without a `ResetState` between, for the same event or another.
    virtual void SetupForEvent(TMetaEvent& event) = 0;

private:
    void OnEventChanged() {
        const std::shared_ptr<TMetaEvent> event = MetaEvent();
        _shown.SetValue(event != nullptr);
        event ? SetupForEvent(*event) : ResetState();
    }

    IMetaEventService<TMetaEvent>& _metaEventService;
    Helmsa::Mutable<bool> _shown;
};

template <class TViewModel>
class BaseMetaEventIndicatorView : public Plinthos::ViewBehaviour<TViewModel> {
protected:
    void OnViewModelSet() override {
        this->SmartBind(this->Model().Shown(), [this](bool isShown) { this->GetNode().SetActive(isShown); });
    }
};

} // namespace Corvantis::Tessary
