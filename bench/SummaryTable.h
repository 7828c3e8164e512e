#pragma once

#include "PairedTimer.h"

#include <string>

// The benchmark's table: per case and block size the plug-in's and the floor's time per block,
// their ratio with its interquartile range, the real-time factor and the share of one core that
// one instance takes.
class SummaryTable
{
public:
    explicit SummaryTable(double sampleRateToUse) : sampleRate(sampleRateToUse) {}

    void printHeader() const;
    void printRow(const std::string& name, int blockSize, const PairedTimer::Result& r) const;

private:
    double sampleRate;
};
