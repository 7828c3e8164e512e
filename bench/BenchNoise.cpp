/*
 * Fills two channels with uniform noise in [-0.25, 0.25) from a fixed seed, so every call gives
 * the same samples.
 */
#include "BenchNoise.h"

juce::AudioBuffer<float> makeBenchNoise(int numSamples)
{
    juce::AudioBuffer<float> noise(2, numSamples);
    juce::Random random(1234);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            noise.setSample(ch, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));
    return noise;
}
