// Cost of one processBlock of the plug-in, side by side with the JUCE processing it is built
// from (the floor), for 64-, 512- and 2048-sample stereo blocks at 48 kHz.
//
// Options: --rounds=N (pairs of batches per case, default 512), --batch-ms=X (the plug-in's time
// per batch, default 1), --quick (a few short rounds: a smoke run, not a measurement),
// --filter=TEXT (only the cases whose "case/block" name contains TEXT).

#include "FloorRunner.h"
#include "PairedTimer.h"
#include "PluginRunner.h"
#include "SummaryTable.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 2048;

struct NamedCase
{
    const char* name;
    BenchCase benchCase;
};

constexpr NamedCase cases[] = {{"defaults", BenchCase::defaults},
                               {"compressor", BenchCase::compressor},
                               {"fade", BenchCase::fade},
                               {"free20Hz", BenchCase::free20Hz},
                               {"mainSwitchOff", BenchCase::mainSwitchOff}};

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--rounds=N] [--batch-ms=X] [--quick] [--filter=TEXT]\n",
                 program);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    int rounds = 512;
    double batchSeconds = 1e-3;
    std::string filter;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (startsWith(arg, "--rounds="))
            rounds = std::atoi(arg.c_str() + 9);
        else if (startsWith(arg, "--batch-ms="))
            batchSeconds = std::atof(arg.c_str() + 11) * 1e-3;
        else if (arg == "--quick")
        {
            rounds = 9;
            batchSeconds = 0.2e-3;
        }
        else if (startsWith(arg, "--filter="))
            filter = arg.substr(9);
        else
            return usage(argv[0]);
    }
    if (rounds < 1 || !(batchSeconds > 0.0))
        return usage(argv[0]);

    struct Timed
    {
        std::string name;
        int block;
        std::unique_ptr<PluginRunner> plugin;
        std::unique_ptr<FloorRunner> floor; // none with the main switch off: it would do nothing
        std::unique_ptr<PairedTimer> timer;
    };
    std::vector<Timed> timed;
    for (const auto& c : cases)
        for (int block : {64, 512, 2048})
        {
            Timed t {std::string(c.name) + "/" + std::to_string(block), block, nullptr, nullptr,
                     nullptr};
            if (t.name.find(filter) == std::string::npos)
                continue;
            t.plugin = std::make_unique<PluginRunner>(c.benchCase, block, sampleRate, maxBlock);
            if (c.benchCase != BenchCase::mainSwitchOff)
                t.floor = std::make_unique<FloorRunner>(c.benchCase == BenchCase::compressor, block,
                                                        sampleRate, maxBlock);
            t.timer = std::make_unique<PairedTimer>(*t.plugin, t.floor.get(), batchSeconds);
            timed.push_back(std::move(t));
        }

    std::printf("processBlock, stereo at 48 kHz: plug-in and floor take turns in %d pairs of "
                "batches of about %.2f ms,\nround by round across all cases; times and ratio are "
                "medians, IQR the ratio's interquartile range\n(thread CPU time).\n\n",
                rounds, batchSeconds * 1e3);
    for (int round = 0; round < rounds; ++round)
        for (auto& t : timed)
            t.timer->runRound();

    const SummaryTable table(sampleRate);
    table.printHeader();
    for (const auto& t : timed)
        table.printRow(t.name, t.block, t.timer->result());
    return 0;
}
