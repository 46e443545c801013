// Bakes each sound from its layers, and lists them in the clip container.
#include "bake/recipes.h"
#include "bake/sounds/notes.h"
#include "bake/sounds/sweeps.h"
#include "bake/texts/json_source.h"

#include <fmt/format.h>

#include <map>

namespace Bake {
namespace {

// Plans one job for each `<sound>` in the XML files under "sounds", and a last one for the JSON
// list of their keys. A job renders every layer through the table of layer kinds, levels it, mixes
// it in at its starts and then levels the whole. The revision is part of each fingerprint, which
// otherwise sees just the key and the markup, so it has to change when the rendering code does.
constexpr std::string_view Revision = "sounds 1";
/// In decibels of full scale; it leaves room for a few effects at once.
constexpr float EffectLoudness = -17;

struct LayerKind {
    std::string_view attributes;
    Recording (*play)(const Element&);
};

const std::map<std::string_view, LayerKind> LayerKinds = {
    {"notes", {"on step hold room", PlayNotes}},
    {"tone", {"hz length attack flutter", PlayTone}},
    {"noise", {"hz length attack flutter focus", PlayNoise}},
};

/// Every layer is first brought to one loudness, so its "level" is heard the same whatever makes it.
void AddLayer(Recording& mix, const Element& element) {
    const auto kind = LayerKinds.find(element.Name());
    if (kind == LayerKinds.end())
        element.Fail("a sound holds only <notes>, <tone> and <noise>");
    element.AllowOnly(fmt::format("at level {}", kind->second.attributes));

    Recording layer = kind->second.play(element);
    SetLoudness(layer, EffectLoudness + element.Number("level", 0));
    // The layer is rendered once and laid in at each start; without "at" it begins at 0.
    for (const float start : element.Has("at") ? element.Numbers("at") : std::vector{0.0f})
        MixInto(mix, layer, FramesIn(start));
}

Recording Render(const Element& sound) {
    Recording mix;
    for (const Element& layer : sound.Children())
        AddLayer(mix, layer);
    // Folding the tail over the start adds samples up, so it comes before the levelling that holds
    // the peaks down. A loop is not trimmed, since that could shorten it and would fade its end.
    if (sound.Has("loop"))
        WrapIntoLoop(mix, FramesIn(sound.Number("loop")));
    SetLoudness(mix, EffectLoudness + sound.Number("level", 0));
    if (!sound.Has("loop"))
        TrimTail(mix);
    if (mix.empty())
        sound.Fail("the sound is silent");
    return mix;
}

std::string ContainerText(const std::map<std::string, std::vector<std::string>>& takesById) {
    // An array from the start, so that a folder without sounds gives [] and not null.
    Json elements = Json::array();
    for (const auto& [id, takes] : takesById)
        elements.push_back({{"id", id}, {"clip", takes.front()}, {"clips", takes}});
    return Json{{"content", elements}}.dump();
}

} // namespace

Jobs PlanSounds(const std::filesystem::path& content) {
    Jobs jobs;
    std::map<std::string, std::vector<std::string>> takesById;
    for (const Source& source : ReadSources(content / "sounds", {".xml"})) {
        for (const Element& sound : Element::Parse(source).Children("sound")) {
            sound.AllowOnly("name level loop");
            // Sounds that share a name are takes of one clip, even across files: three called
            // "pop" become Audio/pop, Audio/pop.2 and Audio/pop.3.
            std::vector<std::string>& takes = takesById[sound.Text("name")];
            const std::string key =
                "Audio/" + sound.Text("name") + (takes.empty() ? "" : fmt::format(".{}", takes.size() + 1));
            takes.push_back(key);
            jobs.push_back({key, Fingerprint({Revision, key, sound.Markup()}),
                            [sound, key] { return BakedFiles{{key + ".wav", ToWav(Render(sound))}}; }});
        }
    }
    jobs.push_back(ReadyJob(content / "sounds", {{"Audio/MainAudioClipsContainer.json", ContainerText(takesById)}}));
    return jobs;
}

} // namespace Bake
