/*
 * Formats the timer results as fixed-width columns: one header, then one row per case.
 */
#include "SummaryTable.h"

#include <cstdio>

void SummaryTable::printHeader() const
{
    std::printf("%-28s %8s %12s %12s %8s %13s %14s %10s\n", "case/block", "samples", "plugin us",
                "floor us", "ratio", "ratio IQR", "realtime x", "core %");
}

void SummaryTable::printRow(const std::string& name, int blockSize,
                            const PairedTimer::Result& r) const
{
    // For example, 512 samples at 48 kHz last 10.667 ms, so a plug-in time of 0.2 ms gives 53.3
    // realtime x and 1.875 core %.
    const double audioSeconds = blockSize / sampleRate;
    // A case whose floor does no work (the main switch off) has no ratio.
    char ratio[32] = "-";
    char spread[48] = "-";
    if (r.floorSeconds > 0.0)
    {
        std::snprintf(ratio, sizeof(ratio), "%.3f", r.ratio);
        std::snprintf(spread, sizeof(spread), "%.3f-%.3f", r.ratioLow, r.ratioHigh);
    }
    std::printf("%-28s %8d %12.3f %12.3f %8s %13s %14.1f %10.3f\n", name.c_str(), blockSize,
                r.pluginSeconds * 1e6, r.floorSeconds * 1e6, ratio, spread,
                audioSeconds / r.pluginSeconds, 100.0 * r.pluginSeconds / audioSeconds);
    // Each row is flushed so the result shows at once even when output is piped.
    std::fflush(stdout);
}
