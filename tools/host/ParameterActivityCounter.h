#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Counts what reaches the host's side of a plug-in's parameters while it listens: value changes
// and the begin/end of gestures, whichever thread they arrive on (edits from the plug-in's window
// arrive on the message thread, values the plug-in reports from processing on the audio thread).
class ParameterActivityCounter : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterActivityCounter(juce::AudioProcessor& processor);
    ~ParameterActivityCounter() override;

    int getValueChanges() const noexcept { return valueChanges.load(); }
    int getGestures() const noexcept { return gestures.load(); }

    // Indices of the parameters whose value changed (the first 64).
    juce::Array<int> getChangedIndices() const;

private:
    void parameterValueChanged(int parameterIndex, float newValue) override;
    void parameterGestureChanged(int parameterIndex, bool gestureIsStarting) override;

    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::atomic<int> valueChanges {0};
    std::atomic<int> gestures {0};
    std::atomic<juce::uint64> changedMask {0};
};
