/*
 * Keeps the transport as a sample count from which every musical position is derived. The
 * constructor converts the start in quarter notes to samples, advance adds each block's length
 * while playing, and getPosition reports tempo, 4/4 bars, ppq and time from that count.
 */
#include "tools/host/ManualPlayHead.h"

#include <cmath>

// At 120 bpm and 44100 Hz, a start of 4 quarter notes gives 88200 samples.
ManualPlayHead::ManualPlayHead(double bpmIn, double startPpqIn, bool playingIn, double sampleRateIn)
    : bpm(bpmIn), startPpq(startPpqIn), playing(playingIn), sampleRate(sampleRateIn),
      startSample(static_cast<juce::int64>(std::llround(startPpqIn * 60.0 / bpmIn * sampleRateIn))),
      timeInSamples(startSample)
{
}

double ManualPlayHead::getPpqPosition() const noexcept
{
    // Computed from the sample count rather than summed per block, so that no rounding error
    // builds up over a long render.
    const auto elapsed = static_cast<double>(timeInSamples - startSample);
    return startPpq + elapsed / sampleRate * bpm / 60.0;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ManualPlayHead::getPosition() const
{
    PositionInfo info;
    const double ppq = getPpqPosition();
    info.setBpm(bpm);
    info.setTimeSignature(TimeSignature {4, 4});
    info.setPpqPosition(ppq);
    // A ppq of 5 gives a bar start of 4 and a bar count of 1.
    info.setPpqPositionOfLastBarStart(std::floor(ppq / 4.0) * 4.0);
    info.setBarCount(static_cast<juce::int64>(std::floor(ppq / 4.0)));
    info.setTimeInSamples(timeInSamples);
    info.setTimeInSeconds(static_cast<double>(timeInSamples) / sampleRate);
    info.setIsPlaying(playing);
    info.setIsRecording(false);
    info.setIsLooping(false);
    return info;
}

void ManualPlayHead::advance(int numSamples) noexcept
{
    if (playing)
        timeInSamples += numSamples;
}
