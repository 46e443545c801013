// Renders notes offline through FluidSynth and a General MIDI sound font.
#include "bake/sounds/notes.h"

#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace Bake {
namespace {

// Turns a `<notes>` element into a recording in two steps: the text becomes a score of key events
// ordered by frame, and a synthesiser is then run from one event to the next. The length of the
// recording so far serves as the clock, so events must come in frame order. Each call makes a
// synthesiser of its own, and the lock covers just the making, so playing can overlap between
// threads.
constexpr const char* SoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
constexpr float RingOut = 2.5f;
constexpr int Channel = 0;
constexpr int ReverbController = 91;
constexpr int DownbeatVelocity = 100;
constexpr int OffbeatVelocity = 86;
constexpr int Released = 0;

const std::map<std::string, int> Programs = {
    {"celesta", 8},    {"glockenspiel", 9}, {"musicbox", 10}, {"vibraphone", 11}, {"marimba", 12},
    {"xylophone", 13}, {"guitar", 24},      {"bass", 32},     {"pizzicato", 45},  {"harp", 46},
    {"flute", 73},     {"ocarina", 79},     {"pad", 89},      {"kalimba", 108},   {"woodblock", 115},
};

// A velocity of 0 lets the key go, as in MIDI, so one kind of event serves both ends of a note.
struct KeyEvent {
    int key;
    int velocity;
};

/// By frame; events of one frame keep their order, so a repeated note is released before it is struck again.
using Score = std::multimap<std::size_t, KeyEvent>;

int KeyOf(const Element& notes, const std::string& name) {
    // A letter's place in this string is its semitone, and the dots stand for the black keys. "C4"
    // gives (4 + 1) * 12 + 0 = 60, and "F#4" gives 60 + 5 + 1 = 66.
    constexpr std::string_view Octave = "C.D.EF.G.A.B";
    const bool isSharp = name.size() == 3 && name[1] == '#';
    const std::size_t semitone = name.size() == 2 || isSharp ? Octave.find(name.front()) : Octave.npos;
    // The dot is refused by name because ".4" would find a black key at place 1. A name of the
    // wrong length is npos already, so `front` is not reached for an empty one.
    if (semitone == Octave.npos || name.front() == '.' || !std::isdigit(name.back()))
        notes.Fail(fmt::format("\"{}\" is no note", name));
    return (name.back() - '0' + 1) * static_cast<int>(Octave.size()) + static_cast<int>(semitone) + isSharp;
}

Score ReadScore(const Element& notes) {
    std::vector<std::string> steps = Words(notes.Node().child_value());
    // Bars go before the steps are counted, or they would take time and shift the loud and soft
    // steps.
    std::erase(steps, "|");
    const float step = notes.Number("step", 0.1f);
    const std::size_t hold = FramesIn(notes.Number("hold", step));

    Score score;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        if (steps[index] == ".")
            continue;
        std::ranges::replace(steps[index], '+', ' ');
        const std::size_t start = FramesIn(step * static_cast<float>(index));
        for (const std::string& name : Words(steps[index])) {
            const int key = KeyOf(notes, name);
            // An earlier note of this pitch that is still held must not cut this one short.
            std::erase_if(score, [&](const auto& event) { return event.first > start && event.second.key == key; });
            // With a step of 0.1 and a hold of 0.3, a C4 at frame 0 is due for release at 13230. A
            // second C4 at 4410 has just removed that release, and the key is let go at 17640
            // instead.
            score.insert({start, {key, index % 2 == 0 ? DownbeatVelocity : OffbeatVelocity}});
            score.insert({start + hold, {key, Released}});
        }
    }
    if (score.empty())
        notes.Fail("there are no notes");
    return score;
}

class Instrument {
public:
    Instrument(int program, float room) {
        // Without this, every synthesiser would unpack the whole font.
        fluid_settings_setint(_settings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(_settings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(_settings.get(), "synth.chorus.active", 0);
        fluid_settings_setnum(_settings.get(), "synth.sample-rate", SampleRate);
        fluid_settings_setnum(_settings.get(), "synth.reverb.room-size", 0.5);
        // The synthesiser takes its sample rate from the settings as it is made, so they are
        // filled in first.
        _synth.reset(new_fluid_synth(_settings.get()));

        const int font = fluid_synth_sfload(_synth.get(), SoundFont, 0);
        if (fluid_synth_program_select(_synth.get(), Channel, font, 0, program) != FLUID_OK)
            throw std::runtime_error(fmt::format("Cannot load {}", SoundFont));
        fluid_synth_cc(_synth.get(), Channel, ReverbController, static_cast<int>(room * 127));
    }

    Recording Play(const Score& score) {
        Recording recording;
        for (const auto& [frame, event] : score) {
            RenderUntil(frame, recording);
            fluid_synth_noteon(_synth.get(), Channel, event.key, event.velocity);
        }
        RenderUntil(recording.size() + FramesIn(RingOut), recording);
        return recording;
    }

private:
    void RenderUntil(std::size_t end, Recording& recording) {
        const std::size_t start = recording.size();
        recording.resize(end);
        glm::vec2* frames = recording.data() + start;
        // Several events can share a frame, as in a chord, and then there is nothing to render
        // between them. Left and right are written alternately, into the two floats of each frame.
        if (end > start)
            fluid_synth_write_float(_synth.get(), static_cast<int>(end - start), frames, 0, 2, frames, 1, 2);
    }

    // Members are destroyed in reverse order, so the synthesiser goes before the settings it was
    // made from.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> _settings{new_fluid_settings(),
                                                                                  delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> _synth{nullptr, delete_fluid_synth};
};

/// FluidSynth sets up its shared tables with the first synthesiser, and guards that against no other thread.
Instrument MakeInstrument(int program, float room) {
    static std::mutex making;
    // The lock is still held while the returned instrument is built, as locals are destroyed after
    // that.
    const std::scoped_lock lock(making);
    return {program, room};
}

} // namespace

Recording PlayNotes(const Element& notes) {
    const auto program = Programs.find(notes.Text("on"));
    if (program == Programs.end())
        notes.Fail(fmt::format("there is no instrument \"{}\"", notes.Text("on")));
    return MakeInstrument(program->second, notes.Number("room", 0.3f)).Play(ReadScore(notes));
}

} // namespace Bake
