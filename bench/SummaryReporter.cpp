/*
 * Records the CPU time per block of each Google Benchmark iteration run under its name. After the
 * console table it prints one summary row for each Plugin/ run, paired with its Floor/ twin.
 */
#include "SummaryReporter.h"

#include <cstdio>
#include <set>

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    // GetAdjustedCPUTime is per iteration in the run's time unit, and dividing by the multiplier
    // gives seconds.
    for (const auto& run : runs)
        if (run.run_type == Run::RT_Iteration && run.iterations > 0)
            secondsPerBlock[run.benchmark_name()] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
}

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();

    std::printf("\n%-28s %8s %12s %12s %8s %14s %10s\n", "case/block", "samples", "plugin us",
                "floor us", "ratio", "realtime x", "core %");
    for (const auto& [name, seconds] : secondsPerBlock)
    {
        if (name.rfind("Plugin/", 0) != 0)
            continue;
        const auto rest = name.substr(7);
        // The block size is the last segment: Plugin/fade/512 gives rest fade/512 and block 512.
        const auto block = std::stoi(rest.substr(rest.rfind('/') + 1));
        const double audioSeconds = block / 48000.0;
        const auto floor = secondsPerBlock.find("Floor/" + rest);
        // A missing Floor/ twin counts as 0 seconds, which prints as a dash ratio.
        const double floorSeconds = floor != secondsPerBlock.end() ? floor->second : 0.0;
        // A case whose floor does no work (the main switch off) has no ratio.
        char ratio[32] = "-";
        if (floorSeconds > 1.0e-8)
            std::snprintf(ratio, sizeof(ratio), "%.2f", seconds / floorSeconds);
        std::printf("%-28s %8d %12.3f %12.3f %8s %14.1f %10.3f\n", rest.c_str(), block,
                    seconds * 1e6, floorSeconds * 1e6, ratio, audioSeconds / seconds,
                    100.0 * seconds / audioSeconds);
    }
}
