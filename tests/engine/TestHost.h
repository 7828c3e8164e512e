/*
 * Drive a processor without a host for the engine tests. prepare sets matching input and output
 * bus layouts and the rate before prepareToPlay. render feeds a buffer through processBlock in
 * sub-blocks and can step a fake play head. noise gives a repeatable test signal, and
 * maxAbsDifference compares two outputs. A processor must be prepared before it is rendered.
 */
#pragma once

#include "common/ProcessorTestSupport.h"
#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <random>
#include <vector>

namespace testhost
{
// A mono or stereo processor prepared for one sample rate and maximum block size.
inline void prepare(CorvexAudioProcessor& processor, double sampleRate, int maxBlock,
                    int channels = 2)
{
    const auto set =
        channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(set);
    layout.outputBuses.add(set);
    // The layout and rate are set before prepareToPlay, so the processor prepares with its final
    // channel count and sample rate.
    processor.setBusesLayout(layout);
    processor.setRateAndBufferSizeDetails(sampleRate, maxBlock);
    processor.prepareToPlay(sampleRate, maxBlock);
}

// Runs a whole signal through the processor in blocks of the given lengths (cycled), in place,
// moving the play head (if any) on after each block.
inline void render(CorvexAudioProcessor& processor, juce::AudioBuffer<float>& signal,
                   const std::vector<int>& blockSizes,
                   testsupport::FakePlayHead* playHead = nullptr, double sampleRate = 48000.0)
{
    juce::MidiBuffer midi;
    const int total = signal.getNumSamples();
    size_t which = 0;
    for (int start = 0; start < total;)
    {
        // Block sizes are used in turn and the last block is cut to what remains. For example,
        // sizes {480, 100} over 1000 samples give blocks of 480, 100 and 420.
        const int n = std::min(blockSizes[which++ % blockSizes.size()], total - start);
        // This constructor refers to the signal's own channel memory at offset start, so
        // processing writes straight back into signal.
        juce::AudioBuffer<float> block(signal.getArrayOfWritePointers(), signal.getNumChannels(),
                                       start, n);
        processor.processBlock(block, midi);
        if (playHead != nullptr)
            playHead->advance(n, sampleRate);
        start += n;
    }
}

inline juce::AudioBuffer<float> noise(int channels, int samples, float amplitude = 0.5f,
                                      unsigned seed = 1)
{
    // A fixed seed gives the same samples on every run, so results can be compared across runs.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    juce::AudioBuffer<float> buffer(channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample(ch, i, dist(rng));
    return buffer;
}

// The loops run over a's channels and samples, so b must be at least that large.
inline float maxAbsDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float worst = 0.0f;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = std::max(worst, std::abs(a.getSample(ch, i) - b.getSample(ch, i)));
    return worst;
}
} // namespace testhost
