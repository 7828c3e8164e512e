#include "PluginRunner.h"

#include "BenchNoise.h"

#include "engine/ParameterIDs.h"

PluginRunner::PluginRunner(BenchCase caseToRun, int blockSize, double sampleRate, int maxBlockSize)
    : benchCase(caseToRun), block(blockSize), playHead(120.0, sampleRate),
      input(makeBenchNoise(blockSize))
{
    processor.setPlayHead(&playHead);
    processor.prepareToPlay(sampleRate, maxBlockSize);
    switch (benchCase)
    {
    case BenchCase::defaults:
        break;
    case BenchCase::compressor:
        setPlain(ParamID::CompOn, 1.0f);
        setPlain(ParamID::FlushComp, 24.0f);
        break;
    case BenchCase::fade:
    case BenchCase::free20Hz:
        setPlain(ParamID::FlushSyncOn, 0.0f);
        setPlain(ParamID::FlushRate, 20.0f);
        break;
    case BenchCase::mainSwitchOff:
        setPlain(ParamID::FlushOn, 0.0f);
        break;
    }
    buffer.makeCopyOf(input);

    // Past the start-up fade of the first blocks.
    for (int i = 0; i < 32; ++i)
        runBlock();
}

void PluginRunner::runBlock()
{
    // Alternating rates keep a rate-change fade (two curves per sample) running for ever.
    if (benchCase == BenchCase::fade)
        setPlain(ParamID::FlushRate, (index & 1) != 0 ? 6.0f : 5.0f);
    // With the main switch off the block passes untouched, so it needs no fresh copy: what is
    // timed is the switch check alone.
    if (benchCase != BenchCase::mainSwitchOff)
        buffer.makeCopyOf(input, true);
    processor.processBlock(buffer, midi);
    playHead.advance(block);
    ++index;
}

void PluginRunner::setPlain(const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}
