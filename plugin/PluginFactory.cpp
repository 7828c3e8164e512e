#include "engine/CorvexAudioProcessor.h"

// The entry point that JUCE's format wrappers call for every new plug-in instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CorvexAudioProcessor();
}
