// Joins the word lists into one regular expression.
#include "core/censorship/censorship_service.h"

#include "core/assets/assets_model.h"
#include "engine/json/json.h"
#include "engine/regex/regex.h"
#include "helmsa/logger.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

/// Every entry is a piece of a regular expression, whichever list it is in.
struct CensorData {
    std::vector<std::string> JustWord;
    std::vector<std::string> WholeSentence;
    std::vector<std::string> Regex;

    void Keys(auto& key) {
        key("justWord", JustWord);
        key("wholeSentence", WholeSentence);
        key("regex", Regex);
    }
};

// Wraps each entry in a group and joins them with "|": `foo` in one list and `ba+r` in another
// give `(foo)|(ba+r)`. The wrapping groups count as captures, so a numbered back-reference inside
// an entry has to count from the start of the whole pattern.
std::string BuildPattern(const std::string& text) {
    using NamedLists = std::vector<std::pair<std::string, CensorData>>;
    std::string pattern;
    for (const auto& [name, data] : Engine::ReadJson<NamedLists>(text, Engine::JsonMode::CaseBlind)) {
        for (const auto* list : {&data.JustWord, &data.WholeSentence, &data.Regex}) {
            for (const std::string& entry : *list) {
                // An empty entry would become `()`, which matches at every position and would
                // scatter the replacement through any text.
                if (!entry.empty())
                    pattern += (pattern.empty() ? "(" : "|(") + entry + ")";
            }
        }
    }
    return pattern;
}

class CensorshipService final : public ICensorshipService {
public:
    explicit CensorshipService(IAssetsModel& assets) : _assets(assets) {}

    Helmsa::Promise<> Initialize() override {
        const std::string pattern = BuildPattern(*co_await _assets.LoadAsset<std::string>("badwords"));
        // With no entries `_badWords` stays unset and `Censor` returns its input unchanged; a
        // regular expression built from an empty pattern would match everywhere.
        if (!pattern.empty())
            _badWords = Engine::Regex(pattern, {.IgnoreCase = true, .Multiline = true});
        // Set even when the lists are empty, since it marks the end of loading. If loading or
        // parsing throws, it stays false.
        _isInitialized = true;
    }

    std::string Censor(std::string_view sourceText) const override {
        // A call that comes too early is logged but does not fail: the text comes back uncensored.
        if (!_isInitialized)
            Helmsa::Logger::LogError("Censorship data is not initialized!");
        return _badWords ? _badWords->ReplaceAll(sourceText, CensorReplacement) : std::string(sourceText);
    }

private:
    IAssetsModel& _assets;
    std::optional<Engine::Regex> _badWords;
    bool _isInitialized = false;
};

} // namespace

void InstallCensorship(Plinthos::Installer& installer) {
    installer.FastBind<CensorshipService, ICensorshipService>();
}

} // namespace Corvantis::Tessary
