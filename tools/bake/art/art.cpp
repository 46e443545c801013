// Bakes SVG drawings into sprites: once per colour ramp that they ask for, with the drawings they reuse set into them.
#include "bake/art/canvas.h"
#include "bake/pipeline/source.h"
#include "bake/recipes.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <map>

namespace Bake {
namespace {

namespace fs = std::filesystem;

// Turns each drawing into a job that renders it to PNG. PlanArt first gathers the drawings of both
// folders, with ramp colours written into their text, because any of them may reuse any other.
// SpriteJob then has Compose replace the image references, which recurses through SetIn, and
// measures the result. What the job's closure needs it holds by value, so it can run after the
// drawings are gone. The revision is part of each fingerprint: a change in rendering that leaves
// the markup alike shows there only through a new value.
constexpr std::string_view Revision = "art 1";
constexpr int MaxSide = 4096;
constexpr int MaxNesting = 8;
// Each stands in a drawing as a placeholder such as $base. No name here begins with another, so
// the order of replacement does not matter; a name that extended another would break that.
constexpr const char* Shades[] = {"light", "base", "lip", "edge"};

/// Drawings by sprite key, with their ramp's colours already in place.
using Drawings = std::map<std::string, Source>;
using Ramps = std::map<std::string, Element>;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text. PrefixIds inserts text that contains what it
    // looks for, and would otherwise never finish.
    for (auto at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

Ramps ReadRamps(const fs::path& file) {
    Ramps ramps;
    // Without the file there are no ramps, and a drawing that asks for one fails in AddDrawings.
    if (fs::exists(file)) {
        for (const Element& ramp : Element::Parse(ReadSource(file)).Children("ramp"))
            ramps.emplace(ramp.Text("name"), ramp);
    }
    return ramps;
}

/// The `name` of each drawing becomes the suffix that its keys carry.
void AddDrawings(const fs::path& folder, const std::string& keyPrefix, const Ramps& ramps, Drawings& drawings) {
    for (const Source& source : ReadSources(folder, {".svg"})) {
        const Element root = Element::Parse(source);
        const auto add = [&](const std::string& suffix, std::string text) {
            const std::string key = keyPrefix + source.name + suffix;
            // The second field holds the suffix, not the file's name, for SpriteJob to append to
            // further keys. With the ramps "red blue", button.svg becomes button_red and
            // button_blue. A key already taken fails and names the drawing that holds it.
            if (!drawings.try_emplace(key, Source{source.path, suffix, std::move(text)}).second)
                root.Fail(fmt::format("{} is also drawn by {}", key, drawings.at(key).path.string()));
        };
        if (!root.Has("data-ramps"))
            add("", source.text);

        for (const std::string& ramp : Words(root.Text("data-ramps", ""))) {
            if (!ramps.contains(ramp))
                root.Fail(fmt::format("there is no ramp \"{}\"", ramp));
            std::string text = source.text;
            for (const char* shade : Shades)
                ReplaceAll(text, fmt::format("${}", shade), ramps.at(ramp).Text(shade));
            add("_" + ramp, std::move(text));
        }
    }
}

/// Keeps the ids of a reused drawing from meeting those of the drawing around it.
void PrefixIds(std::string& svg, const std::string& prefix) {
    // The space before id keeps out attributes that merely end in those letters, such as data-id.
    // Definitions and references get the same prefix, so they still match.
    for (const std::string mention : {" id=\"", "url(#", "href=\"#"})
        ReplaceAll(svg, mention, mention + prefix);
}

Element Compose(const Source& source, const Drawings& drawings, int depth);

/// Turns `<image href="key">` into a group that holds the drawing itself, which stays sharp at any size.
void SetIn(const Element& image, const std::string& idPrefix, const Drawings& drawings, int depth) {
    const std::string key = image.Text("href");
    if (!drawings.contains(key))
        image.Fail(fmt::format("there is no drawing \"{}\"", key));
    // A drawing that reuses itself, directly or through others, would recurse for ever; the depth
    // stops it.
    if (depth > MaxNesting)
        image.Fail(fmt::format("\"{}\" contains itself", key));

    // The inner drawing is complete before its ids are prefixed, so prefixes stack up: an id "a"
    // two levels down may end as "use1-use2-a".
    std::string svg = Compose(drawings.at(key), drawings, depth + 1).Markup();
    PrefixIds(svg, idPrefix);

    pugi::xml_node group = image.Node();
    group.set_name("g");
    group.remove_attribute("href");
    group.append_buffer(svg.data(), svg.size());
    // The drawing's own svg element, just appended. Placement moves onto it because a group has no
    // x or width, while other attributes, such as a transform, stay on the group.
    pugi::xml_node inner = group.last_child();
    for (const char* placement : {"x", "y", "width", "height", "preserveAspectRatio"}) {
        if (const pugi::xml_attribute given = group.attribute(placement)) {
            inner.remove_attribute(placement);
            // Copied before it is removed, since removal destroys the attribute.
            inner.append_copy(given);
            group.remove_attribute(given);
        }
    }
}

Element Compose(const Source& source, const Drawings& drawings, int depth) {
    const Element root = Element::Parse(source);
    // The drawing scales to a new width and height only if it has a viewBox. One of 100 by 50 gets
    // "0 0 100 50".
    if (!root.Has("viewBox"))
        root.Node().append_attribute("viewBox") =
            fmt::format("0 0 {} {}", root.Number("width"), root.Number("height")).c_str();

    int count = 0;
    // The images are collected before the first is replaced, so those brought in by SetIn are not
    // visited again. The count gives two uses of one drawing separate ids.
    for (const pugi::xpath_node image : root.Node().select_nodes(".//image"))
        SetIn(root.At(image.node()), fmt::format("use{}-", ++count), drawings, depth);
    return root;
}

/// The sprite's density and slice margins in the form that the asset store reads; empty for a plain picture.
std::string MetricsOf(const Element& root, glm::vec2 size, float density) {
    std::vector<float> slice = root.Numbers("data-slice", 4);
    if (slice.empty() && density == 1)
        return {};

    // A drawing with only a density gets four margins of 0. Margins are compared with the size
    // before density is applied, and may meet exactly.
    slice.resize(4);
    if (slice[0] + slice[2] > size.x || slice[1] + slice[3] > size.y)
        root.Fail("the slice margins overlap");
    return fmt::format("{} {}\n", density, fmt::join(slice, " "));
}

Job SpriteJob(const std::string& key, const Source& source, const Drawings& drawings) {
    const Element root = Compose(source, drawings, 0);
    const glm::vec2 size(root.Number("width"), root.Number("height"));
    const float density = root.Number("data-scale", 1);
    const glm::ivec2 pixels(glm::round(size * density));
    // Clamping changes a side that is below 1 or above the limit, so one comparison catches both.
    if (glm::clamp(pixels, 1, MaxSide) != pixels)
        root.Fail(fmt::format("a sprite is 1 to {} pixels a side", MaxSide));

    std::vector<std::string> keys{key};
    // Further keys take the same ramp suffix, and all keys share one rendering.
    for (const std::string& further : root.FurtherKeys())
        keys.push_back(further + source.name);

    const std::string svg = root.Markup();
    const auto make = [svg, pixels, keys, metrics = MetricsOf(root, size, density)] {
        Canvas canvas(pixels);
        canvas.DrawSvg(svg);
        const std::string png = canvas.ToPng();

        BakedFiles files;
        for (const std::string& each : keys) {
            files.push_back({each + ".png", png});
            if (!metrics.empty())
                files.push_back({each + ".metrics", metrics});
        }
        return files;
    };
    // The path alone would be the same for every ramp of a file; the suffix tells the jobs apart.
    // The markup already holds the reused drawings, so a change in one of them changes this
    // fingerprint too.
    return {source.path.string() + source.name, Fingerprint({Revision, fmt::to_string(fmt::join(keys, " ")), svg}),
            make};
}

} // namespace

Jobs PlanArt(const fs::path& content) {
    const Ramps ramps = ReadRamps(content / "art/ramps.xml");
    Drawings drawings;
    AddDrawings(content / "art", "", ramps, drawings);
    AddDrawings(content / "host", "host/", ramps, drawings);

    Jobs jobs;
    for (const auto& [key, source] : drawings)
        jobs.push_back(SpriteJob(key, source, drawings));
    return jobs;
}

} // namespace Bake
