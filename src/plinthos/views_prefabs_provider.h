// Where the templates of named views come from.
#pragma once

#include <string_view>

namespace Engine {
struct Blueprint;
}

namespace Plinthos {

class IViewsPrefabsProvider {
public:
    virtual ~IViewsPrefabsProvider() = default;

    virtual const Engine::Blueprint& GetViewPrefab(std::string_view viewName) = 0;
};

} // namespace Plinthos
