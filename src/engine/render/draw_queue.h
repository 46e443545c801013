// The order of a frame: everything that can be seen takes a place in one queue and is drawn back to front.
#pragma once

#include <vector>

namespace Engine {

class DrawList;

/// Places in the frame. A canvas or an effect may use any number in between.
namespace DrawOrder {
constexpr int Background = 0;
constexpr int FieldItems = 100;
constexpr int Screens = 200;
constexpr int CollectedItems = 300;
constexpr int WorldEffects = 400;
constexpr int Popups = 600;
/// Over popups, some of which hold the counters that rewards fly to.
constexpr int FlyOuts = 650;
constexpr int Tutorials = 700;
constexpr int Messages = 800;
} // namespace DrawOrder

class IDrawable {
public:
    virtual void Draw(DrawList& list) = 0;

protected:
    ~IDrawable() = default;
};

class DrawQueue {
public:
    /// Equal orders are drawn as they were added. A drawable must be removed before it dies.
    void Add(IDrawable& drawable, int order);
    void Remove(IDrawable& drawable);

    void Draw(DrawList& list) const;

private:
    struct Entry {
        IDrawable* Drawable;
        int Order;
    };

    std::vector<Entry> _entries;
};

} // namespace Engine
