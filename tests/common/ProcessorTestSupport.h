#pragma once

// What every test that drives a processor needs: a host transport it moves by hand, parameters
// set and read by their plain values, and checks that audio and parameters stayed finite.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>

namespace testsupport
{
// A host transport that the test moves by hand. Tempo, position and the playing flag may be
// changed from another thread while the audio thread reads them; which fields the host gives at
// all is set before processing starts.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!hasPosition)
            return {};
        PositionInfo info;
        if (hasTempo)
            info.setBpm(bpm.load());
        if (hasPpq)
            info.setPpqPosition(ppq.load());
        info.setIsPlaying(playing.load());
        return info;
    }

    // Moves the position on by one block at the current tempo, as a playing host does; a stopped
    // transport stays where it is.
    void advance(int numSamples, double sampleRate)
    {
        if (playing.load())
            ppq.store(ppq.load() + numSamples / sampleRate * bpm.load() / 60.0);
    }

    bool hasPosition = true;
    bool hasTempo = true;
    bool hasPpq = true;
    std::atomic<double> bpm {120.0};
    std::atomic<double> ppq {0.0};
    std::atomic<bool> playing {true};
};

// Sets a parameter from its plain (denormalised) value, the way a host or the editor does.
inline void setPlainValue(juce::AudioProcessorValueTreeState& apvts, const juce::String& id,
                          float value)
{
    auto* parameter = apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// The plain value the audio thread reads.
inline float plainValue(const juce::AudioProcessorValueTreeState& apvts, const juce::String& id)
{
    return apvts.getRawParameterValue(id)->load();
}

// True when the first numSamples samples of every channel are finite.
inline bool allFinite(const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const float* data = buffer.getReadPointer(ch);
        for (int i = 0; i < numSamples; ++i)
            if (!std::isfinite(data[i]))
                return false;
    }
    return true;
}

inline bool allFinite(const juce::AudioBuffer<float>& buffer)
{
    return allFinite(buffer, buffer.getNumSamples());
}

// Names of the parameters whose value is not finite or lies outside its normalised range; empty
// when every parameter is sound.
inline juce::StringArray unsoundParameters(juce::AudioProcessor& processor)
{
    juce::StringArray bad;
    for (auto* parameter : processor.getParameters())
    {
        const float normalised = parameter->getValue();
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        const float plain = ranged != nullptr ? ranged->convertFrom0to1(normalised) : normalised;
        if (!std::isfinite(normalised) || !std::isfinite(plain) || normalised < 0.0f ||
            normalised > 1.0f)
            bad.add(ranged != nullptr ? ranged->paramID : parameter->getName(64));
    }
    return bad;
}
} // namespace testsupport
