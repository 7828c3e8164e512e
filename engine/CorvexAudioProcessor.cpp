/*
 * The constructor builds the parameter tree from ParameterTable, caches typed pointers to the
 * parameters that processBlock reads, and fixes each filter's type. prepareToPlay loads the
 * default preset on its first call only, then sizes everything to the host's spec. Each active
 * block is split into three band buffers, the mid band is pumped and optionally compressed, and
 * the bands are summed back over the buffer, metered and brought to the output gain. State is
 * saved as JUCE binary XML and, once its header checks out, handed to StateGuard.
 */
#include "engine/CorvexAudioProcessor.h"

#include "engine/ParameterIDs.h"
#include "engine/ParameterTable.h"
#include "engine/StateGuard.h"

#include <cmath>

namespace
{
// Null when the ID names no parameter or the parameter has another type, since getParameter and
// dynamic_cast then both yield null.
template <typename Param>
Param* typedParameter(juce::AudioProcessorValueTreeState& apvts, const juce::String& id)
{
    return dynamic_cast<Param*>(apvts.getParameter(id));
}

// The Linkwitz-Riley filters need a cutoff below half the sample rate, while the crossover
// parameters reach 20 kHz at any sample rate.
constexpr double maxCutoffShareOfSampleRate = 0.49;
} // namespace

// The pumper gets pointers to the host fields that readHostPosition rewrites each block, so it
// sees the current tempo and position without being passed them.
CorvexAudioProcessor::CorvexAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      apvts(*this, nullptr, "Dovel2", createParameterLayout()),
      pumper(apvts, &hostBpm, &hostIsPlaying, &hostPpqPosition)
{
    apvts.state.setProperty(juce::Identifier(PresetManager::presetNameProperty), juce::String(),
                            nullptr);
    presetManager = std::make_unique<PresetManager>(apvts);

    lowMidCrossoverParam =
        typedParameter<juce::AudioParameterFloat>(apvts, ParamID::LowMidCrossoverFreq);
    midHighCrossoverParam =
        typedParameter<juce::AudioParameterFloat>(apvts, ParamID::MidHighCrossoverFreq);
    flushGainParam = typedParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushGain);
    flushCompParam = typedParameter<juce::AudioParameterFloat>(apvts, ParamID::FlushComp);
    flushOnParam = typedParameter<juce::AudioParameterBool>(apvts, ParamID::FlushOn);
    compOnParam = typedParameter<juce::AudioParameterBool>(apvts, ParamID::CompOn);

    lowMidLowpass.setType(juce::dsp::LinkwitzRileyFilterType::lowpass);
    midHighLowpass.setType(juce::dsp::LinkwitzRileyFilterType::lowpass);
    lowMidHighpass.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
    midHighHighpass.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
    midHighAllpass.setType(juce::dsp::LinkwitzRileyFilterType::allpass);
}

juce::AudioProcessorValueTreeState::ParameterLayout CorvexAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Every parameter is named by its ID, has no unit label and keeps JUCE's text conversions.
    for (const auto& parameter : ParameterTable::parameters)
    {
        const juce::ParameterID id {parameter.id, 0};
        switch (parameter.kind)
        {
        // On by default when the table default is at least 0.5: 1.0 gives true, 0.4 gives false.
        case ParameterTable::Kind::toggle:
            layout.add(std::make_unique<juce::AudioParameterBool>(id, parameter.id,
                                                                  parameter.defaultValue >= 0.5f));
            break;
        case ParameterTable::Kind::number:
            layout.add(std::make_unique<juce::AudioParameterFloat>(
                id, parameter.id,
                juce::NormalisableRange<float>(parameter.start, parameter.end, parameter.interval,
                                               parameter.skew),
                parameter.defaultValue));
            break;
        // The default is truncated to an index, so 2.0 selects the third choice.
        case ParameterTable::Kind::choice:
            layout.add(std::make_unique<juce::AudioParameterChoice>(
                id, parameter.id,
                juce::StringArray(parameter.choices.data(),
                                  static_cast<int>(parameter.choices.size())),
                static_cast<int>(parameter.defaultValue)));
            break;
        }
    }

    return layout;
}

// Only mono-to-mono and stereo-to-stereo pass, because the input must equal an output that is mono
// or stereo; a mono input with a stereo output is refused.
bool CorvexAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == output;
}

void CorvexAudioProcessor::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    // Only the first prepare loads it, so a later re-prepare for a new rate or block size does not
    // overwrite the current parameter values.
    if (!defaultPresetLoaded)
    {
        presetManager->loadPreset("default");
        defaultPresetLoaded = true;
    }

    preparedSampleRate = sampleRate;
    const auto channels = (juce::uint32)getTotalNumOutputChannels();
    const juce::dsp::ProcessSpec spec {sampleRate, (juce::uint32)samplesPerBlock, channels};

    compressor.prepare(spec);
    pumper.prepare(spec);
    for (auto* filter :
         {&lowMidLowpass, &midHighLowpass, &lowMidHighpass, &midHighHighpass, &midHighAllpass})
        filter->prepare(spec);

    for (auto* band : {&lowBand, &midBand, &highBand})
        band->setSize((int)channels, samplesPerBlock);

    // Smoothers are created on the first call only and re-prepared on every call for the new rate.
    for (auto& smoother : levelSmoothers)
    {
        if (smoother == nullptr)
            smoother = std::make_unique<LevelSmoother>(0.1f);
        smoother->prepare(sampleRate);
    }

    outputGain.prepare(spec);
    // At 48 kHz the 0.02 s ramp spreads each gain change over 960 samples.
    outputGain.setRampDurationSeconds(0.02);
}

void CorvexAudioProcessor::setCrossoverCutoffs() noexcept
{
    // At 44.1 kHz the limit is 21609 Hz, so a 20 kHz setting passes; at 32 kHz it is 15680 Hz and
    // 20 kHz is clamped to that.
    const auto maxCutoff = static_cast<float>(maxCutoffShareOfSampleRate * preparedSampleRate);
    const float lowMid = std::min(lowMidCrossoverParam->get(), maxCutoff);
    const float midHigh = std::min(midHighCrossoverParam->get(), maxCutoff);

    // Each crossover's low-pass and high-pass share one cutoff so the pair splits complementarily;
    // the all-pass shares the mid/high cutoff to give the low band that split's phase shift.
    lowMidLowpass.setCutoffFrequency(lowMid);
    lowMidHighpass.setCutoffFrequency(lowMid);
    midHighAllpass.setCutoffFrequency(midHigh);
    midHighLowpass.setCutoffFrequency(midHigh);
    midHighHighpass.setCutoffFrequency(midHigh);
}

void CorvexAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // While FlushOn is off the block is left as the host passed it: no split, metering or gain,
    // and the filters hold their state.
    if (flushOnParam->get() == false)
        return;

    juce::ScopedNoDenormals noDenormals;

    clearUnusedOutputChannels(buffer);
    outputGain.setGainDecibels(flushGainParam->get());
    // Must come before the split and pump, because the pumper reads these fields through the
    // pointers it was given.
    readHostPosition();

    splitIntoBands(buffer);
    pumpAndCompressMiddleBand(buffer.getNumChannels(), buffer.getNumSamples());
    // Summing overwrites the buffer, so it must follow the split, which reads the input from it.
    sumBands(buffer);
    // Metered before the output gain, so the meters show the summed signal without FlushGain; a
    // non-finite block is silenced here before the gain runs.
    followLevels(buffer);

    auto whole = juce::dsp::AudioBlock<float>(buffer);
    outputGain.process(juce::dsp::ProcessContextReplacing<float>(whole));
}

void CorvexAudioProcessor::clearUnusedOutputChannels(juce::AudioBuffer<float>& buffer) noexcept
{
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear(ch, 0, buffer.getNumSamples());
}

// Without a play head, or for a field the host leaves out: 120 BPM, the song start, stopped.
void CorvexAudioProcessor::readHostPosition()
{
    hostBpm = 120.0;
    hostPpqPosition = 0.0f;
    hostIsPlaying = false;
    if (auto* playHead = getPlayHead())
    {
        if (const auto position = playHead->getPosition())
        {
            hostBpm = position->getBpm().orFallback(120.0);
            hostPpqPosition = static_cast<float>(position->getPpqPosition().orFallback(0.0));
            hostIsPlaying = position->getIsPlaying();
        }
    }
}

// The band buffers keep the size prepared for the largest block; a block is worked on in the
// first numSamples samples of each, so no block up to that size allocates.
void CorvexAudioProcessor::makeRoomInBands(int numChannels, int numSamples)
{
    if (numSamples <= lowBand.getNumSamples() && numChannels <= lowBand.getNumChannels())
        return;
    // Grows only: 512 prepared samples and a 1024-sample block give 1024. Contents need not be
    // kept, as every block refills the bands.
    for (auto* band : {&lowBand, &midBand, &highBand})
        band->setSize(std::max(numChannels, band->getNumChannels()),
                      std::max(numSamples, band->getNumSamples()), false, false, true);
}

// Limits a band buffer to the block's channels and samples, so the filters never process the stale
// tail of a larger buffer.
juce::dsp::AudioBlock<float> CorvexAudioProcessor::bandBlock(juce::AudioBuffer<float>& band,
                                                             int numChannels, int numSamples)
{
    return juce::dsp::AudioBlock<float>(band)
        .getSubsetChannelBlock(0, (size_t)numChannels)
        .getSubBlock(0, (size_t)numSamples);
}

// Low: low-pass at the low/mid crossover, then the mid/high all-pass so that its phase matches
// the two upper bands'. Mid and high: high-pass at the low/mid crossover, then split at the
// mid/high crossover.
void CorvexAudioProcessor::splitIntoBands(const juce::AudioBuffer<float>& buffer)
{
    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    makeRoomInBands(numChannels, numSamples);
    // Only low and mid take the input; high is filled from the high-passed mid below.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        lowBand.copyFrom(ch, 0, buffer, ch, 0, numSamples);
        midBand.copyFrom(ch, 0, buffer, ch, 0, numSamples);
    }

    setCrossoverCutoffs();

    auto low = bandBlock(lowBand, numChannels, numSamples);
    auto mid = bandBlock(midBand, numChannels, numSamples);
    auto high = bandBlock(highBand, numChannels, numSamples);
    using Context = juce::dsp::ProcessContextReplacing<float>;

    lowMidLowpass.process(Context(low));
    midHighAllpass.process(Context(low));
    lowMidHighpass.process(Context(mid));
    // Copied between the two stages so high starts from the same high-passed signal that mid keeps
    // below the mid/high cutoff.
    high.copyFrom(mid);
    midHighLowpass.process(Context(mid));
    midHighHighpass.process(Context(high));
}

void CorvexAudioProcessor::pumpAndCompressMiddleBand(int numChannels, int numSamples)
{
    // The threshold is the negated FlushComp value in dB, so 12 gives -12 dB; ratio, attack and
    // release (in ms) are fixed but set again every block.
    compressor.setThreshold(-flushCompParam->get());
    compressor.setRatio(3.0f);
    compressor.setAttack(11.0f);
    compressor.setRelease(54.0f);

    auto mid = bandBlock(midBand, numChannels, numSamples);
    using Context = juce::dsp::ProcessContextReplacing<float>;
    // The pumper always runs; the compressor only while CompOn is on, and after the pumper, so it
    // sees the pumped signal.
    pumper.process(Context(mid));
    if (compOnParam->get())
        compressor.process(Context(mid));
}

void CorvexAudioProcessor::sumBands(juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        auto* out = buffer.getWritePointer(ch);
        juce::FloatVectorOperations::copy(out, lowBand.getReadPointer(ch), numSamples);
        juce::FloatVectorOperations::add(out, midBand.getReadPointer(ch), numSamples);
        juce::FloatVectorOperations::add(out, highBand.getReadPointer(ch), numSamples);
    }
}

// Publishes the smoothed level of each output channel after every sample (a mono output shows on
// both meters).
void CorvexAudioProcessor::followLevels(juce::AudioBuffer<float>& buffer) noexcept
{
    const int numChannels = buffer.getNumChannels();
    // No smoothers exist before the first prepareToPlay; both are created together there, so
    // checking the first covers the second.
    if (levelSmoothers[0] == nullptr || numChannels == 0)
        return;

    const int numSamples = buffer.getNumSamples();
    const float* left = buffer.getReadPointer(0);
    // Channel 1 is read only when both the processor and this buffer have at least two channels.
    const float* right =
        getTotalNumOutputChannels() >= 2 && numChannels >= 2 ? buffer.getReadPointer(1) : left;
    auto& leftFollower = *levelSmoothers[0];
    auto& rightFollower = *levelSmoothers[1];
    for (int i = 0; i < numSamples; ++i)
    {
        levelLeft.publish(leftFollower.process(std::abs(left[i])));
        levelRight.publish(rightFollower.process(std::abs(right[i])));
    }

    // A follower that is not finite has seen a sample that is not: upstream sent NaN or
    // infinity, and the filters and the compressor now carry it.
    if (!std::isfinite(leftFollower.getState()) || !std::isfinite(rightFollower.getState()))
        recoverFromNonFiniteAudio(buffer);
}

// Clears every state that a non-finite sample poisons, so that the next finite block comes out
// finite, and silences this block instead of passing NaN or infinity on.
void CorvexAudioProcessor::recoverFromNonFiniteAudio(juce::AudioBuffer<float>& buffer) noexcept
{
    for (auto* filter :
         {&lowMidLowpass, &midHighLowpass, &lowMidHighpass, &midHighHighpass, &midHighAllpass})
        filter->reset();
    compressor.reset();
    for (auto& smoother : levelSmoothers)
        smoother->reset();
    levelLeft.publish(0.0f);
    levelRight.publish(0.0f);
    buffer.clear();
}

void CorvexAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    destData.reset();
    if (auto xml = apvts.copyState().createXml())
        copyXmlToBinary(*xml, destData);
}

void CorvexAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // JUCE's binary XML block: magic "VC2!", a little-endian length, the text, a zero byte.
    constexpr juce::uint32 magic = 0x21324356;
    // A null, short or differently headed block is ignored and the current state kept; the header
    // alone is 8 bytes, so at least 9 are needed.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt(data) != magic)
        return;

    const auto length =
        static_cast<int>(juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4)));
    if (length <= 0)
        return;

    // Reads at most what the block holds: a stated length of 500 in a 300-byte block reads 292
    // bytes.
    const auto text = juce::String::fromUTF8(static_cast<const char*>(data) + 8,
                                             std::min(sizeInBytes - 8, length));
    StateGuard::restoreState(text, apvts);
}
