/*
 * Bakes small content folders and checks what the store and the decoders accept. Keys must stay
 * inside the folder, downloaded bytes must form a whole picture, and an encoded mesh must be
 * complete and consistent. It also checks that the store shares a sprite while someone holds it,
 * without keeping it alive itself.
 */
#include "support/bake_test.h"

namespace Engine {
namespace {

using AssetStoreTest = Bake::BakeTest;

TEST_F(AssetStoreTest, AKeyThatWouldLeaveTheFolderNamesNoAsset) {
    Write("data/Inner/note.txt", "inside");
    const AssetStore assets = Baked();
    // The plain key has to work first, or the refusals below would prove nothing.
    ASSERT_EQ(assets.LoadText("Inner/note"), "inside");

    // The keys climb out at once, climb out after entering a folder, give a full path, and carry a
    // zero byte. The length 15 counts the 14 characters of the name and that zero, at which a C
    // file call would stop reading and find the real file.
    const std::string outside[] = {"../content/data/Inner/note", "Inner/../../content/data/Inner/note",
                                   Content() / "data/Inner/note", std::string("Inner/note.txt\0", 15)};
    for (const std::string& key : outside) {
        EXPECT_THROW(assets.LoadText(key), MissingAsset) << key;
        EXPECT_FALSE(assets.ReadFile(key + ".txt")) << key;
    }
    EXPECT_TRUE(assets.Keys(AssetKind::Text, "..").empty());
    // A name too long for the file system is simply absent and must not raise an error.
    EXPECT_FALSE(assets.Contains(AssetKind::Text, std::string(5000, 'a')));
}

TEST_F(AssetStoreTest, DownloadedBytesBecomeASpriteOnlyWhenTheyAreAWholePictureOfAReasonableSize) {
    Write("host/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="2"/>)");
    const std::string png = Baked().ReadFile("host/dot.png").value();
    EXPECT_EQ(SpriteFromBytes(png)->Size(), glm::vec2(3, 2));
    // The second sprite gets a callback that supplies its bytes; creating it and decoding it once
    // may ask for them exactly one time.
    int asked = 0;
    const SpritePtr reread = SpriteFromBytes(png, [&] {
        ++asked;
        return png;
    });
    EXPECT_EQ(reread->picture->Decode(), SpriteFromBytes(png)->picture->Decode());
    EXPECT_EQ(asked, 1);

    std::string huge = png;
    // A PNG keeps its width big-endian in bytes 16 to 19, so a 1 in byte 17 turns 3 into 65536 + 3
    // = 65539.
    huge[17] = 1;
    std::string damaged = png;
    // The data begins 4 bytes after the start of the IDAT tag. Flipping one bit in it breaks the
    // chunk's checksum while the header stays valid.
    damaged[png.find("IDAT") + 6] ^= 1;
    for (const std::string& bytes : {std::string(), std::string("<html>404</html>"), png.substr(0, 40), huge, damaged})
        EXPECT_EQ(SpriteFromBytes(bytes), nullptr);
}

// What a screen or a level showed goes with it, while whatever shows a picture still has the one that the store gives.
TEST_F(AssetStoreTest, ASpriteIsOneWhileItIsHeldAndIsNotKeptAfter) {
    Write("host/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="2"/>)");
    const AssetStore assets = Baked();
    SpritePtr held = assets.LoadSprite("host/dot");
    EXPECT_EQ(assets.LoadSprite("host/dot"), held);

    // A weak pointer does not keep the sprite alive, so it expires on the reset only if the store
    // holds no strong one.
    const std::weak_ptr<const Sprite> shown = held;
    held.reset();
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(assets.LoadSprite("host/dot")->Size(), glm::vec2(3, 2));
}

TEST(MeshTest, ACutOrInconsistentMeshIsRefused) {
    Mesh mesh{std::vector<MeshVertex>(4), {0, 1, 2, 0, 2, 3}, {{0, 4}}};
    mesh.coarser = std::make_shared<const Mesh>(Mesh{std::vector<MeshVertex>(3), {0, 1, 2}, {{0, 3}}});
    const std::string bytes = EncodeMesh(mesh);
    const Mesh decoded = DecodeMesh(bytes);
    EXPECT_EQ(decoded.indices, mesh.indices);
    ASSERT_NE(decoded.coarser, nullptr);
    EXPECT_EQ(decoded.coarser->indices, mesh.coarser->indices);
    EXPECT_EQ(decoded.coarser->coarser, nullptr);
    // Every proper prefix must be refused, wherever the cut falls, and so must a single byte too
    // many.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(DecodeMesh(bytes.substr(0, length)), std::runtime_error);
    EXPECT_THROW(DecodeMesh(bytes + '\0'), std::runtime_error);

    // Each sub-mesh has its own material, in both.
    mesh.coarser = std::make_shared<const Mesh>(Mesh{std::vector<MeshVertex>(3), {0, 1, 2}, {{0, 1}, {1, 2}}});
    EXPECT_THROW(DecodeMesh(EncodeMesh(mesh)), std::runtime_error);
    // The coarser mesh is removed so that only the bad index can cause the refusal: 4 vertices
    // allow 0 to 3.
    mesh.coarser = nullptr;
    mesh.indices.back() = 4;
    EXPECT_THROW(DecodeMesh(EncodeMesh(mesh)), std::runtime_error);
}

} // namespace
} // namespace Engine
