#pragma once

#include "tools/host/ManualPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Feeds a prepared plug-in with a looping signal, block by block at the pace of real time, on its
// own thread, as a DAW's audio thread does while the user works in the plug-in's window.
class AudioRenderThread : public juce::Thread
{
public:
    AudioRenderThread(juce::AudioProcessor& plugin, const juce::AudioBuffer<float>& loop,
                      int blockSize, double sampleRate, double bpm);
    ~AudioRenderThread() override;

    void run() override;

    juce::int64 getBlocksRendered() const noexcept { return blocksRendered.load(); }

    // The largest absolute sample the plug-in put out, and whether any output was not finite.
    float getPeak() const noexcept { return peak.load(); }
    bool sawNonFiniteOutput() const noexcept { return nonFinite.load(); }

private:
    juce::AudioProcessor& plugin;
    const juce::AudioBuffer<float>& loop;
    const int blockSize;
    const double sampleRate;
    ManualPlayHead playHead;
    std::atomic<juce::int64> blocksRendered {0};
    std::atomic<float> peak {0.0f};
    std::atomic<bool> nonFinite {false};
};
