#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

// Runs tools/host as a separate process against the built bundle and reads what it writes: the
// plug-in is then loaded exactly as a user's DAW loads it, through JUCE's VST3 hosting.
class HostProcess
{
public:
    struct Result
    {
        int exitCode = -1;
        juce::String output;          // stdout and stderr together
        juce::Array<juce::var> lines; // every output line that is a JSON object

        juce::Array<juce::var> linesOfType(const juce::String& type) const;
    };

    static juce::File hostBinary();
    static juce::File bundle();

    // A folder for the files of one test, removed by the caller.
    static juce::File makeScratchFolder();

    static Result run(const juce::StringArray& arguments, int timeoutMs = 120000);

    static bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio,
                         double sampleRate);
    static bool readWav(const juce::File& file, juce::AudioBuffer<float>& audio,
                        double& sampleRate);
};
