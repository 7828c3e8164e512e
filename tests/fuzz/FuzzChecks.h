#pragma once

#include "common/ProcessorTestSupport.h"
#include "engine/CorvexAudioProcessor.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz
{
// A finding: say what broke and stop, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const juce::String& what)
{
    std::fprintf(stderr, "fuzz finding: %s\n", what.toRawUTF8());
    std::abort();
}

inline void requireSoundParameters(CorvexAudioProcessor& processor, const char* when)
{
    const auto bad = testsupport::unsoundParameters(processor);
    if (!bad.isEmpty())
        fail(juce::String(when) + ": parameter not sound: " + bad.joinIntoString(", "));
}

// Both processors hold the same value for every parameter.
inline void requireSameParameters(CorvexAudioProcessor& a, CorvexAudioProcessor& b,
                                  const char* when)
{
    const auto& pa = a.getParameters();
    const auto& pb = b.getParameters();
    for (int i = 0; i < pa.size(); ++i)
        if (pa[i]->getValue() != pb[i]->getValue())
            fail(juce::String(when) + ": " + pa[i]->getName(64) + " was " +
                 juce::String(pa[i]->getValue()) + ", became " + juce::String(pb[i]->getValue()));
}

// One block of audio through the processor comes out finite.
inline void requireFiniteAudio(CorvexAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    for (int i = 0; i < 64; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample(ch, i, 0.5f * std::sin(0.1f * (float)i));
    processor.processBlock(buffer, midi);
    if (!testsupport::allFinite(buffer, 64))
        fail("audio not finite after the state was taken");
}

// Puts a processor back to the parameter values of a new instance.
inline void restoreDefaults(CorvexAudioProcessor& processor)
{
    static const juce::MemoryBlock defaults = []
    {
        CorvexAudioProcessor fresh;
        juce::MemoryBlock state;
        fresh.getStateInformation(state);
        return state;
    }();
    processor.setStateInformation(defaults.getData(), (int)defaults.getSize());
}
} // namespace fuzz
