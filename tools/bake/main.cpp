// tessary-bake: turns the text in the content folder into the assets that the game loads.
#include "bake/recipes.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Reads the folders and switches from the command line, hands them to BakeContent and turns the
// outcome into an exit code. Errors that the bake collected are printed one to a line on the error
// stream, while progress goes to standard output. An exception that ends the bake early is printed
// the same way, and either case exits with failure.
int main(int argc, char** argv) {
    std::string content;
    std::string output;
    std::string cache;
    bool force = false;

    CLI::App app("Bakes the game's content into assets, where it has changed.");
    app.add_option("content", content, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", output, "The folder of baked assets")->required();
    app.add_option("--cache", cache, "A folder in which builds share slow results")->envname("TESSARY_BAKE_CACHE");
    app.add_flag("--force", force, "Bake everything again");
    CLI11_PARSE(app, argc, argv);

    try {
        const Bake::BakeResult result =
            Bake::BakeContent(std::filesystem::canonical(content), {output, cache, force}, std::cout);
        for (const std::string& error : result.errors)
            std::cerr << error << '\n';
        return result.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
