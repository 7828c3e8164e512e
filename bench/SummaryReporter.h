#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Prints Google Benchmark's usual table, then pairs every "Plugin/<case>/<block>" run with its
// "Floor/<case>/<block>" run: the ratio of the two, the real-time factor and the share of one
// core that one instance takes at 48 kHz.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> secondsPerBlock;
};
