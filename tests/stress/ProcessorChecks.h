#pragma once

#include "engine/CorvexAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>

namespace stress
{
// A host transport that another thread may move while the audio thread reads it.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm(bpm.load());
        info.setPpqPosition(ppq.load());
        info.setIsPlaying(playing.load());
        return info;
    }

    // Moves the transport on by one block of the given length, as a playing host would.
    void advance(int numSamples, double sampleRate)
    {
        if (playing.load())
            ppq.store(ppq.load() + numSamples / sampleRate * bpm.load() / 60.0);
    }

    std::atomic<double> bpm {120.0};
    std::atomic<double> ppq {0.0};
    std::atomic<bool> playing {true};
};

// Names of the parameters whose value is not finite or lies outside its normalised range; empty
// when every parameter is sound.
inline juce::StringArray unsoundParameters(CorvexAudioProcessor& processor)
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

// Sets a parameter from its plain (denormalised) value, as a host or the editor would.
inline void setPlain(CorvexAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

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
} // namespace stress
