#pragma once

#include "BenchCase.h"
#include "BenchPlayHead.h"
#include "BlockRunner.h"

#include "engine/CorvexAudioProcessor.h"

// The plug-in in one benchmark case: a prepared processor with the case's settings, fed the same
// noise block over and over while the host transport rolls on.
class PluginRunner : public BlockRunner
{
public:
    PluginRunner(BenchCase caseToRun, int blockSize, double sampleRate, int maxBlockSize);

    void runBlock() override;

private:
    void setPlain(const juce::String& id, float value);

    BenchCase benchCase;
    int block;
    CorvexAudioProcessor processor;
    BenchPlayHead playHead;
    juce::AudioBuffer<float> input, buffer;
    juce::MidiBuffer midi;
    int index = 0;
};
