/*
 * Runs small hand-made jobs through RunJobs and checks both the returned BakeResult and what ends
 * up in the output folder. What one run knows of the last is kept on disk, so consecutive Run
 * calls in a test stand for consecutive bakes and their order matters. Files are mostly read back
 * through an asset store, as a consumer of the bake would see them.
 */
#include "support/bake_test.h"

#include <gmock/gmock.h>

#include <thread>

namespace Bake {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

class BakeryTest : public BakeTest {
protected:
    BakeResult Run(const Jobs& jobs, const fs::path& cache = {}) {
        std::ostringstream progress;
        return RunJobs(jobs, {.output = Output(), .cache = cache}, progress);
    }

    static Job Making(const std::string& file, const std::string& bytes) { return ReadyJob(file, {{file, bytes}}); }
};

TEST_F(BakeryTest, RunsOnlyWhatChangedOrWentMissingAndRemovesWhatNoJobMakes) {
    EXPECT_EQ(Run({Making("a.txt", "1"), Making("b.txt", "1"), Making("c.txt", "1")}).jobsRun, 3);
    EXPECT_EQ(Run({Making("a.txt", "1"), Making("b.txt", "1"), Making("c.txt", "1")}).jobsRun, 0);

    fs::remove(Output() / "b.txt");
    // a has new bytes and b has lost its file, so both run; c has no job any more, so its file
    // must be gone from the keys below.
    EXPECT_EQ(Run({Making("a.txt", "2"), Making("b.txt", "1")}).jobsRun, 2);
    const Engine::AssetStore assets(Output());
    EXPECT_THAT(assets.Keys(Engine::AssetKind::Text), ElementsAre("a", "b"));
    EXPECT_EQ(assets.LoadText("a"), "2");
}

TEST_F(BakeryTest, ARerunJobRewritesOnlyTheFilesThatCameOutDifferentAndReportsItsEnd) {
    const auto set = [](const char* second) { return Jobs{ReadyJob("set", {{"a.txt", "1"}, {"b.txt", second}})}; };
    Run(set("1"));
    // Backdating makes a rewrite visible: two writes in quick succession could carry the same time
    // on a coarse file clock.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* file : {"a.txt", "b.txt"})
        fs::last_write_time(Output() / file, longAgo);

    std::ostringstream progress;
    RunJobs(set("2"), {.output = Output()}, progress);
    EXPECT_EQ(fs::last_write_time(Output() / "a.txt"), longAgo);
    EXPECT_NE(fs::last_write_time(Output() / "b.txt"), longAgo);
    EXPECT_EQ(Engine::AssetStore(Output()).LoadText("b"), "2");
    EXPECT_THAT(progress.str(), HasSubstr("1 of 1"));
}

TEST_F(BakeryTest, AFailedJobStopsNoOtherAndFailsAgainUntilItIsMended) {
    const Job failing{"broken.svg", 1, []() -> BakedFiles { throw std::runtime_error("no ink"); }};
    // The second attempt has unchanged input, so it shows that a failure is not remembered as
    // finished work.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT(Run({failing, Making("a.txt", "1")}).errors, ElementsAre("broken.svg: no ink"));
    EXPECT_TRUE(fs::exists(Output() / "a.txt"));
}

TEST_F(BakeryTest, TheSurvivorOfTwoJobsThatMadeOneFileWritesItAgain) {
    const Job first = ReadyJob("first", {{"a.txt", "1"}});
    const Job second = ReadyJob("second", {{"a.txt", "2"}});
    Run({first});
    EXPECT_THAT(Run({first, second}).errors, ElementsAre(HasSubstr("a.txt is also baked from first")));
    // first is the same job as in the opening run, yet it may not be skipped, since second may
    // have replaced its file.
    EXPECT_THAT(Run({first}).errors, ElementsAre());
    EXPECT_EQ(Engine::AssetStore(Output()).LoadText("a"), "1");
}

TEST_F(BakeryTest, ASlowResultComesFromTheCacheIntoAnotherBuild) {
    using namespace std::string_literals;
    // The s suffix keeps what follows the embedded zero; a plain literal would end at "lines".
    const std::string bytes = "two\nlines\0and more"s;
    const auto slowly = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        return BakedFiles{{"a.txt", bytes}, {"b.txt", ""}};
    };
    Run({{"slow", 7, slowly}}, Content());
    fs::remove_all(Output());

    // With the output wiped and no function to call, the files can come from nowhere but the
    // cache, under the same name and number.
    EXPECT_THAT(Run({{"slow", 7, nullptr}}, Content()).errors, ElementsAre());
    EXPECT_EQ(Engine::AssetStore(Output()).LoadText("a"), bytes);
    EXPECT_TRUE(fs::exists(Output() / "b.txt"));
}

} // namespace
} // namespace Bake
