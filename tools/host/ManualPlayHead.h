#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A transport in 4/4 at a fixed tempo that the renderer moves on after every block, as a DAW does:
// the position in quarter notes and in samples advances while playing and stands still while
// stopped.
class ManualPlayHead : public juce::AudioPlayHead
{
public:
    ManualPlayHead(double bpm, double startPpq, bool playing, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;

    void advance(int numSamples) noexcept;

    double getPpqPosition() const noexcept;
    juce::int64 getTimeInSamples() const noexcept { return timeInSamples; }

private:
    double bpm;
    double startPpq;
    bool playing;
    double sampleRate;
    juce::int64 startSample;
    juce::int64 timeInSamples;
};
