/*
 * Runs the render loop of AudioRenderThread. The constructor hooks a ManualPlayHead into the
 * plug-in. run() copies the next block of the loop into a buffer, passes it through processBlock,
 * advances the play head and folds the output into a block count, a peak and a non-finite flag,
 * which other threads read through atomics. The destructor stops the thread before unhooking the
 * play head.
 */
#include "tools/host/AudioRenderThread.h"

#include <cmath>

AudioRenderThread::AudioRenderThread(juce::AudioProcessor& pluginIn,
                                     const juce::AudioBuffer<float>& loopIn, int blockSizeIn,
                                     double sampleRateIn, double bpm)
    : juce::Thread("dovel2-host audio"), plugin(pluginIn), loop(loopIn), blockSize(blockSizeIn),
      sampleRate(sampleRateIn), playHead(bpm, 0.0, true, sampleRateIn)
{
    plugin.setPlayHead(&playHead);
}

AudioRenderThread::~AudioRenderThread()
{
    // Stops the loop first, because clearing the play head while run() is still inside
    // processBlock would pull it out from under the plug-in.
    stopThread(2000);
    plugin.setPlayHead(nullptr);
}

void AudioRenderThread::run()
{
    // The wider of the input and output counts, so the buffer holds every channel processBlock may
    // read or write.
    const int channels =
        std::max(plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> block(channels, blockSize);
    juce::MidiBuffer midi;
    const int loopLength = loop.getNumSamples();
    int readPosition = 0;

    const double blockMs = 1000.0 * blockSize / sampleRate;
    double nextBlockTime = juce::Time::getMillisecondCounterHiRes();

    while (!threadShouldExit())
    {
        for (int ch = 0; ch < channels; ++ch)
        {
            // Channels beyond the loop's own reuse its last channel, so a mono loop feeds both
            // channels of a stereo plug-in.
            const int source = std::min(ch, loop.getNumChannels() - 1);
            for (int i = 0; i < blockSize; ++i)
                block.setSample(ch, i, loop.getSample(source, (readPosition + i) % loopLength));
        }
        // Both indexes wrap modulo the loop length: with a 1000-sample loop, readPosition 800 and
        // 512-sample blocks, samples 800..999 then 0..311 are copied and readPosition becomes 312.
        readPosition = (readPosition + blockSize) % loopLength;

        midi.clear();
        plugin.processBlock(block, midi);
        playHead.advance(blockSize);

        float blockPeak = 0.0f;
        for (int ch = 0; ch < plugin.getTotalNumOutputChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const float sample = block.getSample(ch, i);
                if (!std::isfinite(sample))
                    nonFinite = true;
                else
                    blockPeak = std::max(blockPeak, std::abs(sample));
            }
        // Only this thread writes peak, so a plain load followed by a store loses nothing.
        peak = std::max(peak.load(), blockPeak);
        ++blocksRendered;

        // Real-time pace: the editor sees the meter and the display move as in a DAW.
        nextBlockTime += blockMs;
        // With 512 samples at 44100 Hz, blockMs is about 11.6; a block that took 5 ms leaves about
        // 6.6 ms to wait. When the thread is more than 200 ms behind, the schedule restarts from
        // now instead of rendering a burst to catch up.
        const double aheadMs = nextBlockTime - juce::Time::getMillisecondCounterHiRes();
        if (aheadMs > 1.0)
            wait(static_cast<int>(aheadMs));
        else if (aheadMs < -200.0)
            nextBlockTime = juce::Time::getMillisecondCounterHiRes(); // fell behind: do not race
    }
}
