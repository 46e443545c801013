// Keyframe clips, as read from `content/clips/`. `docs/content.md` describes the format.
#pragma once

#include "engine/tween/ease.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One number of one node over time.
struct Track {
    struct Key {
        float Time = 0;
        float Value = 0;
        /// Of the way from the key before.
        Ease Easing;
    };

    std::string NodePath;
    std::string Property;
    std::vector<Key> Keys;

    float At(float time) const;
    /// The value of the last key that has been reached.
    float StepAt(float time) const;
};

struct ClipEvent {
    float Time = 0;
    std::string Method;
    std::string Argument;
};

struct Clip {
    std::string Name;
    float Length = 0;
    bool Loops = false;
    /// Played after this one when nothing is queued.
    std::string Next;
    std::vector<Track> Tracks;
    /// In order of time.
    std::vector<ClipEvent> Events;
};

using ClipSet = std::vector<Clip>;

/// The system that reads each file of clips once.
class ClipLibrary {
public:
    explicit ClipLibrary(World& world) : _world(world) {}

    /// The clips of `content/clips/<name>.xml`. They live as long as the world.
    const ClipSet& Get(const std::string& name);
    /// Throws what is wrong with the text, with its name and line.
    const ClipSet& Add(const std::string& name, std::string_view xml);

private:
    World& _world;
    std::map<std::string, ClipSet> _sets;
};

} // namespace Engine
