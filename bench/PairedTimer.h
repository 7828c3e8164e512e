#pragma once

#include "BlockRunner.h"

#include <vector>

// Times a plug-in and its floor in many short batches of blocks that take turns on one thread,
// so that each pair of batches runs under the same neighbours, clock speed and cache state. The
// ratio of each pair is one sample; the median of the samples and their quartiles are reported.
// Time is the thread's own CPU time, so a batch during which the thread was descheduled does
// not count the wait.
class PairedTimer
{
public:
    struct Settings
    {
        int rounds = 301;           // pairs of batches
        double batchSeconds = 1e-3; // the plug-in's share of each pair
    };

    struct Result
    {
        int blocksPerBatch = 0;
        double pluginSeconds = 0.0;                          // per block, median over the rounds
        double floorSeconds = 0.0;                           // per block, median; 0 without a floor
        double ratio = 0.0, ratioLow = 0.0, ratioHigh = 0.0; // median and quartiles
    };

    explicit PairedTimer(Settings settingsToUse) : settings(settingsToUse) {}

    // floor may be null: then only the plug-in is timed, and the result has no ratio.
    Result measure(BlockRunner& plugin, BlockRunner* floor) const;

    // The q-quantile (0..1) of the values, interpolated between neighbours.
    static double quantile(std::vector<double> values, double q);

private:
    Settings settings;
};
