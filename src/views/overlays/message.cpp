// The popup that tells the player one thing, as news or as an error.
#include "core/ui/overlays/message_payload.h"
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// Shows a message whose texts, style and confirm action all come from one payload. The view fills
// its labels once from the payload, and its two buttons differ in that confirm runs the payload's
// callback before closing, while close just closes.
class MessageViewModel final : public Plinthos::ViewModel {
public:
    explicit MessageViewModel(std::shared_ptr<MessagePayload> payload) : _payload(std::move(payload)) {}

    const MessagePayload& Message() const { return *_payload; }

    void OnClickConfirm() {
        // A second tap while the popup is closing stops here, so the callback does not run twice.
        if (IsClosing())
            return;
        // The callback is optional; without one, confirm does the same as close.
        if (_payload->OnClick)
            _payload->OnClick();
        Close();
    }

private:
    std::shared_ptr<MessagePayload> _payload;
};

class MessageView final : public Plinthos::ViewBehaviour<MessageViewModel> {
    void OnViewModelSet() override {
        const MessagePayload& message = Model().Message();
        _title->SetKey(message.TitleKey);
        _description->SetKey(message.DescriptionKey);
        _buttonText->SetKey(message.ButtonTextKey);
        // The style is looked up by the name of the enum value, so renaming a message type means
        // renaming its style too.
        _styleSetter->SetStyle(Helmsa::NameOf(message.Type));
        SmartBind(_closeButton->Clicked, &MessageViewModel::Close);
        SmartBind(_confirmButton->Clicked, &MessageViewModel::OnClickConfirm);
    }

    Ref<Label> _title{this, "title"};
    Ref<Label> _description{this, "description"};
    Ref<Label> _buttonText{this, "confirm"};
    Ref<StyleSetter> _styleSetter{this, "styleSetter"};
    Ref<Button> _closeButton{this, "close"};
    Ref<Button> _confirmButton{this, "confirm"};
};

} // namespace

void InstallMessage(Plinthos::Installer& installer) {
    installer.InstallView<MessageView>(ViewNames::Message);
}

} // namespace Corvantis::Tessary
