// What the game needs of the shipped levels and sounds, beyond what the bake itself refuses.
#include "engine/assets/asset_store.h"
#include "engine/assets/mesh.h"
#include "support/game_test.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <ranges>

namespace Corvantis::Tessary {
namespace {

class ShippedContentTest : public GameTest {
protected:
    const Engine::AssetStore& Assets() { return GetWorld().Get<Engine::AssetStore>(); }
    Json Load(const std::string& key) { return Json::parse(Assets().LoadText(key)); }
    // For example, "easy" and 12 load Levels/levels_base/easy/level12.
    Json LevelFile(std::string_view variant, int number) {
        return Load(fmt::format("Levels/levels_base/{}/level{}", variant, number));
    }

    // Counts on a 44-byte head followed by nothing but 16-bit samples: a file of 48 bytes gives
    // two. In a stereo sound left and right alternate, so even places are left and odd ones right.
    // The bytes are copied as they are, which suits a little-endian machine, the order that WAV
    // uses.
    std::vector<std::int16_t> Samples(const std::string& key) {
        constexpr std::size_t HeadSize = 44;
        const std::string wav = Assets().ReadFile(key + ".wav").value();
        std::vector<std::int16_t> samples((wav.size() - HeadSize) / 2);
        std::memcpy(samples.data(), wav.data() + HeadSize, samples.size() * 2);
        return samples;
    }
};

// Gives 0 for an empty list, so a level without such entries fails a minimum instead of throwing.
int Most(const Json& entries) {
    int most = 0;
    for (const Json& entry : entries)
        most = std::max(most, entry["count"].get<int>());
    return most;
}

/// CIE lightness and the yellow-blue axis: the two that a player without red-green vision still sees.
glm::vec2 LightnessAndBlue(const std::uint8_t* rgb) {
    // Undoes the sRGB curve, since the weights below hold for linear light.
    const auto linear = [](std::uint8_t value) {
        const float c = value / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const float r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    // The cube root of CIELAB, with its straight piece near zero where the root would be too
    // steep.
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    const float y = f(0.2126f * r + 0.7152f * g + 0.0722f * b);
    // Divided by the Z of the white point so that greys come out near 0 on the blue axis. Y needs
    // no such step, as its weights add up to 1.
    const float z = f((0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f);
    // White gives about (100, 0) and black (0, 0); blue is negative on the second axis and yellow
    // positive.
    return {116 * y - 16, 200 * (y - z)};
}

TEST_F(ShippedContentTest, RecolouringsOfAToyDifferInLightnessOrBlue) {
    // Items that share a bundle and a model differ by texture alone, so these are the groups to
    // compare within.
    std::map<std::string, std::vector<std::pair<std::string, Engine::Pixels>>> byModel;
    for (const char* catalogue : {"Items/Data", "SpecialItems/Data"}) {
        const Json items = Load(catalogue);
        for (const Json& item : items["itemsData"]) {
            const std::string bundle = item["bundle"];
            const std::string folder = bundle == "Special" ? "SpecialItems" : "Items/" + bundle;
            const Engine::SpritePtr texture =
                Assets().LoadSprite(folder + "/Textures/" + item["texture"].get<std::string>());
            byModel[bundle + "/" + item["fbx"].get<std::string>()].emplace_back(item["id"], texture->picture->Decode());
        }
    }
    for (const auto& [model, items] : byModel) {
        for (std::size_t first = 0; first < items.size(); ++first) {
            for (std::size_t second = first + 1; second < items.size(); ++second) {
                const Engine::Pixels& one = items[first].second;
                const Engine::Pixels& other = items[second].second;
                // The two maxima are kept apart and may come from different texels. Both textures
                // are walked with one index, so those of one model must have the same size.
                glm::vec2 most{0};
                for (std::size_t at = 0; at < one.size(); at += 4)
                    most = glm::max(most, glm::abs(LightnessAndBlue(&one[at]) - LightnessAndBlue(&other[at])));
                // One axis is enough: lightness 40 against 58 at a single texel differs by 18 and
                // passes, whatever the blue axis says.
                EXPECT_TRUE(most.x >= 15 || most.y >= 25) << items[first].first << " and " << items[second].first;
            }
        }
    }
}

/// A patch of one colour: its triangles share points, and those of another colour never do.
struct Patch {
    // The v coordinate in the texture, which stands for the colour. It is compared exactly, so
    // both meshes must carry the same value for the same colour.
    float Row = 0;
    float Area = 0;
    // Holds a sum weighted by area while the triangles are being added, and becomes a position
    // only after the division by Area.
    glm::vec3 Centre{0};
    // Distance from the centre to the patch's farthest vertex.
    float Reach = 0;
};

// Finds connected patches with a union-find over vertex indices. Vertices at the same position but
// with different indices stay apart, and that is what separates touching colours.
std::vector<Patch> PatchesOf(const Engine::Mesh& mesh) {
    std::vector<std::uint32_t> parent(mesh.vertices.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&](std::uint32_t point) {
        // Hooks each visited point to its grandparent on the way up, which keeps later searches
        // short.
        while (parent[point] != point)
            point = parent[point] = parent[parent[point]];
        return point;
    };
    for (std::size_t corner = 0; corner < mesh.indices.size(); corner += 3) {
        // Triangles (0, 1, 2) and (2, 3, 4) end up under one root: the first hooks 1 and 2 to 0,
        // the second finds 0 from its corner 2 and hooks 3 and 4 to it.
        parent[root(mesh.indices[corner + 1])] = root(mesh.indices[corner]);
        parent[root(mesh.indices[corner + 2])] = root(mesh.indices[corner]);
    }
    std::map<std::uint32_t, Patch> byRoot;
    // A second pass is needed because a root can still change until the last triangle has been
    // joined.
    for (std::size_t corner = 0; corner < mesh.indices.size(); corner += 3) {
        const Engine::MeshVertex& a = mesh.vertices[mesh.indices[corner]];
        const glm::vec3 b = mesh.vertices[mesh.indices[corner + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[corner + 2]].position;
        const float area = glm::length(glm::cross(b - a.position, c - a.position)) / 2;
        Patch& patch = byRoot[root(mesh.indices[corner])];
        patch.Row = a.uv.y;
        patch.Area += area;
        // Weighting by area keeps the centre in place however finely the patch is divided, so
        // centres of the two meshes can be compared.
        patch.Centre += area * (a.position + b + c) / 3.0f;
    }
    std::vector<Patch> patches;
    for (auto& [first, patch] : byRoot) {
        // The lower bound avoids dividing by zero where all triangles of a patch are degenerate.
        patch.Centre /= std::max(patch.Area, 1e-9f);
        // A vertex that no triangle uses is its own root and has no entry in byRoot, so it affects
        // no patch.
        for (std::size_t point = 0; point < mesh.vertices.size(); ++point) {
            if (root(static_cast<std::uint32_t>(point)) == first)
                patch.Reach = std::max(patch.Reach, glm::distance(mesh.vertices[point].position, patch.Centre));
        }
        patches.push_back(patch);
    }
    return patches;
}

// A small window draws the coarser mesh, and a ladybird without its spots or a bus with triangles for windows is
// another toy there.
TEST_F(ShippedContentTest, EveryMarkOfAToyKeepsItsPlaceAndMostOfItsSizeOnTheCoarserMesh) {
    constexpr float LeastKept = 0.6f;
    constexpr float Nearby = 0.05f;
    const std::vector<std::string> keys = Assets().Keys(Engine::AssetKind::ItemPrefab);
    // Without this the loop below would pass on an empty store.
    ASSERT_GT(keys.size(), 100u);
    for (const std::string& key : keys) {
        const std::shared_ptr<const Engine::Mesh> mesh = Assets().LoadItemPrefab(key)->mesh;
        ASSERT_TRUE(mesh->coarser) << key;
        const std::vector<Patch> coarser = PatchesOf(*mesh->coarser);
        for (const Patch& mark : PatchesOf(*mesh)) {
            float kept = 0;
            // Adds up the pieces because the coarser mesh may break a mark into several. A mark of
            // area 0.5 needs pieces of its row adding up to 0.3, each centred within the mark's
            // reach and a little more.
            for (const Patch& patch : coarser) {
                if (patch.Row == mark.Row && glm::distance(patch.Centre, mark.Centre) <= mark.Reach + Nearby)
                    kept += patch.Area;
            }
            EXPECT_GE(kept, LeastKept * mark.Area) << key << ": the patch of colour row " << mark.Row << " at "
                                                   << mark.Centre.x << " " << mark.Centre.y << " " << mark.Centre.z;
        }
    }
}

TEST_F(ShippedContentTest, EveryLevelHasBothVariantsAndATargetForLightning) {
    // Flattened, every value sits under its full path, so the setting is found wherever the config
    // nests it.
    const Json config = Load("Config/GlobalConfig").flatten();
    const auto lightningSetting = [&](const std::string& name) {
        for (const auto& [path, value] : config.items()) {
            if (path.ends_with("/boostType") && value == "Lightning")
                return config.at(path.substr(0, path.rfind('/') + 1) + name).get<int>();
        }
        throw std::runtime_error("lightning is not configured");
    };
    const int struck = lightningSetting("value");
    const int unlockLevel = lightningSetting("unlockLevel");

    for (int number = 0; number <= 2000; ++number) {
        // Stops at the first bad level, as one mistake could otherwise repeat over two thousand of
        // them.
        const Json normal = LevelFile("normal", number);
        const Json easy = LevelFile("easy", number);
        ASSERT_EQ(easy["goal"], normal["goal"]) << number;
        ASSERT_GT(easy["time"], normal["time"]) << number;
        // Once the boost is unlocked, the larger kind of either field must have enough items for
        // it. If it strikes 9, fields whose largest counts are 12 and 6 fail, since the smaller
        // one decides.
        ASSERT_TRUE(number < unlockLevel || std::min(Most(normal["field"]), Most(easy["field"])) >= struck) << number;
    }
}

TEST_F(ShippedContentTest, ChallengeWindowsFitTheirPeriodsAndTheRushCanBePlayed) {
    constexpr int HoursInAWeek = 7 * 24;
    const Json config = Load("Config/GlobalConfig");
    // A period starts on a Saturday, and a window that crossed into the next one would overlap it.
    for (const char* section : {"gemChallengeConfig", "coinsChallengeConfig"}) {
        const Json& challenge = config.at(section);
        const int repeatWeeks = challenge.at("repeatWeeks");
        const int startDay = challenge.at("startDay");
        const int duration = challenge.at("duration");
        EXPECT_GE(repeatWeeks, 1) << section;
        EXPECT_GE(startDay, 0) << section;
        EXPECT_GT(duration, 0) << section;
        // startDay counts days from the period's start and duration is in hours. With one week,
        // day 2 and 96 hours end at hour 144 of 168; day 4 with the same length would end at 192
        // and fail.
        EXPECT_LE(startDay * 24 + duration, repeatWeeks * HoursInAWeek) << section;
    }

    // at() throws on a missing key, so a setting that was renamed or removed fails the test too.
    const Json& rush = config.at("planeRushConfig");
    EXPECT_GT(rush.at("MovementChanceByTime").at("TimeInMinutes").get<double>(), 0);
    const Json& share = rush.at("FirstLevelEnemyPercent");
    EXPECT_LE(share.at("MinPercent").get<int>(), share.at("MaxPercent").get<int>());
    EXPECT_LE(share.at("MaxPercent").get<int>(), 100);
    EXPECT_FALSE(rush.at("MovementChanceAfterWin").at("StreakMovementChances").empty());
}

/// The loudest twentieth of a second of a stereo sound, in decibels below full scale: what a player hears of it.
double LoudestMoment(const std::vector<std::int16_t>& samples) {
    // 4410 values are 2205 stereo pairs at 44100 a second; a shorter sound is measured whole.
    // There must be at least two samples, since the loop steps by half a window.
    const std::size_t window = std::min<std::size_t>(44100 / 20 * 2, samples.size());
    double loudest = 0;
    // Windows overlap by half, so a burst on the border of two is caught nearly whole by the one
    // between them.
    for (std::size_t at = 0; at + window <= samples.size(); at += window / 2) {
        // A double, because a few full-scale squares already exceed an int.
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    // The mean square is a power, hence 10 and not 20 before the logarithm. A steady tenth of full
    // scale gives -20, and silence gives minus infinity.
    return 10 * std::log10(loudest / (32768.0 * 32768.0));
}

TEST_F(ShippedContentTest, NoSoundIsFaintOrClippedOrOutOfStepAndLoopsHaveNoSeam) {
    std::map<std::string, double> loudness;
    for (const std::string& key : Assets().Keys(Engine::AssetKind::Sound)) {
        const std::vector<std::int16_t> samples = Samples(key);
        const auto [lowest, highest] = std::ranges::minmax(samples);
        EXPECT_GT(highest, 1500) << key;
        // Negating promotes to int, so the lowest value, -32768, does not overflow.
        EXPECT_LT(std::max<int>(highest, -lowest), 30000) << key;
        loudness[key] = LoudestMoment(samples);
    }
    // The effects stand within a range of each other, and the music stays under them.
    std::vector<double> levels;
    std::ranges::copy(loudness | std::views::values, std::back_inserter(levels));
    // Puts just the middle element in place; with an even count that is the upper of the two
    // middle ones.
    std::ranges::nth_element(levels, levels.begin() + std::ssize(levels) / 2);
    const double median = levels[levels.size() / 2];
    for (const auto& [key, level] : loudness)
        EXPECT_NEAR(level, median, 10) << key;
    // Music is also held to the range above, so it must lie between 3 and 10 decibels under the
    // median.
    EXPECT_LT(loudness.at("Audio/Music"), median - 3);
    for (const char* loop : {"Audio/Music", "Audio/ChimesLoop", "Audio/DiscoballLoop"}) {
        const std::vector<std::int16_t> samples = Samples(loop);
        // Compares the last right-hand sample with the first right-hand one, at index 1, because a
        // jump there is heard as a click at each repeat.
        EXPECT_NEAR(samples.back(), samples[1], 300) << loop;
    }
}

} // namespace
} // namespace Corvantis::Tessary
