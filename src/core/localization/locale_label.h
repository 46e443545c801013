// Keeps the label on its node showing the text of a key: `<LocaleLabel key="OK"/>`.
#pragma once

#include "core/localization/localization_model.h"
#include "engine/scene/fields.h"

#include <string>
#include <vector>

namespace Engine {
class Label;
}

namespace Corvantis::Tessary {

class LocaleLabel final : public Engine::Component {
public:
    explicit LocaleLabel(ILocalizationModel& localization) : _localization(localization) {}

    const std::string& LocaleKey() const { return *_key; }
    /// An empty key shows nothing.
    void SetLocaleKey(std::string key);

    /// Until this is called the text shows with its placeholders.
    template <class... Arguments>
    void SetFormattingArgs(const Arguments&... arguments) {
        _arguments = ToTexts(arguments...);
        UpdateString();
    }

private:
    void OnCreated() override;
    void OnFieldChanged() override { UpdateString(); }
    void UpdateString();

    ILocalizationModel& _localization;
    Engine::Param<std::string> _key{this, "key"};
    std::vector<std::string> _arguments;
};

} // namespace Corvantis::Tessary
