// The popup in which a new player accepts the terms of use and the privacy policy.
#include "core/application/application_service.h"
#include "core/camera/camera_service.h"
#include "core/config/links_config.h"
#include "core/view_management/result_view_model.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// The ids of the two links in the text.
constexpr const char* TermsKey = "TERMS";
constexpr const char* PrivacyKey = "PRIVACY";

class GdprViewModel final : public ResultViewModel<bool> {
public:
    GdprViewModel(std::shared_ptr<ResultViewPayload<bool>> payload, IGeneralLinksConfigModel& links,
                  ICameraService& camera, IApplicationService& application)
        : ResultViewModel(std::move(payload)), _links(links), _camera(camera), _application(application) {}

    // The address is read from the config at the press, not when the popup opens. Opening a link
    // gives no result, so the popup goes on waiting for acceptance.
    void OpenTerms() { _application.OpenURL(_links->TermsURL); }
    void OpenPrivacy() { _application.OpenURL(_links->PolicyURL); }

private:
    void OnOpenedInternal() override { _camera.CreateTemporalCameraIfNeeded(); }

    IGeneralLinksConfigModel& _links;
    ICameraService& _camera;
    IApplicationService& _application;
};

class GdprView final : public Plinthos::ViewBehaviour<GdprViewModel>, public Engine::IPressHandler {
    void OnViewModelSet() override {
        // The keys go into the text as arguments and are what OnPointerClick compares link ids
        // with, so both places must use the same constants.
        _gdprText->SetFormattingArgs({TermsKey, PrivacyKey});
        // Accepting is the only thing in this view that closes the popup, and the result is then
        // true.
        SmartBind(_accept->Clicked, [this] { Model().CloseWithResult(true); });
    }

    void OnPointerClick(const Engine::PointerEvent& event) override {
        // An empty optional equals neither key, so a press that yields no link does nothing.
        // Otherwise the comparison is by the characters, not by pointer.
        const std::optional<std::string> link = _gdprText->LinkAt(event.Position);
        if (link == TermsKey)
            Model().OpenTerms();
        else if (link == PrivacyKey)
            Model().OpenPrivacy();
    }

    Engine::Ref<Engine::Button> _accept{this, "accept"};
    Engine::Ref<Engine::Label> _gdprText{this, "gdprText"};
};

} // namespace

void InstallTermsPopup(Plinthos::Installer& installer) {
    installer.InstallView<GdprView>(ViewNames::TermsAndPrivacy);
}

} // namespace Corvantis::Tessary
