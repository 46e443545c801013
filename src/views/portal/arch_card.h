// One arch on the portal's map.
#pragma once

#include "core/assets/assets_model.h"
#include "core/audio/vibration_service.h"
#include "core/ui/anchors/views_container.h"
#include "core/ui/paging/custom_scroller.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "kestrow/timer_labels.h"
#include "models/portal/portal_arch.h"

#include <functional>

namespace Corvantis::Tessary {

/// Its button is the anchor of the portal's fly-outs and tutorials for as long as the card is shown.
class PortalArchView final : public Engine::Component, public Engine::IPressHandler {
public:
    PortalArchView(IAssetsModel& assets, IVibrationService& vibration, IViewsContainerManager& anchors)
        : _assets(assets), _vibration(vibration), _anchors(anchors) {}

    /// The player wants to go in.
    Helmsa::Event<> OnClick;

    /// A tap on the card is refused while `isPopupOpen` answers true.
    void Init(PortalArchLevel& arch, CustomScroller& scroller, std::function<bool()> isPopupOpen);
    PortalArchLevel& Arch() const { return *_arch; }
    /// Only the card that has come to rest has its button.
    void ControlButtonOnScroll(bool isActive);

    // A drag that starts on the card belongs to the map.
    void OnPointerDown(const Engine::PointerEvent& event) override { _scroller->OnPointerDown(event); }
    void OnPointerUp(const Engine::PointerEvent& event) override { _scroller->OnPointerUp(event); }
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    void OnEnabled() override { CelebrateOnce(); }
    void OnDisabled() override { _explosion->SetActive(false); }
    void OnStateChanged(ArchState state);
    /// Each piece of an open arch in the look that it has now.
    void ShowPieces();
    void CelebrateOnce();
    /// An open arch takes a tap while no popup is over the map.
    bool CanClick() const;
    void Click();

    IAssetsModel& _assets;
    IVibrationService& _vibration;
    IViewsContainerManager& _anchors;

    Engine::Ref<Engine::Image> _levelBackground{this, "preview"};
    Engine::Ref<Engine::Node> _pieces{this, "pieces"};
    Engine::Ref<Engine::Button> _portalButton{this, "enter"};
    Engine::Ref<BaseViewComponent> _anchor{this, "target"};
    Engine::Ref<Engine::Node> _notification{this, "notification"};
    Engine::Ref<Engine::Label> _notificationText{this, "notification"};
    Engine::Ref<Engine::Node> _board{this, "board"};
    Engine::Ref<Engine::Label> _conditionText{this, "condition"};
    Engine::Ref<Engine::Node> _timer{this, "timer"};
    Engine::Ref<Shared::Kestrow::ReactiveTimerLabel> _timerText{this, "time"};
    Engine::Ref<Engine::Node> _banner{this, "banner"};
    Engine::Ref<Engine::Node> _explosion{this, "explosion"};

    PortalArchLevel* _arch = nullptr;
    Engine::Handle<CustomScroller> _scroller;
    std::function<bool()> _isPopupOpen;
    Engine::Tween _buttonTween;
};

} // namespace Corvantis::Tessary
