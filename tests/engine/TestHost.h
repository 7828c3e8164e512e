#pragma once

#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <random>
#include <vector>

namespace testhost
{
// A host transport that the tests move by hand.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!hasPosition)
            return {};
        PositionInfo info;
        if (hasTempo)
            info.setBpm(bpm);
        if (hasPpq)
            info.setPpqPosition(ppq);
        info.setIsPlaying(playing);
        return info;
    }

    // Moves the position on by a number of samples at the current tempo.
    void advance(int samples, double sampleRate) { ppq += samples / sampleRate * bpm / 60.0; }

    bool hasPosition = true;
    bool hasTempo = true;
    bool hasPpq = true;
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;
};

// Sets a parameter to a plain value the way a host does.
inline void setParam(juce::AudioProcessorValueTreeState& apvts, const juce::String& id, float plain)
{
    auto* parameter = apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(plain));
}

inline float getParam(juce::AudioProcessorValueTreeState& apvts, const juce::String& id)
{
    auto* parameter = apvts.getParameter(id);
    return parameter->convertFrom0to1(parameter->getValue());
}

// A mono or stereo processor prepared for one sample rate and maximum block size.
inline void prepare(CorvexAudioProcessor& processor, double sampleRate, int maxBlock,
                    int channels = 2)
{
    const auto set =
        channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(set);
    layout.outputBuses.add(set);
    processor.setBusesLayout(layout);
    processor.setRateAndBufferSizeDetails(sampleRate, maxBlock);
    processor.prepareToPlay(sampleRate, maxBlock);
}

// Runs a whole signal through the processor in blocks of the given lengths (cycled), in place,
// moving the play head (if any) on after each block.
inline void render(CorvexAudioProcessor& processor, juce::AudioBuffer<float>& signal,
                   const std::vector<int>& blockSizes, FakePlayHead* playHead = nullptr,
                   double sampleRate = 48000.0)
{
    juce::MidiBuffer midi;
    const int total = signal.getNumSamples();
    size_t which = 0;
    for (int start = 0; start < total;)
    {
        const int n = std::min(blockSizes[which++ % blockSizes.size()], total - start);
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
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    juce::AudioBuffer<float> buffer(channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample(ch, i, dist(rng));
    return buffer;
}

inline bool allFinite(const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (!std::isfinite(buffer.getSample(ch, i)))
                return false;
    return true;
}

inline float maxAbsDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float worst = 0.0f;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = std::max(worst, std::abs(a.getSample(ch, i) - b.getSample(ch, i)));
    return worst;
}
} // namespace testhost
