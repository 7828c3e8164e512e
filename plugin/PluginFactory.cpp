#include "editor/CorvexAudioProcessorEditor.h"
#include "engine/CorvexAudioProcessor.h"

// The entry point that JUCE's format wrappers call for every new plug-in instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CorvexAudioProcessor();
}

// Defined here rather than beside the processor: the engine knows nothing of the editor, and the
// plug-in is where the two meet.
juce::AudioProcessorEditor* CorvexAudioProcessor::createEditor()
{
    return new quorvane::CorvexAudioProcessorEditor(*this);
}
