// tessary-sheet: draws each toy as the bake meshes it for the field, from its icon's side and from all six sides, so
// that one look tells whether it can be known however it lies in a heap. The second row is the coarser mesh that a
// phone draws.
#include "bake/items/catalog.h"
#include "bake/items/icon.h"
#include "bake/items/meshing.h"

#include <CLI/CLI.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

constexpr int Side = 256;
/// The floor of the field, premultiplied.
constexpr glm::vec4 Ground(0x17 / 255.0f, 0x70 / 255.0f, 0x6A / 255.0f, 1);

/// Front, back, both flanks, top and bottom, as the field's camera would see a toy that lay so.
std::vector<glm::quat> Sides() {
    const auto turn = [](float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); };
    return {glm::quat(1, 0, 0, 0), turn(180, {0, 1, 0}), turn(90, {0, 1, 0}),
            turn(-90, {0, 1, 0}),  turn(-90, {1, 0, 0}), turn(90, {1, 0, 0})};
}

void DrawStrip(const Bake::CatalogModel& entry, const std::filesystem::path& folder) {
    const Bake::Element& root = entry.Root();
    const Bake::Model model = Bake::ReadModel(root);
    const Engine::Mesh mesh = Bake::FieldMesh(model, root);
    std::vector<glm::quat> poses{Bake::ReadPose(root)};
    std::ranges::copy(Sides(), std::back_inserter(poses));

    Bake::Canvas canvas({Side * static_cast<int>(poses.size()), 2 * Side});
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const int left = Side * static_cast<int>(i);
        Bake::PaintIcon(mesh, poses[i], model.palette, canvas, {left, 0}, Ground);
        Bake::PaintIcon(*mesh.coarser, poses[i], model.palette, canvas, {left, Side}, Ground);
    }
    std::ofstream(folder / (entry.theme + "_" + entry.name + ".png"), std::ios::binary) << canvas.ToPng();
}

} // namespace

int main(int argc, char** argv) {
    std::string content;
    std::string output;
    std::vector<std::string> only;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);

    CLI::App app("Draws every toy from seven sides, finer and coarser, one sheet a toy, named after its theme and id.");
    app.add_option("content", content, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", output, "The folder of the strips")->required();
    app.add_option("--only", only, "Only these toys, by id or theme");
    app.add_option("-j,--jobs", jobs, "How many toys are meshed at once");
    CLI11_PARSE(app, argc, argv);

    try {
        std::vector<Bake::CatalogModel> models = Bake::ReadCatalog(std::filesystem::canonical(content));
        std::erase_if(models, [&](const Bake::CatalogModel& model) {
            return !only.empty() && std::ranges::count(only, model.name) + std::ranges::count(only, model.theme) == 0;
        });
        std::filesystem::create_directories(output);

        std::atomic<std::size_t> next = 0;
        std::mutex errors;
        int failures = 0;
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < std::max(1u, jobs); ++i) {
            workers.emplace_back([&] {
                for (std::size_t model = next++; model < models.size(); model = next++) {
                    try {
                        DrawStrip(models[model], output);
                    } catch (const std::exception& error) {
                        const std::scoped_lock lock(errors);
                        std::cerr << error.what() << '\n';
                        ++failures;
                    }
                }
            });
        }
        workers.clear();
        return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
