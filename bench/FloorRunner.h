#pragma once

#include "BlockRunner.h"

#include <juce_dsp/juce_dsp.h>

// The JUCE processing the plug-in is built from, in the same order, without the curve, the
// history or the level followers: five Linkwitz-Riley filters, the band copies and sum, the output
// gain and, where switched on, the compressor. Fed the same noise block over and over.
class FloorRunner : public BlockRunner
{
public:
    FloorRunner(bool useCompressor, int blockSize, double sampleRate, int maxBlockSize);

    void runBlock() override;

private:
    void process();

    bool withCompressor;
    juce::AudioBuffer<float> input, buffer;
    juce::dsp::LinkwitzRileyFilter<float> lowMidLowpass, midHighAllpass, lowMidHighpass,
        midHighLowpass, midHighHighpass;
    juce::AudioBuffer<float> low, mid, high;
    juce::dsp::Gain<float> gain;
    juce::dsp::Compressor<float> compressor;
};
