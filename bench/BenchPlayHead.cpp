/*
 * Reports a playing transport whose position is the number of samples advanced so far.
 */
#include "BenchPlayHead.h"

juce::Optional<juce::AudioPlayHead::PositionInfo> BenchPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm(bpm);
    info.setIsPlaying(true);
    info.setTimeInSamples(samplePosition);
    // Beats elapsed: 48000 samples at 48 kHz and 120 bpm give ppq 2.
    info.setPpqPosition((double)samplePosition / sampleRate * bpm / 60.0);
    return info;
}
