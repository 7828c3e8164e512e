#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Test material made on the spot, so that no recording has to ship with the project:
// - "drums": a kick on every beat, a snare on beats 2 and 4 and hi-hats on the eighth notes over a
//   held chord, which makes the pumping of the middle band audible;
// - "noise": steady white noise at -12 dBFS;
// - "sine": a steady sine at -6 dBFS.
// Every kind is the same on every run (fixed random seed).
class TestSignal
{
public:
    struct Settings
    {
        juce::String kind = "drums";
        double seconds = 4.0;
        double sampleRate = 44100.0;
        double bpm = 120.0;
        double frequency = 1000.0; // of the sine
        int channels = 2;
    };

    static bool isKnownKind(const juce::String& kind);
    static juce::AudioBuffer<float> generate(const Settings& settings);

private:
    static void addDrums(juce::AudioBuffer<float>& audio, const Settings& settings);
};
