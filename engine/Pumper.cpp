#include "engine/Pumper.h"

#include "engine/HostCycleAlignment.h"
#include "engine/ParameterIDs.h"

#include <algorithm>
#include <cmath>

namespace
{
template <typename Param>
Param* findParameter(juce::AudioProcessorValueTreeState& apvts, const juce::String& id)
{
    auto* parameter = dynamic_cast<Param*>(apvts.getParameter(id));
    jassert(parameter != nullptr);
    return parameter;
}

// Truncates a length in samples computed in double precision, keeping it at
// least one sample and inside the range of int whatever the host reports.
int toLength(double samples)
{
    if (!(samples >= 1.0))
        return 1;
    return static_cast<int>(std::min(samples, 1.0e9));
}

// The same phase in a cycle of another length.
int scalePosition(int position, int fromLength, int toLength)
{
    return static_cast<int>(static_cast<float>(toLength) * ((float)position / (float)fromLength));
}

// The cross-fade weight grows by this much per block: 13 blocks from the running cycle to the
// incoming one.
constexpr float crossfadeStepPerBlock = 0.08f;
} // namespace

Pumper::Pumper(juce::AudioProcessorValueTreeState& apvts, const double* hostBpm,
               const bool* hostIsPlaying, const float* hostPpqPosition)
    : lfo(hostBpm, hostPpqPosition, hostIsPlaying, &gainHistory),
      flushRateParam(findParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushRate)),
      flushDepthParam(findParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushDepth)),
      attackBiasParam(findParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushAtackBias)),
      releaseBiasParam(findParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushReleaseBias)),
      attackAngleStartParam(
          findParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushAtackAngleStart)),
      attackAngleEndParam(
          findParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushAtackAngleEnd)),
      releaseAngleStartParam(
          findParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushReleaseAngleStart)),
      releaseAngleEndParam(
          findParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushReleaseAngleEnd)),
      timeRateSyncParam(findParameter<juce::AudioParameterChoice>(apvts, ParamID::TimeRateSync)),
      flushSyncOnParam(findParameter<juce::AudioParameterBool>(apvts, ParamID::FlushSyncOn)),
      flushOnParam(findParameter<juce::AudioParameterBool>(apvts, ParamID::FlushOn))
{
}

void Pumper::prepare(const juce::dsp::ProcessSpec& spec)
{
    lfo.sampleRate = spec.sampleRate;
    lfo.sampleRateFloat = static_cast<float>(spec.sampleRate);
    lfo.depthSmoother.reset(spec.sampleRate, 0.5);

    // Room for the largest block up front, so that process never allocates.
    const auto maxBlock = (int)spec.maximumBlockSize;
    const auto channels = std::max(1, (int)spec.numChannels);
    lfo.gainBuffer.setSize(1, maxBlock, false, false, true);
    lfo.nextGainBuffer.setSize(1, maxBlock, false, false, true);
    lfo.inputCopy.setSize(channels, maxBlock, false, false, true);
}

int Pumper::cycleLengthFor(float value, bool synced) const
{
    if (synced)
    {
        const double cyclesPerSecond = (*lfo.bpm / 60.0) / (double)beatsPerCycleFor(value);
        return toLength(lfo.sampleRate / cyclesPerSecond);
    }
    return toLength(lfo.sampleRate / (double)value);
}

int Pumper::splitOf(int length)
{
    return static_cast<int>(0.5f * static_cast<float>(length));
}

Pumper::CycleClock Pumper::clockFor(float value, bool synced) const
{
    return {value, synced, lfo.sampleRate, synced ? *lfo.bpm : 0.0};
}

bool Pumper::clockChanged(const CycleClock& clock) const
{
    return clock.sampleRate != lfo.sampleRate || (clock.synced && clock.bpm != *lfo.bpm);
}

void Pumper::process(const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (flushOnParam->get() == false)
        return;

    takeParameters();

    if (!(*lfo.bpm > 0.0))
        return;

    const bool synced = lfo.syncOn.load(std::memory_order_relaxed);
    const float value = synced ? lfo.syncIndex.load(std::memory_order_relaxed)
                               : lfo.rate.load(std::memory_order_relaxed);
    startOrAdoptRateChange(value, synced);

    lfo.depthSmoother.setTargetValue(lfo.depth.load(std::memory_order_relaxed));

    const bool crossfading = lfo.retiming.load();
    if (synced)
        alignToHostPosition(crossfading);

    auto& block = context.getOutputBlock();
    const int numSamples = (int)block.getNumSamples();
    const float beats = synced ? beatsPerCycleFor(lfo.lastCycleValue) : 1.0f;
    renderGains(numSamples, crossfading, beats);
    writeHistory(numSamples, crossfading);

    if (crossfading)
        applyCrossfade(block);
    else
        applyGains(block);
}

void Pumper::takeParameters()
{
    lfo.rate.exchange(flushRateParam->get());
    lfo.syncIndex.exchange(static_cast<float>(timeRateSyncParam->getIndex()));
    lfo.depth.exchange(flushDepthParam->get());
    lfo.attackBias.exchange(attackBiasParam->get());
    lfo.releaseBias.exchange(releaseBiasParam->get());
    lfo.attackAngleStart.exchange(attackAngleStartParam->get());
    lfo.attackAngleEnd.exchange(attackAngleEndParam->get());
    lfo.releaseAngleStart.exchange(releaseAngleStartParam->get());
    lfo.releaseAngleEnd.exchange(releaseAngleEndParam->get());
    lfo.syncOn.exchange(flushSyncOnParam->get());
}

// A change of rate or division is not applied at once: the incoming cycle runs beside the current
// one for the length of a cross-fade and is adopted after it. A change that arrives during a fade
// waits for that adoption.
void Pumper::startOrAdoptRateChange(float value, bool synced)
{
    if (lfo.cycleLength == 0)
        startFirstCycle(value, synced);

    bool expected = true;
    if (lfo.swapPending.compare_exchange_strong(expected, false))
        adoptIncomingCycle();

    followClock();

    if (value != lfo.lastCycleValue)
    {
        if (!lfo.retiming.load())
            startIncomingCycle(value, synced);
        lfo.retiming.store(true);
    }
}

void Pumper::startFirstCycle(float value, bool synced)
{
    lfo.cycleLength = cycleLengthFor(value, synced);
    lfo.split = splitOf(lfo.cycleLength);
    currentClock = clockFor(value, synced);
}

void Pumper::adoptIncomingCycle()
{
    lfo.position = lfo.nextPosition;
    lfo.cycleLength = lfo.nextCycleLength;
    lfo.split = lfo.nextSplit;
    currentClock = nextClock;
    lfo.retiming.store(false);
}

// The incoming cycle starts at the phase the current one has reached.
void Pumper::startIncomingCycle(float value, bool synced)
{
    lfo.nextCycleLength = cycleLengthFor(value, synced);
    lfo.nextSplit = splitOf(lfo.nextCycleLength);
    nextClock = clockFor(value, synced);
    lfo.lastCycleValue = value;
    lfo.nextPosition = scalePosition(lfo.position, lfo.cycleLength, lfo.nextCycleLength);
}

// A cycle length is a number of samples at one sample rate (and, when synced,
// one tempo): when either moves, the lengths are computed anew for the same
// rate or division and the phase kept.
void Pumper::followClock()
{
    refitToClock(currentClock, lfo.cycleLength, lfo.split, lfo.position);
    if (lfo.retiming.load(std::memory_order_relaxed))
        refitToClock(nextClock, lfo.nextCycleLength, lfo.nextSplit, lfo.nextPosition);
}

void Pumper::refitToClock(CycleClock& clock, int& length, int& split, int& position)
{
    if (!clockChanged(clock))
        return;

    const int oldLength = length;
    clock = clockFor(clock.value, clock.synced);
    length = cycleLengthFor(clock.value, clock.synced);
    split = splitOf(length);
    position = scalePosition(position, oldLength, length);
}

// Synced, both cycles are put where the host position says, every block.
void Pumper::alignToHostPosition(bool crossfading)
{
    const float phase = cyclePhaseAtHostPosition(*lfo.ppq, lfo.lastCycleValue);
    lfo.position = (int)std::nearbyint((float)lfo.cycleLength * phase);
    if (crossfading)
        lfo.nextPosition = (int)std::nearbyint(phase * (float)lfo.nextCycleLength);
}

// Writes the current cycle's gains (and, during a cross-fade, the incoming cycle's) for the block.
// `beats` is the cycle's length in quarter notes, 1 when free-running. A cycle of at most one beat
// runs its curve at `beats` units per sample over `beats` times the cycle length (taken in single
// precision); a longer one at one unit per sample over the cycle length.
void Pumper::renderGains(int numSamples, bool crossfading, float beats)
{
    lfo.gainBuffer.setSize(1, numSamples, false, false, true);
    if (crossfading)
        lfo.nextGainBuffer.setSize(1, numSamples, false, false, true);

    float position = static_cast<float>(lfo.position);
    float nextPosition = static_cast<float>(lfo.nextPosition);
    float step = 1.0f;
    int curveLength = lfo.cycleLength;
    if (beats <= 1.0f)
    {
        step = beats;
        curveLength = std::max(1, static_cast<int>((float)lfo.cycleLength * beats));
    }

    auto* gains = lfo.gainBuffer.getWritePointer(0);
    auto* nextGains = crossfading ? lfo.nextGainBuffer.getWritePointer(0) : nullptr;
    for (int i = 0; i < numSamples; ++i)
    {
        // Both curves step the one shared smoother, the current cycle first.
        const float depth = lfo.depthSmoother.getNextValue();
        lfo.getGainSample(gains + i, position, step, curveLength, lfo.split, depth);
        if (crossfading)
            lfo.getGainSample(nextGains + i, nextPosition, step, lfo.nextCycleLength, lfo.nextSplit,
                              depth);
    }

    lfo.position = static_cast<int>(position);
    lfo.nextPosition = static_cast<int>(nextPosition);
}

// The display shows the gain of the current cycle, or during a cross-fade the mean of both
// cycles' gains.
void Pumper::writeHistory(int numSamples, bool crossfading)
{
    const auto* gains = lfo.gainBuffer.getReadPointer(0);
    if (!crossfading)
    {
        for (int i = 0; i < numSamples; ++i)
            gainHistory.write(gains[i]);
        return;
    }

    const auto* nextGains = lfo.nextGainBuffer.getReadPointer(0);
    for (int i = 0; i < numSamples; ++i)
        gainHistory.write((gains[i] + nextGains[i]) * 0.5f);
}

// The curve is applied to a mono or a stereo block; a wider block (no
// accepted layout has one) would keep to its first channel.
int Pumper::modulatedChannels(const juce::dsp::AudioBlock<float>& block)
{
    const int numChannels = (int)block.getNumChannels();
    return numChannels == 2 ? 2 : std::min(numChannels, 1);
}

void Pumper::applyGains(juce::dsp::AudioBlock<float>& block)
{
    const int numSamples = (int)block.getNumSamples();
    const int modulated = modulatedChannels(block);
    const auto* gains = lfo.gainBuffer.getReadPointer(0);
    for (int ch = 0; ch < modulated; ++ch)
        juce::FloatVectorOperations::multiply(block.getChannelPointer((size_t)ch), gains,
                                              numSamples);
}

// Each sample becomes (x * A) * (1 - w) + (x * B) * w, with A the current cycle's gain, B the
// incoming one's and w the cross-fade weight, which moves on once per block.
void Pumper::applyCrossfade(juce::dsp::AudioBlock<float>& block)
{
    const int numSamples = (int)block.getNumSamples();
    const int numChannels = (int)block.getNumChannels();
    const int modulated = modulatedChannels(block);
    const float w = lfo.crossfadeWeight;

    lfo.inputCopy.setSize(numChannels, numSamples, false, false, true);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::copy(lfo.inputCopy.getWritePointer(ch),
                                          block.getChannelPointer((size_t)ch), numSamples);

    applyGains(block);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::multiply(block.getChannelPointer((size_t)ch), 1.0f - w,
                                              numSamples);
    const auto* nextGains = lfo.nextGainBuffer.getReadPointer(0);
    for (int ch = 0; ch < modulated; ++ch)
        juce::FloatVectorOperations::multiply(lfo.inputCopy.getWritePointer(ch), nextGains,
                                              numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        juce::FloatVectorOperations::multiply(lfo.inputCopy.getWritePointer(ch), w, numSamples);
        juce::FloatVectorOperations::add(block.getChannelPointer((size_t)ch),
                                         lfo.inputCopy.getReadPointer(ch), numSamples);
    }

    lfo.crossfadeWeight += crossfadeStepPerBlock;
    if (lfo.crossfadeWeight >= 1.0f)
    {
        lfo.crossfadeWeight = 0.0f;
        lfo.swapPending.store(true);
    }
}
