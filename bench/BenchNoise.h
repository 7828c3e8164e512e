#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The stereo input of every benchmark: the same seeded noise at -12 dBFS peak.
juce::AudioBuffer<float> makeBenchNoise(int numSamples);
