// Reads and samples clips.
#include "engine/clips/clip.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/parse.h"
#include "engine/scene/world.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Reads one text into clips. It holds only views of the name and the text, so both must outlast
// it; ClipLibrary uses it as a temporary within one statement.
class ClipReader {
public:
    ClipReader(World& world, std::string_view name, std::string_view xml) : _world(world), _name(name), _xml(xml) {}

    ClipSet Read() const {
        pugi::xml_document document;
        if (const pugi::xml_parse_result result = document.load_buffer(_xml.data(), _xml.size()); !result)
            Fail(result.offset, result.description());

        ClipSet clips;
        for (const pugi::xml_node element : document.document_element().children("Clip"))
            clips.push_back(ReadClip(element));
        return clips;
    }

private:
    Clip ReadClip(pugi::xml_node element) const {
        Clip clip{.Name = element.attribute("name").value(),
                  .Length = element.attribute("length").as_float(),
                  .Loops = element.attribute("loop").as_bool(),
                  .Next = element.attribute("next").value()};
        for (const pugi::xml_node child : element.children()) {
            // Values that cannot be read throw invalid_argument without a place. It is caught
            // here, where the element is known, and thrown again with file and line.
            try {
                ReadChild(child, clip);
            } catch (const std::invalid_argument& error) {
                Fail(child.offset_debug(), error.what());
            }
        }

        // Playback walks the events with a single index and stops at the first one still to come,
        // so one out of order would be raised late.
        if (!std::ranges::is_sorted(clip.Events, {}, &ClipEvent::Time))
            Fail(element.offset_debug(), "the events are not in order of time");
        // The length attribute is only a minimum: a length of 1 with a last key at 1.5 gives 1.5.
        // ReadKeys refuses an empty list, so there is a last key.
        for (const Track& track : clip.Tracks)
            clip.Length = std::max(clip.Length, track.Keys.back().Time);
        for (const ClipEvent& event : clip.Events)
            clip.Length = std::max(clip.Length, event.Time);
        return clip;
    }

    void ReadChild(pugi::xml_node element, Clip& clip) const {
        const std::string_view kind = element.name();
        if (kind == "Track")
            ReadTracks(element, clip);
        else if (kind == "Event")
            clip.Events.push_back({ParseAs<float>(element.attribute("time").value()), element.attribute("call").value(),
                                   element.attribute("argument").value()});
        else
            ThrowExpected("Track or Event", kind);
    }

    // Each attribute but node and ease names a property, and each path gets its own track: two
    // paths with two properties make four. Without a node the path is ".", and without an ease
    // InOutSine is used.
    void ReadTracks(pugi::xml_node element, Clip& clip) const {
        const auto ease = ParseAs<Ease>(element.attribute("ease").as_string("InOutSine"));
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view property = attribute.name();
            if (property == "node" || property == "ease")
                continue;
            for (const std::string_view path : Split(element.attribute("node").as_string(".")))
                clip.Tracks.push_back({std::string(path), std::string(property), ReadKeys(attribute.value(), ease)});
        }
    }

    std::vector<Track::Key> ReadKeys(std::string_view text, const Ease& ease) const {
        std::vector<Track::Key> keys;
        for (const std::string_view key : Split(text)) {
            const std::vector<std::string_view> parts = Split(key, ":");
            if (parts.size() != 2 && parts.size() != 3)
                ThrowExpected("time:value or time:value:ease", key);
            // "0.5:10" is the value 10 at half a second with the track's ease; a third part
            // replaces the ease for the way into this key alone.
            keys.push_back({ParseAs<float>(parts[0]), ParseAs<float>(parts[1]),
                            parts.size() == 3 ? ParseAs<Ease>(parts[2]) : ease});
        }
        // Two keys may share a time, which makes the value jump there. Track's sampling relies on
        // both the order and there being a key.
        if (keys.empty() || !std::ranges::is_sorted(keys, {}, &Track::Key::Time))
            ThrowExpected("keys in order of time", text);
        return keys;
    }

    template <class T>
    T ParseAs(std::string_view text) const {
        T value{};
        Parse(text, _world, value);
        return value;
    }

    [[noreturn]] void Fail(std::ptrdiff_t offset, std::string_view problem) const {
        const auto line = 1 + std::ranges::count(_xml.substr(0, size_t(offset)), '\n');
        throw std::runtime_error(fmt::format("clips/{}.xml:{}: {}", _name, line, problem));
    }

    World& _world;
    std::string_view _name;
    std::string_view _xml;
};

} // namespace

float Track::At(float time) const {
    // Finds the first key later than the time. Outside the keys there is no pair to blend, and the
    // nearest key's value holds.
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin() || next == Keys.end())
        return StepAt(time);
    const Key& last = *std::prev(next);
    // With keys 0:0 and 2:10, time 0.5 is a quarter of the way, and a linear ease gives 2.5. The
    // divisor is above zero, because the next key is later than the time and the last one is not.
    return std::lerp(last.Value, next->Value, next->Easing((time - last.Time) / (next->Time - last.Time)));
}

float Track::StepAt(float time) const {
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    // Before the first key its value already applies.
    return next == Keys.begin() ? next->Value : std::prev(next)->Value;
}

// Sets stay in a map, whose entries do not move when others are added, so Animation can keep
// pointers to their clips.
const ClipSet& ClipLibrary::Get(const std::string& name) {
    const auto known = _sets.find(name);
    return known != _sets.end() ? known->second : Add(name, _world.Get<AssetStore>().LoadMarkup("clips/" + name));
}

const ClipSet& ClipLibrary::Add(const std::string& name, std::string_view xml) {
    // The text is read before anything is stored, so one that fails leaves no entry and is read
    // again when next asked for. A name already present keeps its first set, and that one is
    // returned.
    return _sets.emplace(name, ClipReader(_world, name, xml).Read()).first->second;
}

} // namespace Engine
