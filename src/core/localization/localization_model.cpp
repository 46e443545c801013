// The tables of texts, and their link to the engine's labels.
#include "core/localization/localization_model.h"

#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/time/time_debugger.h"
#include "engine/json/json.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

#include <array>
#include <map>
#include <stdexcept>

namespace Corvantis::Tessary {
namespace {

using Helmsa::Logger;

// LoadData reads one table of texts for each of these locales, then routes the engine's translator
// through GetLocalizedString. A lookup tries the current locale, then the default one, and ends at
// MissingString. Both locale names start empty and match no table, so SetLocale and
// SetDefaultLocale are needed, besides LoadData, before texts resolve.
constexpr std::array Locales{"EN", "RU"};

struct RawLocaleData {
    std::string Key;
    // A key may be listed with no text. Find then returns nothing without logging, and the lookup
    // goes on as if the key were absent.
    std::optional<std::string> Value;

    void Keys(auto& key) {
        key("key", Key);
        key("value", Value);
    }
};

struct RawLocalizationData {
    std::vector<RawLocaleData> LocaleData;

    void Keys(auto& key) { key("localeData", LocaleData); }
};

using Table = std::map<std::string, std::optional<std::string>, std::less<>>;

Table ReadTable(const std::string& locale, const std::string& text) {
    Table table;
    for (auto& [key, value] : Engine::ReadJson<RawLocalizationData>(text).LocaleData) {
        // emplace keeps the first entry and reports false for a second one with the same key. The
        // throw then ends LoadData before the translator is set.
        if (!table.emplace(key, std::move(value)).second)
            throw std::runtime_error(fmt::format("The locale {} has the key {} twice.", locale, key));
    }
    return table;
}

class LocalizationService final : public ILocalizationModel, public ILocalizationService, public Helmsa::Owner {
public:
    LocalizationService(IAssetsModel& assets, ITimeDebugger& timeDebugger, Engine::World& world)
        : _assets(assets), _timeDebugger(timeDebugger), _translator(world.Get<Engine::Translator>()) {}

    Helmsa::Promise<> LoadData() override {
        const auto block = _timeDebugger.StartMeasure("Loading localization");
        for (const std::string locale : Locales) {
            const AssetPtr<std::string> text = co_await _assets.LoadAsset<std::string>(AssetPaths::LocalePath(locale));
            _tables[locale] = ReadTable(locale, *text);
        }
        // Set only once every table is in. Without arguments the text is returned unparsed, so its
        // placeholders and doubled braces show as written; with arguments a malformed placeholder
        // throws.
        _translator.Translate = [this](const std::string& key, const std::vector<std::string>& arguments) {
            return arguments.empty() ? GetLocalizedString(key) : FormatTexts(GetLocalizedString(key), arguments);
        };
    }

    void SetLocale(std::string locale) override {
        _currentLocale = std::move(locale);
        // The new locale is already stored here, so whoever looks a text up again in response gets
        // the new language. The translator is told before the listeners of OnLocaleChanged.
        _translator.Changed();
        OnLocaleChanged();
    }

    // Tells nobody, so texts already shown from the old default stay until they are next looked
    // up.
    void SetDefaultLocale(std::string locale) override { _defaultLocale = std::move(locale); }
    std::string GetCurrentLocale() const override { return _currentLocale; }

    std::string GetLocalizedString(std::string_view key) const override {
        if (_tables.empty()) {
            Logger::LogError("Localization data not set!");
            return std::string(MissingString);
        }
        // A miss here is logged as a warning, since the default locale may still have the text; a
        // miss there is logged as an error.
        if (auto text = Find(_currentLocale, key, false))
            return *std::move(text);
        if (auto text = Find(_defaultLocale, key, true))
            return *std::move(text);
        Logger::LogError(fmt::format("Neither locale nor default locale data can not be found for {}!", key));
        return std::string(MissingString);
    }

private:
    std::optional<std::string> Find(const std::string& locale, std::string_view key, bool isDefault) const {
        const auto log = isDefault ? Logger::LogError : Logger::LogWarning;
        const auto table = _tables.find(locale);
        if (table == _tables.end()) {
            log(fmt::format("Locale data can not be found for {}{}!", isDefault ? "default locale = " : "", locale));
            return std::nullopt;
        }
        // The table compares with std::less<>, so the view is looked up without building a string.
        const auto entry = table->second.find(key);
        if (entry == table->second.end()) {
            log(fmt::format("Can not find string for locale key = {}; {} = {}!", key,
                            isDefault ? "default locale" : "locale", locale));
            return std::nullopt;
        }
        return entry->second;
    }

    IAssetsModel& _assets;
    ITimeDebugger& _timeDebugger;
    Engine::Translator& _translator;
    std::map<std::string, Table> _tables;
    std::string _currentLocale;
    std::string _defaultLocale;
};

} // namespace

void InstallLocalization(Plinthos::Installer& installer) {
    installer.FastBind<LocalizationService, ILocalizationModel, ILocalizationService>().ForViews<ILocalizationModel>();
}

} // namespace Corvantis::Tessary
