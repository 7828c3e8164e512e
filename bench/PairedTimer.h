#pragma once

#include "BlockRunner.h"

#include <vector>

// Times a plug-in and its floor in many short batches of blocks that take turns on one thread,
// so that each pair of batches runs under the same neighbours, clock speed and cache state. The
// ratio of each pair is one sample; the median of the samples and their quartiles are reported.
// Time is the thread's own CPU time, so a batch during which the thread was descheduled does
// not count the wait.
//
// Several timers are meant to take turns round by round (see runRound), so that every case
// samples the whole run rather than one stretch of it: a machine whose load changes over seconds
// then shifts all cases alike instead of whichever case happened to run at the time.
class PairedTimer
{
public:
    struct Result
    {
        int blocksPerBatch = 0;
        double pluginSeconds = 0.0;                          // per block, median over the rounds
        double floorSeconds = 0.0;                           // per block, median; 0 without a floor
        double ratio = 0.0, ratioLow = 0.0, ratioHigh = 0.0; // median and quartiles
    };

    // floor may be null: then only the plug-in is timed, and the result has no ratio. Both must
    // outlive the timer. Calibrates the batch length to about batchSeconds of the plug-in's time.
    PairedTimer(BlockRunner& plugin, BlockRunner* floor, double batchSeconds);

    // One pair of batches, each round with the stack at another offset within a page; the side
    // that goes first alternates from round to round.
    void runRound();

    Result result() const;

    // The q-quantile (0..1) of the values, interpolated between neighbours.
    static double quantile(std::vector<double> values, double q);

private:
    void runPair();

    BlockRunner& plugin;
    BlockRunner* floor;
    int blocksPerBatch = 1;
    int rounds = 0;
    std::vector<double> pluginTimes, floorTimes, ratios;
};
