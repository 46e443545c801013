// What the "Message" popup says.
#pragma once

#include "plinthos/payload.h"

#include <functional>
#include <string>

namespace Corvantis::Tessary {

enum class MessageType { Info, Error };

struct MessagePayload : Plinthos::IPayload {
    MessagePayload(std::string titleKey, std::string descriptionKey, std::string buttonTextKey, MessageType type,
                   std::function<void()> onClick = {})
        : TitleKey(std::move(titleKey)), DescriptionKey(std::move(descriptionKey)),
          ButtonTextKey(std::move(buttonTextKey)), Type(type), OnClick(std::move(onClick)) {}

    std::string TitleKey;
    std::string DescriptionKey;
    std::string ButtonTextKey;
    MessageType Type;
    /// Runs when the player confirms, before the popup closes; not for the close button.
    std::function<void()> OnClick;
};

} // namespace Corvantis::Tessary
