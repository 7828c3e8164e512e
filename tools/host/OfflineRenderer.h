#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Runs audio through a plug-in block by block, faster than real time, with a transport that moves
// on after each block.
class OfflineRenderer
{
public:
    struct Settings
    {
        double sampleRate = 44100.0;
        int blockSize = 512;
        double bpm = 120.0;
        double startPpq = 0.0;
        bool playing = true;
    };

    // Prepares the plug-in for the settings with as many main-bus channels as it can take of the
    // audio's (stereo for a stereo file; a mono file is played on both channels of a stereo-only
    // plug-in), processes the audio in place and releases the plug-in again. The buffer ends up
    // with the plug-in's output channels.
    static bool render(juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio,
                       const Settings& settings, juce::String& error);

    // Picks a main-bus layout with the given channel count on both sides if the plug-in takes it,
    // else leaves the plug-in's current layout. Returns the plug-in's main output channel count.
    static int chooseLayout(juce::AudioPluginInstance& plugin, int wantedChannels);
};
