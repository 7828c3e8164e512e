#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host transport for benchmarks: a fixed tempo, rolling forward block by block.
class BenchPlayHead : public juce::AudioPlayHead
{
public:
    BenchPlayHead(double bpmToUse, double sampleRateToUse)
        : bpm(bpmToUse), sampleRate(sampleRateToUse)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override;
    void advance(int numSamples) { samplePosition += numSamples; }

private:
    double bpm;
    double sampleRate;
    juce::int64 samplePosition = 0;
};
