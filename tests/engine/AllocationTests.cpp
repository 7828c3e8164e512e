#include "AllocationCounter.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using testsupport::setPlainValue;

TEST(NoAllocation, CounterSeesAllocationsOnlyWhileArmed)
{
    {
        allocationcounter::Scope scope;
        static int* volatile kept = nullptr;
        kept = new int(3);
        delete kept;
        EXPECT_GE(scope.allocations(), 1);
        if (allocationcounter::countsMalloc())
        {
            static void* volatile raw = nullptr;
            raw = std::malloc(1000);
            std::free(raw);
            EXPECT_GE(scope.allocations(), 2);
        }
    }
    std::vector<int> outside(100);
    allocationcounter::Scope idle;
    EXPECT_EQ(idle.allocations(), 0);
}

// Drives a processor the way hosts do: blocks of any length up to the prepared maximum, parameter
// changes and automation between blocks, transport starts and stops, tempo changes, fades, the
// main switch, the compressor, new sample rates. Counts every allocation inside processBlock.
TEST(NoAllocation, ProcessBlockAllocatesNothingForAnyBlockUpToThePreparedSize)
{
    struct Setup
    {
        double rate;
        int maxBlock;
        int channels;
    };
    const Setup setups[] = {{44100.0, 512, 2},
                            {48000.0, 1024, 1},
                            {96000.0, 256, 2},
                            {22050.0, 2048, 2},
                            {192000.0, 64, 1}};

    CorvexAudioProcessor processor;
    testsupport::FakePlayHead head;
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi)
    { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    juce::MidiBuffer midi;
    long total = 0;
    int blocksRun = 0;

    for (const auto& setup : setups)
    {
        SCOPED_TRACE(setup.rate);
        testhost::prepare(processor, setup.rate, setup.maxBlock, setup.channels);
        juce::AudioBuffer<float> storage(setup.channels, setup.maxBlock);

        for (int block = 0; block < 300; ++block)
        {
            // Between blocks: what hosts and the editor do to the parameters and the transport.
            switch (pick(0, 14))
            {
            case 0:
                setPlainValue(processor.apvts, "FlushGain", uniform(-12, 12));
                break;
            case 1:
                setPlainValue(processor.apvts, "FlushDepth", uniform(0, 1));
                break;
            case 2:
                setPlainValue(processor.apvts, "FlushRate", uniform(0.01f, 20));
                break;
            case 3:
                setPlainValue(processor.apvts, "TimeRateSync", (float)pick(0, 8));
                break;
            case 4:
                setPlainValue(processor.apvts, "FlushSyncOn", (float)pick(0, 1));
                break;
            case 5:
                setPlainValue(processor.apvts, "CompOn", (float)pick(0, 1));
                break;
            case 6:
                setPlainValue(processor.apvts, "FlushOn", pick(0, 5) == 0 ? 0.0f : 1.0f);
                break;
            case 7:
                setPlainValue(processor.apvts, "LowMidCrossoverFreq", uniform(20, 20000));
                break;
            case 8:
                setPlainValue(processor.apvts, "MidHighCrossoverFreq", uniform(20, 20000));
                break;
            case 9:
                setPlainValue(processor.apvts, "FlushAtackAngleStart", uniform(0, 1));
                break;
            case 10:
                setPlainValue(processor.apvts, "FlushReleaseBias", uniform(0, 2));
                break;
            case 11:
                head.playing = !head.playing;
                break;
            case 12:
                head.bpm = uniform(40, 240);
                break;
            case 13:
                head.ppq = uniform(-4, 400);
                break;
            case 14:
                processor.setPlayHead(pick(0, 3) == 0 ? nullptr : &head);
                break;
            }
            setPlainValue(processor.apvts, "FlushComp", uniform(-5, 48));

            const int n = pick(0, 9) == 0 ? setup.maxBlock : pick(0, setup.maxBlock);
            for (int ch = 0; ch < setup.channels; ++ch)
                for (int i = 0; i < n; ++i)
                    storage.setSample(ch, i, uniform(-0.8f, 0.8f));
            juce::AudioBuffer<float> buffer(storage.getArrayOfWritePointers(), setup.channels, n);

            long counted = 0;
            {
                allocationcounter::Scope scope;
                processor.processBlock(buffer, midi);
                counted = scope.allocations();
            }
            if (counted != 0)
                ADD_FAILURE() << counted << " allocations in a block of " << n << " samples";
            total += counted;
            head.advance(n, setup.rate);
            ++blocksRun;
        }
    }
    EXPECT_EQ(total, 0);
    EXPECT_EQ(blocksRun, 1500);
    if (!allocationcounter::countsMalloc())
        std::cout << "note: only operator new is counted in this build\n";
}
} // namespace
