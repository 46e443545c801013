// The toast: a line that slides in, stays, fades and closes itself.
#include "core/ui/overlays/toast_service.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

class ToastService final : public IToastService {
public:
    explicit ToastService(Plinthos::IViewManager& viewManager) : _viewManager(viewManager) {}

    // Only the locale key travels in the payload. It reaches the label through SetKey, so callers
    // pass a key and not finished text.
    void ShowToast(std::string localeKey) override {
        _viewManager.Open(LayerNames::MessageLayer, ViewNames::ToastMessage,
                          std::make_shared<ToastMessagePayload>(std::move(localeKey)));
    }

private:
    Plinthos::IViewManager& _viewManager;
};

class ToastMessageViewModel final : public Plinthos::ViewModel {
public:
    // Copies the message out, so nothing here needs the payload after construction. The payload
    // must not be null.
    explicit ToastMessageViewModel(std::shared_ptr<ToastMessagePayload> payload) : MessageKey(payload->Message) {}

    const std::string MessageKey;
};

class ToastMessageView final : public Plinthos::ViewBehaviour<ToastMessageViewModel> {
    void OnViewModelSet() override {
        _text->SetKey(Model().MessageKey);
        // Join runs the fade beside the slide, so appearing takes _appearTime once. With the
        // default times the toast lasts three seconds: one to appear, one at rest and one to fade.
        // Only the end of the whole sequence closes the view model.
        Sequence(GetWorld(), Bound())
            .Append(AnchorYTo(_line->GetNode(), 0, _appearTime).From(-_toastAnimDistance))
            .Join(FadeTo(*_line, 1, _appearTime).From(0.0f))
            .AppendInterval(_stayTime)
            .Append(FadeTo(*_line, 0, _disappearTime))
            .OnComplete([this] { Model().Close(); });
    }

    Ref<CanvasGroup> _line{this, "line"};
    Ref<Label> _text{this, "text"};
    // The slide starts at the negative of this and ends at 0. Unlike the three times below, it is
    // given no default here.
    Param<float> _toastAnimDistance{this, "distance"};
    Param<float> _appearTime{this, "appearTime", 1};
    Param<float> _stayTime{this, "stayTime", 1};
    Param<float> _disappearTime{this, "disappearTime", 1};
};

} // namespace

void InstallToast(Plinthos::Installer& installer) {
    installer.FastBind<ToastService, IToastService>();
    installer.InstallView<ToastMessageView>(ViewNames::ToastMessage);
}

} // namespace Corvantis::Tessary
