// tessary-soak: runs trials of one kind, and names the seed of each that fails.
#include "helmsa/errors.h"
#include "soak/trial.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <functional>

using namespace Corvantis::Tessary;

int main(int argc, char** argv) {
    std::string diskSize = "3m";
    // The keys double as the accepted values of the kind argument, because CLI::IsMember checks
    // against this same map. The disk entry holds diskSize by reference, so it sees the value that
    // the parser stores later.
    const std::map<std::string, std::function<void(std::uint64_t)>> trials{
        {"monkey", MonkeyTrial},  {"kill", KillTrial},
        {"damage", DamageTrial},  {"weather", WeatherTrial},
        {"career", CareerTrial},  {"clock", ClockTrial},
        {"lessons", LessonTrial}, {"disk", [&](auto seed) { DiskTrial(seed, diskSize); }},
    };
    std::string kind;
    std::uint64_t first = 0, count = 1, step = 1;
    CLI::App app("Tries to break Quenby Glade. A trial replays from its kind and its seed.");
    app.add_option("kind", kind, "The kind of trial")->required()->check(CLI::IsMember(trials));
    app.add_option("--seed", first, "The first seed");
    app.add_option("--count", count, "How many trials");
    app.add_option("--step", step, "From one seed to the next");
    app.add_option("--disk-size", diskSize, "The size of the disk trial's file system, as tmpfs takes it: 300k, 3m");
    CLI11_PARSE(app, argc, argv);

    // Unbuffered, so that the last line names the seed even after a crash.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int failures = 0;
    // With a first seed of 10, a count of 3 and a step of 4 the bound is 22, so the seeds 10, 14
    // and 18 run.
    for (std::uint64_t seed = first; seed < first + count * step; seed += step) {
        fmt::print("{} --seed {}\n", kind, seed);
        try {
            // What a trial throws is caught here, so one failure is printed and counted and the
            // loop goes on to the next seed.
            trials.at(kind)(seed);
        } catch (...) {
            fmt::print("FAILED: {} --seed {}: {}\n", kind, seed, Helmsa::ErrorText(std::current_exception()));
            ++failures;
        }
    }
    // The exit status says whether something failed, not how much: one failure and ten both give
    // 1.
    return failures == 0 ? 0 : 1;
}
