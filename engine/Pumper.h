#pragma once

#include "engine/GainHistory.h"
#include "engine/LFO.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

// The pumping gain modulation of the middle band: one curve cycle per tempo division (or per
// 1/rate seconds when free-running), locked to the host position when synced, with a 13-block
// cross-fade whenever the rate or division changes.
class Pumper : public juce::dsp::ProcessorBase
{
public:
    Pumper(juce::AudioProcessorValueTreeState& apvts, const double* hostBpm,
           const bool* hostIsPlaying, const float* hostPpqPosition);
    ~Pumper() override = default;

    void prepare(const juce::dsp::ProcessSpec& spec) override;
    void process(const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override {}

    // Cycle length in samples for a division index (synced) or a rate in Hz (free); never below
    // one sample.
    int cycleLengthFor(float value, bool synced) const;
    static int splitOf(int length);

    GainHistory gainHistory;
    LFO lfo;

private:
    // What the current and the incoming cycle lengths were computed from, so that they can follow
    // a new sample rate or host tempo while keeping their phase.
    struct CycleClock
    {
        float value = 0.0f;
        bool synced = false;
        double sampleRate = 0.0;
        double bpm = 0.0;
    };

    // The steps of process, in order.
    void takeParameters();
    void startOrAdoptRateChange(float value, bool synced);
    void alignToHostPosition(bool crossfading);
    void renderGains(int numSamples, bool crossfading, float beats);
    void writeHistory(int numSamples, bool crossfading);
    void applyGains(juce::dsp::AudioBlock<float>& block);
    void applyCrossfade(juce::dsp::AudioBlock<float>& block);

    void startFirstCycle(float value, bool synced);
    void adoptIncomingCycle();
    void startIncomingCycle(float value, bool synced);
    static int modulatedChannels(const juce::dsp::AudioBlock<float>& block);

    CycleClock clockFor(float value, bool synced) const;
    void followClock();
    void refitToClock(CycleClock& clock, int& length, int& split, int& position);
    bool clockChanged(const CycleClock& clock) const;

    juce::AudioParameterFloat* flushRateParam;
    juce::AudioParameterFloat* flushDepthParam;
    juce::AudioParameterFloat* attackBiasParam;
    juce::AudioParameterFloat* releaseBiasParam;
    juce::AudioParameterFloat* attackAngleStartParam;
    juce::AudioParameterFloat* attackAngleEndParam;
    juce::AudioParameterFloat* releaseAngleStartParam;
    juce::AudioParameterFloat* releaseAngleEndParam;
    juce::AudioParameterChoice* timeRateSyncParam;
    juce::AudioParameterBool* flushSyncOnParam;
    juce::AudioParameterBool* flushOnParam;

    CycleClock currentClock;
    CycleClock nextClock;
};
