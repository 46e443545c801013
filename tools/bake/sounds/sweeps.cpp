// A sine and a band-passed noise under one envelope.
#include "bake/sounds/sweeps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Bake {
namespace {

// Both sounds run through one loop, which for each frame works out the gliding frequency, asks a
// voice for a sample and shapes it by the envelope and the flutter. A voice carries its state from
// call to call, so it must be called once a frame and in order. Both channels get the same sample.
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float FlutterDepth = 0.7f;
constexpr float HighestFrequency = 12000;

/// The share of the way is taken in pitch, as the ear hears it.
float FrequencyAt(const std::vector<float>& frequencies, float progress) {
    // Halfway through "200 800" the place is 0.5 and the result 200 * 4^0.5 = 400, not 500. A
    // single frequency keeps the place at 0 and the ratio at 1.
    const float place = progress * static_cast<float>(frequencies.size() - 1);
    const auto from = static_cast<std::size_t>(place);
    const std::size_t to = std::min(from + 1, frequencies.size() - 1);
    return frequencies[from] * std::pow(frequencies[to] / frequencies[from], place - static_cast<float>(from));
}

float EnvelopeAt(float progress, float attack) {
    // With an attack of 0 the first branch is never taken, so nothing is divided by zero.
    const float height = progress < attack ? progress / attack : (1 - progress) / (1 - attack);
    return height * height;
}

/// `voice` gives the next sample at a frequency.
template <class Voice>
Recording Sweep(const Element& element, Voice voice) {
    const std::vector<float> frequencies = element.Numbers("hz");
    if (frequencies.empty() || std::ranges::min(frequencies) <= 0 || std::ranges::max(frequencies) > HighestFrequency)
        element.Fail("\"hz\" takes audible frequencies");
    const float length = element.Number("length");
    const float attack = element.Number("attack", 0.05f);
    const float flutter = element.Number("flutter", 0);

    Recording recording(FramesIn(length));
    for (std::size_t frame = 0; frame < recording.size(); ++frame) {
        const float progress = static_cast<float>(frame) / static_cast<float>(recording.size());
        // The sine's absolute value peaks once in every 1 / flutter seconds, and there the sound
        // falls to 0.3 of its level.
        const float dip = FlutterDepth * std::abs(std::sin(Pi * flutter * length * progress));
        recording[frame] =
            glm::vec2(voice(FrequencyAt(frequencies, progress)) * EnvelopeAt(progress, attack) * (1 - dip));
    }
    return recording;
}

} // namespace

Recording PlayTone(const Element& tone) {
    return Sweep(tone, [phase = 0.0f](float frequency) mutable {
        // The phase is added up step by step, so the wave stays continuous while the frequency
        // moves. The remainder keeps it small, where a float is precise.
        phase = std::fmod(phase + 2 * Pi * frequency / SampleRate, 2 * Pi);
        return std::sin(phase);
    });
}

Recording PlayNoise(const Element& noise) {
    // A state-variable filter in its trapezoidal form, which stays stable while its frequency moves.
    const float damping = 1 / noise.Number("focus", 1.5f);
    // Starts from its default seed, so the same element gives the same noise on every bake.
    std::minstd_rand random;
    float bandState = 0;
    float lowState = 0;
    return Sweep(noise, [&](float frequency) {
        const float white = static_cast<float>(random()) / static_cast<float>(random.max()) - 0.5f;
        const float gain = std::tan(Pi * frequency / SampleRate);
        const float band = (bandState + gain * (white - lowState)) / (1 + gain * (gain + damping));
        bandState = 2 * band - bandState;
        lowState += 2 * gain * band;
        return band;
    });
}

} // namespace Bake
