// A sound being baked.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Bake {

constexpr int SampleRate = 44100;

/// Left and right samples, with full scale at 1.
using Recording = std::vector<glm::vec2>;

inline std::size_t FramesIn(float seconds) {
    return static_cast<std::size_t>(seconds * SampleRate + 0.5f);
}

/// Lengthens `mix` as needed.
void MixInto(Recording& mix, const Recording& layer, std::size_t start);

/// Scales a recording so that its loudest moment has this level, in decibels of full scale, unless a peak would clip.
void SetLoudness(Recording& recording, float decibels);

/// Ends a recording where it has died away, with a short fade.
void TrimTail(Recording& recording);

/// Lays everything past `length` over the beginning, so that the end runs into the start without a seam.
void WrapIntoLoop(Recording& recording, std::size_t length);

std::string ToWav(const Recording& recording);

} // namespace Bake
