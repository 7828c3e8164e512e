#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Opens a plug-in's editor in a real window while audio runs through the plug-in on another
// thread, keeps it open for a while, optionally photographs it, and closes it again; several
// rounds in a row if asked, to catch what only goes wrong the second time (timers left running,
// listeners not removed).
class EditorSession
{
public:
    struct Settings
    {
        double seconds = 2.0; // how long each round keeps the editor open
        int blockSize = 512;
        double sampleRate = 44100.0;
        double bpm = 120.0;
        int rounds = 1;
        juce::File screenshot; // a PNG of the editor, taken in the first round, if set
    };

    EditorSession(juce::AudioPluginInstance& plugin, const Settings& settings);

    bool run(juce::String& error);

    // One JSON line per round and one summary line.
    const juce::StringArray& getReport() const noexcept { return report; }

private:
    bool runRound(int round, juce::String& error);
    static bool takeScreenshot(juce::Rectangle<int> screenArea, const juce::File& file,
                               juce::String& error);
    static bool runTool(const juce::StringArray& command, juce::String& error);

    juce::AudioPluginInstance& plugin;
    Settings settings;
    juce::StringArray report;
};
