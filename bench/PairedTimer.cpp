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

double secondsPerBlock(BlockRunner& runner, int blocks)
{
    const double start = threadSeconds();
    for (int i = 0; i < blocks; ++i)
        runner.runBlock();
    return (threadSeconds() - start) / blocks;
}
} // namespace

PairedTimer::Result PairedTimer::measure(BlockRunner& plugin, BlockRunner* floor) const
{
    // A short calibration, which also brings both sides' code and data into the caches, sets how
    // many blocks make one batch.
    double perBlock = 0.0;
    for (int blocks = 1; blocks < (1 << 20); blocks *= 2)
    {
        const double start = threadSeconds();
        for (int i = 0; i < blocks; ++i)
            plugin.runBlock();
        const double elapsed = threadSeconds() - start;
        if (floor != nullptr)
            secondsPerBlock(*floor, blocks);
        perBlock = elapsed / blocks;
        if (elapsed > 10e-3)
            break;
    }

    Result result;
    result.blocksPerBatch = std::max(1, (int)std::lround(settings.batchSeconds / perBlock));
    const int rounds = std::max(1, settings.rounds);
    std::vector<double> pluginTimes, floorTimes, ratios;
    pluginTimes.reserve((size_t)rounds);
    floorTimes.reserve((size_t)rounds);
    ratios.reserve((size_t)rounds);

    for (int round = 0; round < rounds; ++round)
    {
        double p = 0.0, f = 0.0;
        // Taking turns at going first cancels what the first batch of a pair pays for the other's
        // footprint in the caches.
        if (floor != nullptr && (round & 1) != 0)
        {
            f = secondsPerBlock(*floor, result.blocksPerBatch);
            p = secondsPerBlock(plugin, result.blocksPerBatch);
        }
        else
        {
            p = secondsPerBlock(plugin, result.blocksPerBatch);
            if (floor != nullptr)
                f = secondsPerBlock(*floor, result.blocksPerBatch);
        }
        pluginTimes.push_back(p);
        if (floor != nullptr && f > 0.0)
        {
            floorTimes.push_back(f);
            ratios.push_back(p / f);
        }
    }

    result.pluginSeconds = quantile(pluginTimes, 0.5);
    if (!ratios.empty())
    {
        result.floorSeconds = quantile(floorTimes, 0.5);
        result.ratio = quantile(ratios, 0.5);
        result.ratioLow = quantile(ratios, 0.25);
        result.ratioHigh = quantile(ratios, 0.75);
    }
    return result;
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
