// Note lists, played on sampled instruments.
#pragma once

#include "bake/pipeline/source.h"
#include "bake/sounds/recording.h"

namespace Bake {

/// Plays the text of a `<notes>` element, one word a step: a note ("F#4"), a chord ("C4+E4") or a rest ("."). A bar
/// line ("|") takes no time.
Recording PlayNotes(const Element& notes);

} // namespace Bake
