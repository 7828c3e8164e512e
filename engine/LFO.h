#pragma once

#include "engine/GainHistory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// The pumping gain curve: one shaped attack/release curve per cycle,
// cross-faded at the cycle end into the next attack, smoothed and scaled by the
// depth. It also holds the cycle state that the Pumper drives from block to
// block.
class LFO
{
public:
    LFO(const double* hostBpm, const float* hostPpqPosition, const bool* hostIsPlaying,
        GainHistory* history);

    // Writes one gain value to out and advances position by step (wrapping once
    // at length). length must be positive.
    void getGainSample(float* out, float& position, float step, int length, int split, float depth);

    // The two shapes, in radians, from the current snapshots.
    float attackShape(float theta) const;
    float releaseShape(float theta) const;

    const double* bpm;
    const float* ppq;
    const bool* isPlaying;

    std::atomic<bool> syncOn {false};
    std::atomic<float> rate {1.0f};
    std::atomic<float> syncIndex {1.0f};
    std::atomic<float> depth {0.5f};
    std::atomic<float> attackBias {0.5f};
    std::atomic<float> releaseBias {0.5f};
    std::atomic<float> attackAngleStart {0.5f};
    std::atomic<float> attackAngleEnd {0.5f};
    std::atomic<float> releaseAngleStart {0.5f};
    std::atomic<float> releaseAngleEnd {0.5f};

    float smoothedGain = 0.0f;
    float sampleRateFloat = 44100.0f;
    int position = 0;
    int nextPosition = 0;
    double sampleRate = 0.0;
    GainHistory* gainHistory;
    int cycleLength = 0;
    int nextCycleLength = 0;
    int split = 0;
    int nextSplit = 0;
    float lastCycleValue = 0.0f;
    float crossfadeWeight = 0.0f;
    juce::AudioBuffer<float> gainBuffer;
    juce::AudioBuffer<float> nextGainBuffer;
    juce::AudioBuffer<float> inputCopy;
    std::atomic<bool> retiming {false};
    std::atomic<bool> swapPending {false};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> depthSmoother {0.0f};

private:
    // What depends only on the length passed to the curve (and the sample rate)
    // is the same for every sample of a cycle, so it is kept for the last two
    // lengths (a fade runs two curves).
    struct RateTerms
    {
        int length = 0;
        double sampleRate = 0.0;
        float sampleRateFloat = 0.0f;
        float rateFactor = 1.0f;
        float coefficient = 0.0f;
    };

    const RateTerms& rateTermsFor(int length);

    RateTerms rateTerms[2];
    int nextRateSlot = 0;
};
