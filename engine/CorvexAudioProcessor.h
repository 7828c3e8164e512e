/*
 * Declares the processor and everything it owns: the parameter tree and preset manager, the
 * pumper, five crossover filters, three band buffers, compressor, output gain and two published
 * meter levels. apvts, presetManager, pumper and the meter levels are public, the rest private.
 * Members are built in declaration order, which the constructor's initialiser list relies on.
 */
#pragma once

#include "engine/LevelSmoother.h"
#include "engine/MeterLevel.h"
#include "engine/PresetManager.h"
#include "engine/Pumper.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

// The plug-in: a three-band Linkwitz-Riley split whose middle band is pumped (and optionally
// compressed), summed again and brought to the output gain.
class CorvexAudioProcessor : public juce::AudioProcessor
{
public:
    CorvexAudioProcessor();
    ~CorvexAudioProcessor() override = default;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Also used as the parameter tree's state type in the constructor.
    const juce::String getName() const override { return "Dovel2"; }
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // One fixed, unnamed program; the program setters do nothing.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // The smoothed output level of each channel, for the editor's meter.
    MeterLevel levelLeft;
    MeterLevel levelRight;

    // Declared before pumper, which takes it in the constructor's initialiser list, so it is built
    // first.
    juce::AudioProcessorValueTreeState apvts;
    // Made in the constructor body, after the preset-name property is on the tree.
    std::unique_ptr<PresetManager> presetManager;

private:
    // The steps of processBlock, in order.
    void clearUnusedOutputChannels(juce::AudioBuffer<float>& buffer) noexcept;
    void readHostPosition();
    void splitIntoBands(const juce::AudioBuffer<float>& buffer);
    void pumpAndCompressMiddleBand(int numChannels, int numSamples);
    void sumBands(juce::AudioBuffer<float>& buffer) noexcept;
    void followLevels(juce::AudioBuffer<float>& buffer) noexcept;

    void makeRoomInBands(int numChannels, int numSamples);
    static juce::dsp::AudioBlock<float> bandBlock(juce::AudioBuffer<float>& band, int numChannels,
                                                  int numSamples);
    void recoverFromNonFiniteAudio(juce::AudioBuffer<float>& buffer) noexcept;
    void setCrossoverCutoffs() noexcept;

    bool defaultPresetLoaded = false;
    // Left and right followers, null until the first prepareToPlay.
    std::array<std::unique_ptr<LevelSmoother>, 2> levelSmoothers;

    // Rewritten by readHostPosition each block; the pumper reads them through pointers taken in
    // the constructor.
    double hostBpm = 120.0;
    float hostPpqPosition = 0.0f;
    bool hostIsPlaying = false;

public:
    Pumper pumper;

private:
    // The all-pass runs on the low band only, at the mid/high cutoff.
    juce::dsp::LinkwitzRileyFilter<float> lowMidLowpass;
    juce::dsp::LinkwitzRileyFilter<float> midHighAllpass;
    juce::dsp::LinkwitzRileyFilter<float> lowMidHighpass;
    juce::dsp::LinkwitzRileyFilter<float> midHighLowpass;
    juce::dsp::LinkwitzRileyFilter<float> midHighHighpass;

    // Found in the constructor and read on the audio thread; the tree owns them.
    juce::AudioParameterFloat* lowMidCrossoverParam = nullptr;
    juce::AudioParameterFloat* midHighCrossoverParam = nullptr;
    juce::AudioParameterFloat* flushGainParam = nullptr;
    juce::AudioParameterFloat* flushCompParam = nullptr;

    // One scratch buffer per band, sized in prepareToPlay and grown by makeRoomInBands.
    juce::AudioBuffer<float> lowBand;
    juce::AudioBuffer<float> midBand;
    juce::AudioBuffer<float> highBand;

    juce::dsp::Gain<float> outputGain;
    juce::dsp::Compressor<float> compressor;

    juce::AudioParameterBool* flushOnParam = nullptr;
    juce::AudioParameterBool* compOnParam = nullptr;

    // Rate of the last prepareToPlay; setCrossoverCutoffs scales its limit by it.
    double preparedSampleRate = 44100.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CorvexAudioProcessor)
};
