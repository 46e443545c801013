// Destroys its node some seconds after that first runs.
#pragma once

#include "engine/scene/fields.h"

namespace Corvantis::Shared::Kestrow {

class AutoDestroyer final : public Engine::Component {
    void OnStart() override { GetNode().Destroy(_delay); }

    Engine::Param<float> _delay{this, "destroyAfter"};
};

} // namespace Corvantis::Shared::Kestrow
