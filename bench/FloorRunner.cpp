/*
 * Runs a three-band split and sum with plain JUCE processors as a cost floor. The constructor sets
 * the five filter types and prepares every processor for the largest block; runBlock then restores
 * the same noise into the work buffer and calls process. process copies the block into low and
 * mid, lowpasses low and runs it through the upper allpass, highpasses mid, copies mid into high,
 * splits mid and high at the upper crossover, optionally compresses mid, sums the three bands into
 * the buffer and applies the gain.
 */
#include "FloorRunner.h"

#include "BenchNoise.h"

FloorRunner::FloorRunner(bool useCompressor, int blockSize, double sampleRate, int maxBlockSize)
    : withCompressor(useCompressor), input(makeBenchNoise(blockSize)), buffer(2, blockSize)
{
    lowMidLowpass.setType(juce::dsp::LinkwitzRileyFilterType::lowpass);
    midHighLowpass.setType(juce::dsp::LinkwitzRileyFilterType::lowpass);
    lowMidHighpass.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
    midHighHighpass.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
    midHighAllpass.setType(juce::dsp::LinkwitzRileyFilterType::allpass);

    const juce::dsp::ProcessSpec spec {sampleRate, (juce::uint32)maxBlockSize, 2};
    for (auto* f :
         {&lowMidLowpass, &midHighLowpass, &lowMidHighpass, &midHighHighpass, &midHighAllpass})
        f->prepare(spec);
    compressor.prepare(spec);
    gain.prepare(spec);
    gain.setRampDurationSeconds(0.02);
    // The scratch bands are sized for the largest block and process works on sub-blocks of the
    // first n samples, so no block up to maxBlockSize reallocates.
    for (auto* band : {&low, &mid, &high})
        band->setSize(2, maxBlockSize);
}

void FloorRunner::runBlock()
{
    buffer.makeCopyOf(input, true);
    process();
}

void FloorRunner::process()
{
    const int n = buffer.getNumSamples();
    // These settings are applied again on every block, so each timed block pays for the setters as
    // well as the processing.
    gain.setGainDecibels(0.0f);
    for (int ch = 0; ch < 2; ++ch)
    {
        low.copyFrom(ch, 0, buffer, ch, 0, n);
        mid.copyFrom(ch, 0, buffer, ch, 0, n);
    }
    lowMidLowpass.setCutoffFrequency(20.0f);
    lowMidHighpass.setCutoffFrequency(20.0f);
    for (auto* f : {&midHighAllpass, &midHighLowpass, &midHighHighpass})
        f->setCutoffFrequency(20000.0f);
    compressor.setThreshold(-24.0f);
    compressor.setRatio(3.0f);
    compressor.setAttack(11.0f);
    compressor.setRelease(54.0f);

    using Context = juce::dsp::ProcessContextReplacing<float>;
    auto lowBlock = juce::dsp::AudioBlock<float>(low).getSubBlock(0, (size_t)n);
    auto midBlock = juce::dsp::AudioBlock<float>(mid).getSubBlock(0, (size_t)n);
    auto highBlock = juce::dsp::AudioBlock<float>(high).getSubBlock(0, (size_t)n);
    lowMidLowpass.process(Context(lowBlock));
    midHighAllpass.process(Context(lowBlock));
    lowMidHighpass.process(Context(midBlock));
    // high must be copied after the low-mid highpass and before the mid-high lowpass, so that it
    // starts from the same highpassed signal as mid.
    highBlock.copyFrom(midBlock);
    midHighLowpass.process(Context(midBlock));
    midHighHighpass.process(Context(highBlock));
    if (withCompressor)
        compressor.process(Context(midBlock));

    for (int ch = 0; ch < 2; ++ch)
    {
        auto* out = buffer.getWritePointer(ch);
        juce::FloatVectorOperations::copy(out, low.getReadPointer(ch), n);
        juce::FloatVectorOperations::add(out, mid.getReadPointer(ch), n);
        juce::FloatVectorOperations::add(out, high.getReadPointer(ch), n);
    }
    auto whole = juce::dsp::AudioBlock<float>(buffer);
    gain.process(Context(whole));
}
