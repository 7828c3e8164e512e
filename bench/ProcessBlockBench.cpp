// Cost of one processBlock of the plug-in, side by side with the JUCE processing it is built
// from (the floor): five Linkwitz-Riley filters, the band copies and sum, the output gain and,
// where switched on, the compressor.

#include "BenchPlayHead.h"
#include "SummaryReporter.h"

#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 2048;

enum class Case
{
    defaults,
    compressor,
    fade,
    free20Hz,
    mainSwitchOff
};

juce::AudioBuffer<float> makeNoise(int numSamples)
{
    juce::AudioBuffer<float> noise(2, numSamples);
    juce::Random random(1234);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            noise.setSample(ch, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));
    return noise;
}

void setPlain(CorvexAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

void configure(CorvexAudioProcessor& processor, Case c)
{
    switch (c)
    {
    case Case::defaults:
        break;
    case Case::compressor:
        setPlain(processor, ParamID::CompOn, 1.0f);
        setPlain(processor, ParamID::FlushComp, 24.0f);
        break;
    case Case::fade:
    case Case::free20Hz:
        setPlain(processor, ParamID::FlushSyncOn, 0.0f);
        setPlain(processor, ParamID::FlushRate, 20.0f);
        break;
    case Case::mainSwitchOff:
        setPlain(processor, ParamID::FlushOn, 0.0f);
        break;
    }
}

void benchPlugin(benchmark::State& state, Case c)
{
    const int block = (int) state.range(0);
    CorvexAudioProcessor processor;
    BenchPlayHead playHead(120.0, sampleRate);
    processor.setPlayHead(&playHead);
    processor.prepareToPlay(sampleRate, maxBlock);
    configure(processor, c);

    const auto input = makeNoise(block);
    juce::AudioBuffer<float> buffer;
    buffer.makeCopyOf(input);
    juce::MidiBuffer midi;

    auto runBlock = [&](int index) {
        // Alternating rates keep a rate-change fade (two curves per sample) running for ever.
        if (c == Case::fade)
            setPlain(processor, ParamID::FlushRate, (index & 1) != 0 ? 6.0f : 5.0f);
        // With the main switch off the block passes untouched, so it needs no fresh copy: what
        // is timed is the switch check alone.
        if (c != Case::mainSwitchOff)
            buffer.makeCopyOf(input, true);
        processor.processBlock(buffer, midi);
        playHead.advance(block);
    };

    // Past the start-up fade of the first blocks.
    for (int i = 0; i < 32; ++i)
        runBlock(i);

    int index = 0;
    for (auto _ : state)
    {
        runBlock(index++);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    state.SetItemsProcessed(state.iterations() * block);
}

// The same JUCE processing in the same order, without the curve, the history or the level
// followers.
struct Floor
{
    explicit Floor(bool useCompressor) : withCompressor(useCompressor)
    {
        lowMidLowpass.setType(juce::dsp::LinkwitzRileyFilterType::lowpass);
        midHighLowpass.setType(juce::dsp::LinkwitzRileyFilterType::lowpass);
        lowMidHighpass.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
        midHighHighpass.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
        midHighAllpass.setType(juce::dsp::LinkwitzRileyFilterType::allpass);

        const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maxBlock, 2 };
        for (auto* f : { &lowMidLowpass, &midHighLowpass, &lowMidHighpass, &midHighHighpass,
                         &midHighAllpass })
            f->prepare(spec);
        compressor.prepare(spec);
        gain.prepare(spec);
        gain.setRampDurationSeconds(0.02);
        for (auto* band : { &low, &mid, &high })
            band->setSize(2, maxBlock);
    }

    void process(juce::AudioBuffer<float>& buffer)
    {
        const int n = buffer.getNumSamples();
        gain.setGainDecibels(0.0f);
        for (int ch = 0; ch < 2; ++ch)
        {
            low.copyFrom(ch, 0, buffer, ch, 0, n);
            mid.copyFrom(ch, 0, buffer, ch, 0, n);
        }
        lowMidLowpass.setCutoffFrequency(20.0f);
        lowMidHighpass.setCutoffFrequency(20.0f);
        for (auto* f : { &midHighAllpass, &midHighLowpass, &midHighHighpass })
            f->setCutoffFrequency(20000.0f);
        compressor.setThreshold(-24.0f);
        compressor.setRatio(3.0f);
        compressor.setAttack(11.0f);
        compressor.setRelease(54.0f);

        using Context = juce::dsp::ProcessContextReplacing<float>;
        auto lowBlock = juce::dsp::AudioBlock<float>(low).getSubBlock(0, (size_t) n);
        auto midBlock = juce::dsp::AudioBlock<float>(mid).getSubBlock(0, (size_t) n);
        auto highBlock = juce::dsp::AudioBlock<float>(high).getSubBlock(0, (size_t) n);
        lowMidLowpass.process(Context(lowBlock));
        midHighAllpass.process(Context(lowBlock));
        lowMidHighpass.process(Context(midBlock));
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

    bool withCompressor;
    juce::dsp::LinkwitzRileyFilter<float> lowMidLowpass, midHighAllpass, lowMidHighpass,
        midHighLowpass, midHighHighpass;
    juce::AudioBuffer<float> low, mid, high;
    juce::dsp::Gain<float> gain;
    juce::dsp::Compressor<float> compressor;
};

void benchFloor(benchmark::State& state, Case c)
{
    const int block = (int) state.range(0);
    Floor floor(c == Case::compressor);
    const auto input = makeNoise(block);
    juce::AudioBuffer<float> buffer(2, block);

    for (auto _ : state)
    {
        if (c == Case::mainSwitchOff)
            continue;
        buffer.makeCopyOf(input, true);
        floor.process(buffer);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    state.SetItemsProcessed(state.iterations() * block);
}

void registerCase(const char* name, Case c)
{
    for (const auto& [prefix, fn] : { std::pair { "Plugin/", &benchPlugin }, { "Floor/", &benchFloor } })
        benchmark::RegisterBenchmark((std::string(prefix) + name).c_str(), fn, c)
            ->Arg(64)
            ->Arg(512)
            ->Arg(2048)
            ->Unit(benchmark::kMicrosecond);
}
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    registerCase("defaults", Case::defaults);
    registerCase("compressor", Case::compressor);
    registerCase("fade", Case::fade);
    registerCase("free20Hz", Case::free20Hz);
    registerCase("mainSwitchOff", Case::mainSwitchOff);

    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
