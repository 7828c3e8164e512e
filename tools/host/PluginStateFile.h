#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's state as the host stores it in a project: the blob that the plug-in's wrapper
// hands out through getStateInformation, saved unchanged.
class PluginStateFile
{
public:
    static bool save(juce::AudioProcessor& plugin, const juce::File& file, juce::String& error);
    static bool load(juce::AudioProcessor& plugin, const juce::File& file, juce::String& error);
};
