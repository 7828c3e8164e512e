/*
 * Builds repeatable test buffers. generate sizes a cleared buffer from the duration and sample
 * rate, then fills it with a sine, with seeded white noise or, for any other kind, with the drum
 * pattern from addDrums. The drums are mixed into one mono track, copied to every channel and
 * scaled so the loudest sample reaches 0.8.
 */
#include "tools/host/TestSignal.h"

#include <cmath>

bool TestSignal::isKnownKind(const juce::String& kind)
{
    return kind == "drums" || kind == "noise" || kind == "sine";
}

juce::AudioBuffer<float> TestSignal::generate(const Settings& settings)
{
    // For example, 4 s at 44100 Hz gives 176400 samples; the buffer always has at least one
    // channel and never a negative length.
    const int numSamples = static_cast<int>(std::llround(settings.seconds * settings.sampleRate));
    juce::AudioBuffer<float> audio(std::max(1, settings.channels), std::max(0, numSamples));
    audio.clear();

    if (settings.kind == "sine")
    {
        const double step =
            juce::MathConstants<double>::twoPi * settings.frequency / settings.sampleRate;
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto value = static_cast<float>(0.5 * std::sin(step * i));
            for (int ch = 0; ch < audio.getNumChannels(); ++ch)
                audio.setSample(ch, i, value);
        }
    }
    else if (settings.kind == "noise")
    {
        // One generator runs across the channels in turn, so each channel gets different noise,
        // while the fixed seed repeats it from run to run.
        juce::Random random(1234);
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                audio.setSample(ch, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));
    }
    else
    {
        addDrums(audio, settings);
    }
    return audio;
}

void TestSignal::addDrums(juce::AudioBuffer<float>& audio, const Settings& settings)
{
    const double rate = settings.sampleRate;
    const double beat = 60.0 / settings.bpm;
    const double twoPi = juce::MathConstants<double>::twoPi;
    const int numSamples = audio.getNumSamples();
    juce::Random random(5678);
    std::vector<float> mono(static_cast<size_t>(numSamples), 0.0f);

    // A held A major chord under everything: a steady sound in the middle band for the pumping to
    // shape, above the usual low crossover so the kick keeps the low band to itself.
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / rate;
        mono[static_cast<size_t>(i)] += static_cast<float>(
            0.10 * std::sin(twoPi * 220.0 * t) + 0.08 * std::sin(twoPi * 277.18 * t + 0.3) +
            0.08 * std::sin(twoPi * 329.63 * t + 1.1) + 0.04 * std::sin(twoPi * 440.0 * t + 2.0));
    }

    // At 120 bpm an eighth is 0.25 s, so 4 s gives 16 + 1 = 17 eighths; the last one starts at
    // sample 176400, and its loop is empty.
    const int numEighths = static_cast<int>(settings.seconds / (beat / 2.0)) + 1;
    float previousNoise = 0.0f;
    for (int eighth = 0; eighth < numEighths; ++eighth)
    {
        const int start = static_cast<int>(std::llround(eighth * beat / 2.0 * rate));
        const bool onBeat = eighth % 2 == 0;
        const int beatIndex = eighth / 2;
        // Beats are counted from 0, so the odd indices 1 and 3 are the second and fourth beats.
        const bool backBeat = onBeat && beatIndex % 2 == 1;

        // Each hit rings for 0.4 s, longer than an eighth, so neighbouring hits overlap and add up
        // in mono.
        for (int i = start; i < std::min(numSamples, start + static_cast<int>(0.4 * rate)); ++i)
        {
            const double t = (i - start) / rate;
            double value = 0.0;
            if (onBeat)
            {
                // Kick: a sine sweeping down from 150 Hz to 45 Hz with a fast decay.
                const double phase =
                    twoPi * (45.0 * t + (150.0 - 45.0) * 0.03 * (1.0 - std::exp(-t / 0.03)));
                // The phase above is the integral of a frequency of 45 + 105·e^(-t/0.03) Hz, which
                // starts at 150 Hz at t = 0 and falls toward 45 Hz.
                value += 0.8 * std::sin(phase) * std::exp(-t / 0.12);
            }
            const float white = 2.0f * random.nextFloat() - 1.0f;
            const float bright = white - previousNoise; // a first difference: hi-hat brightness
            previousNoise = white;
            if (backBeat)
                value += (0.35 * white + 0.25 * std::sin(twoPi * 190.0 * t)) * std::exp(-t / 0.07);
            value += 0.12 * bright * std::exp(-t / 0.025);
            mono[static_cast<size_t>(i)] += static_cast<float>(value);
        }
    }

    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        audio.copyFrom(ch, 0, mono.data(), numSamples);

    // Headroom: the kick, the snare and the chord overlap; the loudest moment sits at -2 dBFS.
    const float peak = audio.getMagnitude(0, 0, numSamples);
    // Skips the division when the buffer is silent or has no samples.
    if (peak > 0.0f)
        audio.applyGain(0.8f / peak);
}
