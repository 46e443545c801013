// The breadth-first search behind paths and references.
#pragma once

#include "engine/scene/node.h"

namespace Engine {

/// The shallowest node below `top` that `matches`, and of those the first; null when there is none.
Node* NearestBelow(const Node& top, auto matches) {
    std::vector<const Node*> parents{&top};
    for (std::size_t next = 0; next < parents.size(); ++next) {
        for (const auto& child : parents[next]->Children()) {
            if (matches(*child))
                return child.get();
            parents.push_back(child.get());
        }
    }
    return nullptr;
}

} // namespace Engine
