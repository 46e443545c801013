// The fixture of tests that bake a few sources of their own.
#pragma once

#include "bake/recipes.h"
#include "engine/assets/asset_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Bake {

// Sources written into the content folder are baked into the assets folder beside it, both inside
// one temporary folder that the fixture owns.
class BakeTest : public testing::Test {
protected:
    std::filesystem::path Content() const { return _folder.Path() / "content"; }
    std::filesystem::path Output() const { return _folder.Path() / "assets"; }

    void Write(const std::string& path, std::string_view text) const {
        // Opening a file for writing does not create its missing folders.
        std::filesystem::create_directories((Content() / path).parent_path());
        std::ofstream(Content() / path) << text;
    }

    BakeResult TryBake() const {
        std::ostringstream progress;
        return BakeContent(Content(), {.output = Output()}, progress);
    }

    Engine::AssetStore Baked() const {
        // Bakes at each call; a fatal assertion cannot be used in a function that returns a value.
        EXPECT_EQ(TryBake().errors, std::vector<std::string>{});
        return Engine::AssetStore(Output());
    }

private:
    Corvantis::Tessary::TempFolder _folder;
};

} // namespace Bake
