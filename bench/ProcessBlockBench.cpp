// Cost of one processBlock of the plug-in, side by side with the JUCE processing it is built
// from (the floor), for 64-, 512- and 2048-sample stereo blocks at 48 kHz.
//
// Options: --rounds=N (pairs of batches per case, default 301), --batch-ms=X (the plug-in's time
// per batch, default 1), --quick (a few short rounds: a smoke run, not a measurement),
// --filter=TEXT (only the cases whose "case/block" name contains TEXT).

#include "FloorRunner.h"
#include "PairedTimer.h"
#include "PluginRunner.h"
#include "SummaryTable.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

    PairedTimer::Settings settings;
    std::string filter;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (startsWith(arg, "--rounds="))
            settings.rounds = std::atoi(arg.c_str() + 9);
        else if (startsWith(arg, "--batch-ms="))
            settings.batchSeconds = std::atof(arg.c_str() + 11) * 1e-3;
        else if (arg == "--quick")
            settings = {9, 0.2e-3};
        else if (startsWith(arg, "--filter="))
            filter = arg.substr(9);
        else
            return usage(argv[0]);
    }
    if (settings.rounds < 1 || !(settings.batchSeconds > 0.0))
        return usage(argv[0]);

    std::printf("processBlock, stereo at 48 kHz: plug-in and floor take turns in %d pairs of "
                "batches of about %.2f ms;\ntimes and ratio are medians, IQR the ratio's "
                "interquartile range (thread CPU time).\n\n",
                settings.rounds, settings.batchSeconds * 1e3);
    const PairedTimer timer(settings);
    const SummaryTable table(sampleRate);
    table.printHeader();
    for (const auto& c : cases)
    {
        for (int block : {64, 512, 2048})
        {
            const std::string name = std::string(c.name) + "/" + std::to_string(block);
            if (name.find(filter) == std::string::npos)
                continue;
            PluginRunner plugin(c.benchCase, block, sampleRate, maxBlock);
            // With the main switch off the floor would do no work at all.
            if (c.benchCase == BenchCase::mainSwitchOff)
            {
                table.printRow(name, block, timer.measure(plugin, nullptr));
                continue;
            }
            FloorRunner floor(c.benchCase == BenchCase::compressor, block, sampleRate, maxBlock);
            table.printRow(name, block, timer.measure(plugin, &floor));
        }
    }
    return 0;
}
