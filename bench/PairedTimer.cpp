#include "PairedTimer.h"

#include <alloca.h>
#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// One untimed block first brings the runner's code and data back into the caches that the
// batches before it used for something else.
double secondsPerBlock(BlockRunner& runner, int blocks)
{
    runner.runBlock();
    const double start = threadSeconds();
    for (int i = 0; i < blocks; ++i)
        runner.runBlock();
    return (threadSeconds() - start) / blocks;
}
} // namespace

PairedTimer::PairedTimer(BlockRunner& pluginToTime, BlockRunner* floorToTime, double batchSeconds)
    : plugin(pluginToTime), floor(floorToTime)
{
    double perBlock = 0.0;
    for (int blocks = 1; blocks < (1 << 20); blocks *= 2)
    {
        perBlock = secondsPerBlock(plugin, blocks);
        if (floor != nullptr)
            secondsPerBlock(*floor, blocks);
        if (perBlock * blocks > 10e-3)
            break;
    }
    blocksPerBatch = std::max(1, (int)std::lround(batchSeconds / perBlock));
}

// Where the stack lies within a 4 KiB page changes how fast the same code runs: moving it by a few
// dozen bytes made the plug-in's processBlock 12 % slower here and its floor 3 %, most likely as
// stack and buffer addresses that share their low 12 bits hold each other up. Every process starts
// its stack at another random 16-byte offset, so a run that kept one offset measured one layout,
// and the ratio moved by up to 14 % from one run to the next. Each two rounds (one with either
// side first) therefore run their batches at another of the 256 offsets in a page, stepping by a
// number prime to 256, so that 512 rounds meet every offset with either side first: a run of a
// multiple of 512 rounds measures the same layouts as every other.
void PairedTimer::runRound()
{
    const auto offset = (size_t)((rounds / 2 * 37) % 256) * 16;
    auto* shift = static_cast<volatile char*>(alloca(offset + 16));
    shift[0] = 0;
    runPair();
}

void PairedTimer::runPair()
{
    double p = 0.0, f = 0.0;
    // Taking turns at going first cancels what the first batch of a pair pays for the other's
    // footprint in the caches.
    if (floor != nullptr && (rounds & 1) != 0)
    {
        f = secondsPerBlock(*floor, blocksPerBatch);
        p = secondsPerBlock(plugin, blocksPerBatch);
    }
    else
    {
        p = secondsPerBlock(plugin, blocksPerBatch);
        if (floor != nullptr)
            f = secondsPerBlock(*floor, blocksPerBatch);
    }
    ++rounds;
    pluginTimes.push_back(p);
    if (floor != nullptr && f > 0.0)
    {
        floorTimes.push_back(f);
        ratios.push_back(p / f);
    }
}

PairedTimer::Result PairedTimer::result() const
{
    Result r;
    r.blocksPerBatch = blocksPerBatch;
    r.pluginSeconds = quantile(pluginTimes, 0.5);
    if (!ratios.empty())
    {
        r.floorSeconds = quantile(floorTimes, 0.5);
        r.ratio = quantile(ratios, 0.5);
        r.ratioLow = quantile(ratios, 0.25);
        r.ratioHigh = quantile(ratios, 0.75);
    }
    return r;
}

double PairedTimer::quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const double position = q * (double)(values.size() - 1);
    const auto below = (size_t)std::floor(position);
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (position - (double)below) * (values[above] - values[below]);
}
