#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Reading any WAV file and writing 32-bit float WAV files, so that renders keep every bit the
// plug-in produced.
class WavFile
{
public:
    static bool read(const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate,
                     juce::String& error);

    static bool writeFloat(const juce::File& file, const juce::AudioBuffer<float>& audio,
                           double sampleRate, juce::String& error);
};
