#include "PairedTimer.h"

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

void PairedTimer::runRound()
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
