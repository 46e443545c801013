// Sounds that no instrument makes: pops, chirps, rustles and gusts.
#pragma once

#include "bake/pipeline/source.h"
#include "bake/sounds/recording.h"

namespace Bake {

// Both glide through the frequencies of "hz" in "length" seconds, swell for the share "attack" of it and then die away,
// and flutter "flutter" times a second.
Recording PlayTone(const Element& tone);
/// Noise in a band that is narrower the higher "focus" is.
Recording PlayNoise(const Element& noise);

} // namespace Bake
