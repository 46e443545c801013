/*
 * Keeps entries sorted as they are added, so drawing is a plain walk.
 */
#include "engine/render/draw_queue.h"

#include <algorithm>

namespace Engine {

void DrawQueue::Add(IDrawable& drawable, int order) {
    // The upper bound puts a newcomer behind those of equal order.
    _entries.insert(std::ranges::upper_bound(_entries, order, {}, &Entry::Order), {&drawable, order});
}

void DrawQueue::Remove(IDrawable& drawable) {
    std::erase_if(_entries, [&](const Entry& entry) { return entry.Drawable == &drawable; });
}

void DrawQueue::Draw(DrawList& list) const {
    for (const Entry& entry : _entries)
        entry.Drawable->Draw(list);
}

} // namespace Engine
