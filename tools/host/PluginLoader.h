#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Finds and instantiates the plug-in of a VST3 bundle through JUCE's own VST3 hosting. The bundle
// is scanned first, as a DAW does, because the description found by the scan names the file the
// loader actually opens (on Windows the library inside the bundle, not the bundle folder).
class PluginLoader
{
public:
    PluginLoader();

    // Every plug-in class the bundle offers; empty with an error message when there is none.
    juce::OwnedArray<juce::PluginDescription> scan(const juce::File& bundle, juce::String& error);

    // The bundle's only audio effect class, ready to be prepared; nullptr with an error message.
    std::unique_ptr<juce::AudioPluginInstance>
    load(const juce::File& bundle, double sampleRate, int blockSize, juce::String& error,
         juce::PluginDescription* descriptionOut = nullptr);

private:
    juce::AudioPluginFormatManager formats;
};
