#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class CorvexAudioProcessor;

// The plug-in window: a fixed 401 x 854 design scaled as a whole.
class CorvexAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit CorvexAudioProcessorEditor(CorvexAudioProcessor& processor);
    ~CorvexAudioProcessorEditor() override = default;

    void paint(juce::Graphics& g) override;

private:
    CorvexAudioProcessor& audioProcessor;
};
