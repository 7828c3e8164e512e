#include "engine/Pumper.h"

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

// beatsPerCycle for a value that may be a free-running rate left over from
// before a sync switch.
float beatsForIndex(float value)
{
    const auto index = std::clamp(static_cast<int>(value), 0, (int)beatsPerCycle.size() - 1);
    return beatsPerCycle[(size_t)index];
}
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
        const double cyclesPerSecond = (*lfo.bpm / 60.0) / (double)beatsForIndex(value);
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

// A cycle length is a number of samples at one sample rate (and, when synced,
// one tempo): when either moves, the lengths are computed anew for the same
// rate or division and the phase kept.
void Pumper::followClock()
{
    if (clockChanged(currentClock))
    {
        const int oldLength = lfo.cycleLength;
        currentClock = clockFor(currentClock.value, currentClock.synced);
        lfo.cycleLength = cycleLengthFor(currentClock.value, currentClock.synced);
        lfo.split = splitOf(lfo.cycleLength);
        lfo.position = static_cast<int>(static_cast<float>(lfo.cycleLength) *
                                        ((float)lfo.position / (float)oldLength));
    }

    if (lfo.retiming.load(std::memory_order_relaxed) && clockChanged(nextClock))
    {
        const int oldLength = lfo.nextCycleLength;
        nextClock = clockFor(nextClock.value, nextClock.synced);
        lfo.nextCycleLength = cycleLengthFor(nextClock.value, nextClock.synced);
        lfo.nextSplit = splitOf(lfo.nextCycleLength);
        lfo.nextPosition = static_cast<int>(static_cast<float>(lfo.nextCycleLength) *
                                            ((float)lfo.nextPosition / (float)oldLength));
    }
}

void Pumper::process(const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (flushOnParam->get() == false)
        return;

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

    if (!(*lfo.bpm > 0.0))
        return;

    auto& block = context.getOutputBlock();
    const int numSamples = (int)block.getNumSamples();
    const int numChannels = (int)block.getNumChannels();

    lfo.gainBuffer.setSize(1, numSamples, false, false, true);

    const bool synced = lfo.syncOn.load(std::memory_order_relaxed);
    const float value = synced ? lfo.syncIndex.load(std::memory_order_relaxed)
                               : lfo.rate.load(std::memory_order_relaxed);

    if (lfo.cycleLength == 0)
    {
        lfo.cycleLength = cycleLengthFor(value, synced);
        lfo.split = splitOf(lfo.cycleLength);
        currentClock = clockFor(value, synced);
    }

    bool expected = true;
    if (lfo.swapPending.compare_exchange_strong(expected, false))
    {
        lfo.position = lfo.nextPosition;
        lfo.cycleLength = lfo.nextCycleLength;
        lfo.split = lfo.nextSplit;
        currentClock = nextClock;
        lfo.retiming.store(false);
    }

    followClock();

    if (value != lfo.lastCycleValue)
    {
        if (!lfo.retiming.load())
        {
            lfo.nextCycleLength = cycleLengthFor(value, synced);
            lfo.nextSplit = splitOf(lfo.nextCycleLength);
            nextClock = clockFor(value, synced);
            lfo.lastCycleValue = value;
            lfo.nextPosition = static_cast<int>(static_cast<float>(lfo.nextCycleLength) *
                                                ((float)lfo.position / (float)lfo.cycleLength));
        }
        lfo.retiming.store(true);
    }

    lfo.depthSmoother.setTargetValue(lfo.depth.load(std::memory_order_relaxed));

    const bool retiming = lfo.retiming.load();
    float c = 1.0f;
    if (synced)
    {
        c = beatsForIndex(lfo.lastCycleValue);
        // A position beyond the range of int (or not a number) cannot be aligned
        // to; such a host position is taken as the song start.
        float p = *lfo.ppq;
        if (!(std::abs(p) < 1.0e9f))
            p = 0.0f;
        float m;
        if (lfo.lastCycleValue < 3.0f)
        {
            m = p - std::trunc(p / c) * c;
        }
        else
        {
            const int a = static_cast<int>(p);
            const int b = static_cast<int>(c);
            m = (p - static_cast<float>(a - a % b)) / c;
        }
        lfo.position = (int)std::nearbyint((float)lfo.cycleLength * m);
        if (retiming)
            lfo.nextPosition = (int)std::nearbyint(m * (float)lfo.nextCycleLength);
    }

    if (retiming)
        lfo.nextGainBuffer.setSize(1, numSamples, false, false, true);

    float p = static_cast<float>(lfo.position);
    float q = static_cast<float>(lfo.nextPosition);
    float step = 1.0f;
    int passedLength = lfo.cycleLength;
    if (c <= 1.0f)
    {
        step = c;
        passedLength = std::max(1, static_cast<int>((float)lfo.cycleLength * c));
    }

    auto* gains = lfo.gainBuffer.getWritePointer(0);
    auto* nextGains = retiming ? lfo.nextGainBuffer.getWritePointer(0) : nullptr;
    for (int i = 0; i < numSamples; ++i)
    {
        const float d = lfo.depthSmoother.getNextValue();
        lfo.getGainSample(gains + i, p, step, passedLength, lfo.split, d);
        float h = gains[i];
        if (retiming)
        {
            lfo.getGainSample(nextGains + i, q, step, lfo.nextCycleLength, lfo.nextSplit, d);
            h = (gains[i] + nextGains[i]) * 0.5f;
        }
        gainHistory.write(h);
    }

    lfo.position = static_cast<int>(p);
    lfo.nextPosition = static_cast<int>(q);

    // The curve is applied to a mono or a stereo block; a wider block (no
    // accepted layout has one) would keep to its first channel.
    const int modulated = numChannels == 2 ? 2 : std::min(numChannels, 1);
    if (!retiming)
    {
        for (int ch = 0; ch < modulated; ++ch)
            juce::FloatVectorOperations::multiply(block.getChannelPointer((size_t)ch), gains,
                                                  numSamples);
        return;
    }

    // Cross-fade: each sample becomes (x * A) * (1 - w) + (x * B) * w.
    const float w = lfo.crossfadeWeight;
    lfo.inputCopy.setSize(numChannels, numSamples, false, false, true);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::copy(lfo.inputCopy.getWritePointer(ch),
                                          block.getChannelPointer((size_t)ch), numSamples);

    for (int ch = 0; ch < modulated; ++ch)
        juce::FloatVectorOperations::multiply(block.getChannelPointer((size_t)ch), gains,
                                              numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::multiply(block.getChannelPointer((size_t)ch), 1.0f - w,
                                              numSamples);
    for (int ch = 0; ch < modulated; ++ch)
        juce::FloatVectorOperations::multiply(lfo.inputCopy.getWritePointer(ch), nextGains,
                                              numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        juce::FloatVectorOperations::multiply(lfo.inputCopy.getWritePointer(ch), w, numSamples);
        juce::FloatVectorOperations::add(block.getChannelPointer((size_t)ch),
                                         lfo.inputCopy.getReadPointer(ch), numSamples);
    }

    lfo.crossfadeWeight += 0.08f;
    if (lfo.crossfadeWeight >= 1.0f)
    {
        lfo.crossfadeWeight = 0.0f;
        lfo.swapPending.store(true);
    }
}
