// Remembers something worked out from a mesh for as long as that mesh lives.
#pragma once

#include "engine/assets/mesh.h"

#include <map>

namespace Engine {

template <class T>
class PerMesh {
public:
    /// Calls `make` with the mesh the first time that it is asked about.
    const T& Get(const std::shared_ptr<const Mesh>& mesh, auto&& make) {
        if (const auto known = _values.find(mesh); known != _values.end())
            return known->second;
        std::erase_if(_values, [](const auto& entry) { return entry.first.expired(); });
        return _values.emplace(mesh, make(*mesh)).first->second;
    }

private:
    std::map<std::weak_ptr<const Mesh>, T, std::owner_less<>> _values;
};

} // namespace Engine
