/*
 * Checks that the audio callback never allocates. The first test shows that the counter sees
 * allocations only inside an armed Scope: operator new always, and malloc too where the build
 * counts it. The second test drives one processor through five sample-rate, block-size and channel
 * setups, 300 blocks each, changing parameters and the fake transport between blocks. Preparing,
 * filling buffers and writing parameters all happen before the Scope is armed, so only
 * processBlock itself is measured.
 */
#include "AllocationCounter.h"
#include "TestHost.h"

#include "engine/ParameterTable.h"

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
        // The volatile static pointer stops the compiler from removing the new/delete pair as
        // unused, so the allocation really happens.
        static int* volatile kept = nullptr;
        kept = new int(3);
        delete kept;
        EXPECT_GE(scope.allocations(), 1);
        // Where malloc is counted, the earlier new was counted through malloc, so the raw malloc
        // call brings the total to at least 2.
        if (allocationcounter::countsMalloc())
        {
            static void* volatile raw = nullptr;
            raw = std::malloc(1000);
            std::free(raw);
            EXPECT_GE(scope.allocations(), 2);
        }
    }
    // This vector is allocated before the new Scope is armed, and the Scope starts from the
    // current counter, so it must read zero.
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
    // The fixed seed makes every run draw the same sequence of parameter changes and block
    // lengths.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi)
    { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // A random value within the parameter's range.
    auto setAnywhere = [&](const char* id)
    {
        // Number parameters get any real value in their range; every other kind gets an integer
        // between start and end, which covers switches and choices.
        const auto& parameter = ParameterTable::find(id);
        if (parameter.kind == ParameterTable::Kind::number)
            setPlainValue(processor.apvts, id, uniform(parameter.start, parameter.end));
        else
            setPlainValue(processor.apvts, id,
                          (float)pick((int)parameter.start, (int)parameter.end));
    };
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
                setAnywhere("FlushGain");
                break;
            case 1:
                setAnywhere("FlushDepth");
                break;
            case 2:
                setAnywhere("FlushRate");
                break;
            case 3:
                setAnywhere("TimeRateSync");
                break;
            case 4:
                setAnywhere("FlushSyncOn");
                break;
            case 5:
                setAnywhere("CompOn");
                break;
            case 6:
                setPlainValue(processor.apvts, "FlushOn", pick(0, 5) == 0 ? 0.0f : 1.0f);
                break;
            case 7:
                setAnywhere("LowMidCrossoverFreq");
                break;
            case 8:
                setAnywhere("MidHighCrossoverFreq");
                break;
            case 9:
                setAnywhere("FlushAtackAngleStart");
                break;
            case 10:
                setAnywhere("FlushReleaseBias");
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
            // FlushComp changes before every block, on top of the one change chosen by the switch.
            setAnywhere("FlushComp");

            // One block in ten (pick 0..9 gives 0) is the full prepared size; otherwise any length
            // from 0 up, so empty blocks are driven too.
            const int n = pick(0, 9) == 0 ? setup.maxBlock : pick(0, setup.maxBlock);
            for (int ch = 0; ch < setup.channels; ++ch)
                for (int i = 0; i < n; ++i)
                    storage.setSample(ch, i, uniform(-0.8f, 0.8f));
            // The buffer views the first n samples of the preallocated storage and is built before
            // the Scope arms, so its construction is not counted.
            juce::AudioBuffer<float> buffer(storage.getArrayOfWritePointers(), setup.channels, n);

            long counted = 0;
            {
                allocationcounter::Scope scope;
                processor.processBlock(buffer, midi);
                counted = scope.allocations();
            }
            // Each offending block is reported with its length; the total is checked again after
            // the loop.
            if (counted != 0)
                ADD_FAILURE() << counted << " allocations in a block of " << n << " samples";
            total += counted;
            head.advance(n, setup.rate);
            ++blocksRun;
        }
    }
    // Five setups of 300 blocks each make the 1500 blocks that must have run.
    EXPECT_EQ(total, 0);
    EXPECT_EQ(blocksRun, 1500);
    if (!allocationcounter::countsMalloc())
        std::cout << "note: only operator new is counted in this build\n";
}
} // namespace
