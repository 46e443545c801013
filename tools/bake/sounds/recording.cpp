// Mixing, levelling and the WAV format.
#include "bake/sounds/recording.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Bake {
namespace {

/// About as long as the ear takes to judge loudness.
constexpr float LoudnessWindow = 0.08f;
constexpr float HighestPeak = 0.85f;
constexpr float Inaudible = 0.002f;
constexpr float TailFade = 0.03f;

float PeakOf(glm::vec2 frame) {
    return std::max(std::abs(frame.x), std::abs(frame.y));
}

// Slides a window of 3528 frames along the recording, adding the newest frame's power and taking
// off the one that drops out. A shorter sound is still divided by the whole window, so it counts
// as quieter: 1764 frames at a steady 1 give 0.71.
float LoudestMoment(const Recording& recording) {
    const std::size_t window = FramesIn(LoudnessWindow);
    const auto powerAt = [&](std::size_t frame) { return glm::dot(recording[frame], recording[frame]) / 2.0; };
    double energy = 0;
    double greatest = 0;
    for (std::size_t frame = 0; frame < recording.size(); ++frame) {
        energy += powerAt(frame) - (frame >= window ? powerAt(frame - window) : 0);
        greatest = std::max(greatest, energy);
    }
    return static_cast<float>(std::sqrt(greatest / static_cast<double>(window)));
}

template <class T>
void Append(std::string& bytes, T value) {
    // Copies the value as it lies in memory. WAV numbers are little-endian, so this relies on a
    // machine of that order, and the type decides the width of the field.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

void MixInto(Recording& mix, const Recording& layer, std::size_t start) {
    mix.resize(std::max(mix.size(), start + layer.size()), glm::vec2(0));
    for (std::size_t frame = 0; frame < layer.size(); ++frame)
        mix[start + frame] += layer[frame];
}

void SetLoudness(Recording& recording, float decibels) {
    const float loudness = LoudestMoment(recording);
    // Covers an empty recording too, which has no peak to find, and keeps zero out of the
    // divisions below.
    if (loudness == 0)
        return;
    const float peak = PeakOf(std::ranges::max(recording, {}, PeakOf));
    // For -20 dB the goal is 0.1. A loudness of 0.05 asks for a gain of 2, but a peak of 0.5
    // allows just 0.85 / 0.5 = 1.7, so the result stays quieter than asked.
    const float gain = std::min(std::pow(10.0f, decibels / 20) / loudness, HighestPeak / peak);
    for (glm::vec2& frame : recording)
        frame *= gain;
}

void TrimTail(Recording& recording) {
    while (!recording.empty() && PeakOf(recording.back()) < Inaudible)
        recording.pop_back();
    const std::size_t fade = std::min(FramesIn(TailFade), recording.size() / 2);
    for (std::size_t fromEnd = 0; fromEnd < fade; ++fromEnd)
        recording.rbegin()[static_cast<std::ptrdiff_t>(fromEnd)] *=
            static_cast<float>(fromEnd) / static_cast<float>(fade);
}

void WrapIntoLoop(Recording& recording, std::size_t length) {
    // A tail longer than the loop goes round more than once: with a length of 100, frame 250 lands
    // on 50.
    for (std::size_t frame = length; frame < recording.size(); ++frame)
        recording[frame % length] += recording[frame];
    recording.resize(length, glm::vec2(0));
}

std::string ToWav(const Recording& recording) {
    constexpr std::uint16_t PlainSamples = 1;
    constexpr std::uint16_t Channels = 2;
    constexpr std::uint16_t BitsPerSample = 16;
    constexpr std::uint16_t BytesPerFrame = Channels * BitsPerSample / 8;
    constexpr std::uint32_t FormatSize = 16;
    // What follows the first size field, without the samples: 4 bytes for "WAVE", 24 for the
    // format chunk and 8 for the head of the data chunk.
    constexpr std::uint32_t HeadSize = 36;
    const auto dataSize = static_cast<std::uint32_t>(recording.size() * BytesPerFrame);

    std::string wav = "RIFF";
    Append(wav, HeadSize + dataSize);
    wav += "WAVEfmt ";
    Append(wav, FormatSize);
    Append(wav, PlainSamples);
    Append(wav, Channels);
    Append<std::uint32_t>(wav, SampleRate);
    Append<std::uint32_t>(wav, SampleRate * BytesPerFrame);
    Append(wav, BytesPerFrame);
    Append(wav, BitsPerSample);
    wav += "data";
    Append(wav, dataSize);
    // Nothing is clamped here, so samples must lie within full scale by now; 0.85 becomes 27852.
    for (const glm::vec2 frame : recording)
        Append(wav, glm::i16vec2(glm::round(frame * float{INT16_MAX})));
    return wav;
}

} // namespace Bake
