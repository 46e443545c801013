// Reads, traces and paints the parts of an item.
#include "bake/items/model.h"

#include "bake/items/solid.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <map>

namespace Bake {
namespace {

using glm::vec3;

// ReadModel turns each part into a solid, a traced surface and a painted copy of it, then measures
// them all together. Parts and solids share one index, and materials and swatches share another,
// so each pair of lists must grow in step. Points stay in the units of the file; centre and scale
// are only recorded here, and DistanceTo and IsBuried expect points in those unscaled units too.
constexpr Material DefaultFinish{.gloss = 0.8f, .metal = 0};

// The returned swatch number also indexes `materials`. `under` is taken by value because callers
// pass an element of the very vector that grows here.
int AddMaterial(Model& model, const Element& element, Material under) {
    element.AllowOnly("color color2 from to gloss metal detail grow");
    model.materials.push_back({ReadVector(element, "from"), ReadVector(element, "to", 1),
                               element.Number("gloss", under.gloss), element.Number("metal", under.metal)});
    return model.palette.Add(element);
}

/// The simplifier takes the doubled points for seams, and keeps them on their line.
void SplitAtBorders(Part& part, const Surface& surface, const std::vector<int>& materialOfTriangle) {
    // A point is copied once for each material that meets there: two triangles of different
    // materials sharing an edge turn 4 points into 6.
    std::map<std::pair<unsigned, int>, unsigned> splitPoints;
    for (std::size_t corner = 0; corner < surface.indices.size(); ++corner) {
        const unsigned point = surface.indices[corner];
        const int material = materialOfTriangle[corner / 3];
        const auto [split, isNew] = splitPoints.try_emplace({point, material}, part.painted.points.size());
        if (isNew) {
            part.painted.points.push_back(surface.points[point]);
            part.materialOfPoint.push_back(material);
        }
        part.painted.indices.push_back(split->second);
    }
}

void AddPart(Model& model, const Element& element) {
    // A solid is read with those of the earlier parts at hand, so the order of parts matters.
    model.solids.push_back(ReadSolid(element, model.solids));
    Part part{.detail = element.Number("detail", 1), .plain = TraceSurface(model.solids.back())};
    if (part.plain.indices.empty())
        element.Fail("the part is empty");
    // Clamping changes a point only if a coordinate lies outside the reach. Measure relies on this
    // bound for its starting corners.
    if (std::ranges::any_of(part.plain.points, [](vec3 at) { return glm::clamp(at, -ModelReach, ModelReach) != at; }))
        element.Fail(fmt::format("the part reaches beyond {}", ModelReach));

    const int base = AddMaterial(model, element, DefaultFinish);
    // Painting works on a copy, since outline meshes are built from `plain`.
    Surface surface = part.plain;
    std::vector<int> materials(surface.indices.size() / 3, base);
    for (const Element& paint : element.Children("paint"))
        Paint(surface, materials, ReadSolid(paint, model.solids), AddMaterial(model, paint, model.materials[base]));
    SplitAtBorders(part, surface, materials);
    model.parts.push_back(std::move(part));
}

void Measure(Model& model, float size) {
    vec3 low(ModelReach);
    vec3 high(-ModelReach);
    for (const Part& part : model.parts) {
        for (const vec3 point : part.plain.points) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    const vec3 extent = high - low;
    // Bounds from -1 to 3 on the longest axis give a centre of 1 there and, for size 2, a scale of
    // 0.5.
    model.centre = (low + high) / 2.0f;
    model.scale = size / std::max({extent.x, extent.y, extent.z});
}

} // namespace

float Model::DistanceTo(vec3 point) const {
    // The result never exceeds ModelReach, even far from every solid.
    float distance = ModelReach;
    for (const Field& solid : solids)
        distance = std::min(distance, solid(point));
    return distance;
}

bool Model::IsBuried(vec3 point, std::size_t ownPart, float margin) const {
    for (std::size_t part = 0; part < solids.size(); ++part) {
        // Solids are negative inside, so a margin of 0.05 asks for a value below -0.05.
        if (part != ownPart && solids[part](point) < -margin)
            return true;
    }
    return false;
}

Model ReadModel(const Element& item) {
    Model model;
    for (const Element& child : item.Children()) {
        if (child.Name() == "part")
            AddPart(model, child);
        else if (child.Name() != "variant")
            child.Fail("an item holds only <part> and <variant>");
    }
    // Measure needs points: without them its corners would stay swapped and the scale would be
    // negative.
    if (model.parts.empty())
        item.Fail("the item has no part");
    Measure(model, item.Number("size", 1));
    return model;
}

} // namespace Bake
