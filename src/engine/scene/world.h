// One running engine: the scene, the frame, the screen, and the systems that work on them.
#pragma once

#include "engine/math/rect.h"
#include "engine/scene/random.h"
#include "engine/scene/scheduler.h"

#include <concepts>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Node;
class Scene;

class World {
public:
    World(Clock& clock, Random& random, Vec2 screenSize = {1080, 2160});
    World(const World&) = delete;
    ~World();

    Clock& GetClock() const { return _clock; }
    Random& GetRandom() const { return _random; }
    Scheduler& GetScheduler() { return _scheduler; }
    Scene& GetScene() const { return *_scene; }

    Node& Root() const;
    /// The first active node with that tag, or null.
    Node* FindByTag(std::string_view tag) const;

    /// Runs one frame, as long as the clock has moved since the last.
    void Step() { _scheduler.RunFrame(); }
    /// Destroys every node and cancels every wait. Call it while what the components use is still there.
    void Clear();

    /// The system of that type: `Get<Templates>()`, `Get<Input>()`. One that can be made from a `World&`, or from
    /// nothing, is made at first use; any other must have been added. Systems are destroyed in reverse order.
    template <class T>
    T& Get() {
        if (T* system = Find<T>())
            return *system;
        if constexpr (std::constructible_from<T, World&>)
            return Add<T>(*this);
        else if constexpr (std::default_initializable<T>)
            return Add<T>();
        else
            ThrowMissingSystem(typeid(T));
    }
    template <class T>
    T* Find() const {
        return static_cast<T*>(FindSystem(typeid(T)));
    }
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return Add<T>(std::make_shared<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T& Add(std::shared_ptr<T> system) {
        _systems.emplace_back(typeid(T), system);
        return *system;
    }

    /// In pixels.
    Vec2 ScreenSize() const { return _screenSize; }
    /// The pixels that no notch or system bar covers.
    Rect SafeArea() const { return Rect{{0, 0}, _screenSize}.Inset(_unsafeEdges); }
    void SetScreen(Vec2 size, Insets unsafeEdges = {});
    Helmsa::Event<> ScreenChanged;

    bool HasFocus() const { return _hasFocus; }
    void SetFocus(bool hasFocus);
    Helmsa::Event<bool> FocusChanged;

    bool HasQuit() const { return _hasQuit; }
    /// Raises `Quitting`, once. The main loop then stops.
    void Quit();
    Helmsa::Event<> Quitting;

private:
    void* FindSystem(std::type_index type) const;
    [[noreturn]] static void ThrowMissingSystem(const std::type_info& type);

    Clock& _clock;
    Random& _random;
    Scheduler _scheduler;
    Vec2 _screenSize;
    Insets _unsafeEdges;
    bool _hasFocus = true;
    bool _hasQuit = false;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _systems;
    std::unique_ptr<Scene> _scene;
};

} // namespace Engine
