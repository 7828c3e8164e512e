#include "editor/CorvexAudioProcessorEditor.h"

#include "engine/CorvexAudioProcessor.h"

CorvexAudioProcessorEditor::CorvexAudioProcessorEditor(CorvexAudioProcessor& processor)
    : juce::AudioProcessorEditor(processor), audioProcessor(processor)
{
    setSize(401, 854);
}

void CorvexAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}
