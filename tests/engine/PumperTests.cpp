#include "common/CurveReference.h"
#include "TestHost.h"
#include "engine/HostCycleAlignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using testsupport::setPlainValue;

// A Pumper on its own, driven by host fields that the test sets, modulating a mono block of ones
// so that the output is the applied gain.
struct PumperFixture : ::testing::Test
{
    CorvexAudioProcessor processor; // owns the parameters
    double bpm = 120.0;
    float ppq = 0.0f;
    bool playing = true;
    Pumper pumper {processor.apvts, &bpm, &playing, &ppq};
    double sampleRate = 44100.0;
    int maxBlock = 512;
    LFO& lfo = pumper.lfo;

    void prepare(double rate, int block = 512)
    {
        sampleRate = rate;
        maxBlock = block;
        pumper.prepare({rate, (juce::uint32)block, 1});
    }

    void set(const char* id, float value) { setPlainValue(processor.apvts, id, value); }

    std::vector<float> run(int n, float input = 1.0f)
    {
        juce::AudioBuffer<float> buffer(1, std::max(n, 1));
        buffer.clear();
        for (int i = 0; i < n; ++i)
            buffer.setSample(0, i, input);
        juce::dsp::AudioBlock<float> block(buffer);
        auto sub = block.getSubBlock(0, (size_t)n);
        pumper.process(juce::dsp::ProcessContextReplacing<float>(sub));
        if (playing)
            ppq += (float)(n / sampleRate * bpm / 60.0);
        return {buffer.getReadPointer(0), buffer.getReadPointer(0) + n};
    }

    // Runs past the start-up cross-fade and the depth's 0.5 s glide.
    void settle()
    {
        const int blocks = std::max(20, (int)(0.6 * sampleRate / maxBlock) + 1);
        for (int i = 0; i < blocks; ++i)
            run(maxBlock);
        ASSERT_FALSE(lfo.retiming.load());
        ASSERT_FALSE(lfo.depthSmoother.isSmoothing());
    }

    curveref::Shape shapeFromParameters()
    {
        auto get = [&](const char* id) { return testsupport::plainValue(processor.apvts, id); };
        return {get("FlushAtackBias"),         get("FlushReleaseBias"),
                get("FlushAtackAngleStart"),   get("FlushAtackAngleEnd"),
                get("FlushReleaseAngleStart"), get("FlushReleaseAngleEnd")};
    }

    // Compares one block with the curve's formula run from the given position.
    void expectBlockFollowsCurve(float start, float step, int length, int split, int n)
    {
        const float depth = testsupport::plainValue(processor.apvts, "FlushDepth");
        curveref::Curve reference {shapeFromParameters(), sampleRate, lfo.smoothedGain};
        const auto out = run(n);
        float p = start;
        for (int i = 0; i < n; ++i)
            ASSERT_NEAR(out[(size_t)i], reference.next(p, step, length, split, depth), 2.0e-6f)
                << "sample " << i;
        EXPECT_EQ(lfo.position, (int)std::trunc(p));
    }
};

// Each expected phase is worked out by hand from the host position p and the cycle length c in
// quarter notes: for the divisions below "1/4", p less the whole cycles in it (counted toward
// zero), in quarter notes; for the others, p less the start of the cycle that holds int(p)
// (counted toward zero as well), as a share of c.
TEST(HostCycleAlignment, PhaseOfAHostPositionInTheCycle)
{
    struct Case
    {
        float hostPosition;
        float division;
        float phase;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f},          // "1/4" at the song start
        {9.5f, 5.0f, 0.375f},        // "1": 1.5 past bar 8, of 4 quarter notes
        {13.25f, 6.0f, 0.65625f},    // "2": 5.25 past 8, of 8
        {40.0f, 8.0f, 0.25f},        // "8": 8 past 32, of 32
        {7.0f, 8.0f, 0.21875f},      // "8": 7 into the first cycle
        {2.75f, 3.0f, 0.75f},        // "1/4": the fraction of the beat
        {-1.5f, 5.0f, -0.375f},      // pre-roll: the cycle starts at -1 - (-1 % 4) = 0
        {1.3f, 0.0f, 0.05f},         // "1/32": 1.3 - 10 x 0.125, in quarter notes
        {-0.3f, 1.0f, -0.05f},       // "1/16": truncation toward zero keeps the sign
        {9.3f, 2.0f, 0.3f},          // "1/8": 9.3 - 18 x 0.5
        {5.25f, 15.0f, 0.1640625f},  // a free 15 Hz left over after a sync switch counts as "8"
        {1.3f, 2.5f, 0.3f},          // a free 2.5 Hz counts as "1/8", in quarter notes
        {1.3f, 3.5f, 0.3f},          // a free 3.5 Hz counts as "1/4"
        {2.0e9f, 5.0f, 0.0f},        // "1" near the top of int: 2e9 is a whole number of bars
        {-1.0e9f, 0.0f, 0.0f},       // "1/32" far before the start: a whole number of cycles
        {3.0e9f, 5.0f, 0.0f},        // beyond int: taken as the song start
        {-3.0e9f, 6.0f, 0.0f},       // and far before it
        {inf, 4.0f, 0.0f},           // infinite
        {std::nanf(""), 7.0f, 0.0f}, // not a number
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hostPosition << " at " << c.division);
        EXPECT_NEAR(cyclePhaseAtHostPosition(c.hostPosition, c.division), c.phase, 1.0e-6f);
    }
}

struct SyncedCase
{
    int division;
    int cycleLength, split, passedLength;
    float step;
};

class SyncedCycle : public PumperFixture, public ::testing::WithParamInterface<SyncedCase>
{
};

TEST_P(SyncedCycle, LengthSplitAndStepAt120BpmAnd44100Hz)
{
    const auto c = GetParam();
    set("TimeRateSync", (float)c.division);
    set("FlushDepth", 1.0f);
    prepare(44100.0);
    settle();

    EXPECT_EQ(lfo.cycleLength, c.cycleLength);
    EXPECT_EQ(lfo.split, c.split);

    ppq = 17.3f;
    const float m = cyclePhaseAtHostPosition(ppq, (float)c.division);
    const float start = std::nearbyint((float)c.cycleLength * m);
    expectBlockFollowsCurve(start, c.step, c.passedLength, c.split, 400);
}

// 44100 / (2 beats per second / quarter notes per cycle), truncated; split is half of it.
INSTANTIATE_TEST_SUITE_P(Divisions, SyncedCycle,
                         ::testing::Values(SyncedCase {3, 22050, 11025, 22050, 1.0f},      // "1/4"
                                           SyncedCase {5, 88200, 44100, 88200, 1.0f},      // "1"
                                           SyncedCase {0, 2756, 1378, 344, 0.125f},        // "1/32"
                                           SyncedCase {2, 11025, 5512, 5512, 0.5f},        // "1/8"
                                           SyncedCase {8, 705600, 352800, 705600, 1.0f})); // "8"

TEST_F(PumperFixture, FreeRunningFiveHertzAt48kHzWrapsEvery9600Samples)
{
    set("FlushSyncOn", 0.0f);
    set("FlushRate", 5.0f);
    set("FlushDepth", 1.0f);
    prepare(48000.0);
    settle();
    EXPECT_EQ(lfo.cycleLength, 9600);
    EXPECT_EQ(lfo.split, 4800);

    // Free-running, the transport does not matter and the position carries over.
    playing = false;
    for (int block = 0; block < 40; ++block)
    {
        const int before = lfo.position;
        expectBlockFollowsCurve((float)before, 1.0f, 9600, 4800, 500);
        ASSERT_EQ(lfo.position, (before + 500) % 9600);
    }
}

TEST_F(PumperFixture, SyncedPositionIsAlignedToTheHostEveryBlock)
{
    struct AlignCase
    {
        int division;
        float hostPosition;
        int expectedStart;
        float step;
        int length, split;
    };
    // "1" at 9.5: a = 9, b = 4, M = (9.5 - 8) / 4 = 0.375 of 88200.
    // "1/8" at 9.3: M = 9.3 - 18 * 0.5, a little above 0.3 quarter notes in single precision
    //   (11025 * 0.30000019 = 3307.502), run at half speed over trunc(0.5 * 11025) = 5512 units.
    // "1" at -1.5 (pre-roll): a = -1, a mod 4 = -1, M = -0.375: a negative position.
    const AlignCase cases[] = {
        {5, 9.5f, 33075, 1.0f, 88200, 44100},
        {2, 9.3f, 3308, 0.5f, 5512, 5512},
        {5, -1.5f, -33075, 1.0f, 88200, 44100},
        {3, 0.0f, 0, 1.0f, 22050, 11025},
        {6, 13.25f, (int)std::nearbyint(176400.0f * (13.25f - 8.0f) / 8.0f), 1.0f, 176400, 88200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hostPosition);
        set("TimeRateSync", (float)c.division);
        set("FlushDepth", 1.0f);
        prepare(44100.0);
        settle();
        ppq = c.hostPosition;
        EXPECT_EQ((float)c.expectedStart,
                  std::nearbyint((float)lfo.cycleLength *
                                 cyclePhaseAtHostPosition(c.hostPosition, (float)c.division)));
        expectBlockFollowsCurve((float)c.expectedStart, c.step, c.length, c.split, 256);
    }
}

TEST_F(PumperFixture, StoppedTransportWhenSyncedPassesTheBlockUnchanged)
{
    prepare(48000.0);
    set("FlushDepth", 1.0f);
    settle();
    playing = false;
    const float smoothed = lfo.smoothedGain;
    const int written = pumper.gainHistory.writeIndex;

    auto input = testhost::noise(1, 300, 0.9f, 7);
    auto buffer = input;
    juce::dsp::AudioBlock<float> block(buffer);
    pumper.process(juce::dsp::ProcessContextReplacing<float>(block));

    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(buffer.getSample(0, i), input.getSample(0, i));
    EXPECT_EQ(lfo.smoothedGain, smoothed);
    EXPECT_EQ(pumper.gainHistory.writeIndex, written + 300);
    for (int i = written; i < written + 300; ++i)
        ASSERT_EQ(pumper.gainHistory.samples[(size_t)i], 1.0f);
}

TEST_F(PumperFixture, ChangeCrossFadesOverThirteenBlocksThenAdopts)
{
    set("FlushSyncOn", 0.0f);
    set("FlushRate", 5.0f);
    set("FlushDepth", 0.9f);
    prepare(48000.0, 256);
    settle();
    ASSERT_EQ(lfo.cycleLength, 9600);

    set("FlushRate", 2.0f);
    const int positionAtChange = lfo.position;
    float weight = 0.0f;
    for (int block = 0; block < 13; ++block)
    {
        SCOPED_TRACE(block);
        const int historyStart = pumper.gainHistory.writeIndex;
        const float smoothed = lfo.smoothedGain;
        const float p0 = (float)lfo.position;
        const auto out = run(256);
        ASSERT_TRUE(lfo.retiming.load());
        ASSERT_EQ(lfo.nextCycleLength, 24000);
        ASSERT_EQ(lfo.nextSplit, 12000);

        if (block == 0)
        {
            // The incoming cycle starts at the running cycle's phase, and both curves share one
            // smoother: the outgoing first, the incoming second, every sample.
            curveref::Curve both {shapeFromParameters(), 48000.0, smoothed};
            float p = p0, q = std::trunc(24000.0f * ((float)positionAtChange / 9600.0f));
            for (int i = 0; i < 256; ++i)
            {
                const float a = both.next(p, 1.0f, 9600, 4800, 0.9f);
                const float b = both.next(q, 1.0f, 24000, 12000, 0.9f);
                ASSERT_NEAR(lfo.gainBuffer.getSample(0, i), a, 2.0e-6f);
                ASSERT_NEAR(lfo.nextGainBuffer.getSample(0, i), b, 2.0e-6f);
            }
        }

        const auto* a = lfo.gainBuffer.getReadPointer(0);
        const auto* b = lfo.nextGainBuffer.getReadPointer(0);
        for (int i = 0; i < 256; ++i)
        {
            ASSERT_FLOAT_EQ(out[(size_t)i], a[i] * (1.0f - weight) + b[i] * weight) << i;
            ASSERT_FLOAT_EQ(pumper.gainHistory.samples[(size_t)(historyStart + i) % 96000],
                            (a[i] + b[i]) * 0.5f);
        }
        EXPECT_NEAR(weight, 0.08f * (float)block, 1.0e-5f);
        weight += 0.08f;
    }
    EXPECT_TRUE(lfo.swapPending.load());
    EXPECT_EQ(lfo.crossfadeWeight, 0.0f);

    // The 14th block runs the incoming cycle alone.
    const int incoming = lfo.nextPosition;
    const auto out = run(256);
    EXPECT_FALSE(lfo.retiming.load());
    EXPECT_FALSE(lfo.swapPending.load());
    EXPECT_EQ(lfo.cycleLength, 24000);
    EXPECT_EQ(lfo.split, 12000);
    EXPECT_EQ(lfo.position, incoming + 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(out[(size_t)i], lfo.gainBuffer.getSample(0, i));
}

TEST_F(PumperFixture, ChangeDuringAFadeWaitsForTheAdoption)
{
    prepare(44100.0);
    settle();
    set("TimeRateSync", 5.0f);
    run(512);
    ASSERT_TRUE(lfo.retiming.load());
    ASSERT_EQ(lfo.nextCycleLength, 88200);

    set("TimeRateSync", 6.0f);
    for (int block = 1; block < 13; ++block)
    {
        run(512);
        ASSERT_EQ(lfo.lastCycleValue, 5.0f);
        ASSERT_EQ(lfo.nextCycleLength, 88200);
    }
    ASSERT_TRUE(lfo.swapPending.load());

    // The adopting block takes "1" and starts the change to "2" at once.
    run(512);
    EXPECT_EQ(lfo.cycleLength, 88200);
    EXPECT_EQ(lfo.lastCycleValue, 6.0f);
    EXPECT_EQ(lfo.nextCycleLength, 176400);
    EXPECT_TRUE(lfo.retiming.load());
    EXPECT_NEAR(lfo.crossfadeWeight, 0.08f, 1.0e-6f);
}

TEST_F(PumperFixture, EmptyBlockChangesNoAudioButAdvancesTheFade)
{
    prepare(44100.0);
    settle();
    set("TimeRateSync", 4.0f);
    run(512);
    run(512);
    ASSERT_TRUE(lfo.retiming.load());
    const float weight = lfo.crossfadeWeight;
    const int written = pumper.gainHistory.writeIndex;
    run(0);
    EXPECT_NEAR(lfo.crossfadeWeight, weight + 0.08f, 1.0e-6f);
    EXPECT_EQ(pumper.gainHistory.writeIndex, written);
}

TEST_F(PumperFixture, DepthGlidesInOverHalfASecond)
{
    prepare(48000.0, 480);
    set("FlushDepth", 0.5f);
    run(480);
    EXPECT_NEAR(lfo.depthSmoother.getCurrentValue(), 0.5f * 480.0f / 24000.0f, 1.0e-6f);
    for (int i = 1; i < 50; ++i)
        run(480);
    EXPECT_EQ(lfo.depthSmoother.getCurrentValue(), 0.5f);

    // Depth 0: every gain is exactly 1 once the glide has ended.
    set("FlushDepth", 0.0f);
    for (int i = 0; i < 51; ++i)
        run(480);
    for (float g : run(480))
        ASSERT_EQ(g, 1.0f);
}

TEST_F(PumperFixture, NonPositiveTempoPassesTheBlockUnmodulated)
{
    prepare(48000.0);
    set("FlushDepth", 1.0f);
    settle();
    for (double tempo : {0.0, -120.0, std::numeric_limits<double>::quiet_NaN()})
    {
        bpm = tempo;
        const int written = pumper.gainHistory.writeIndex;
        for (float g : run(256))
            ASSERT_EQ(g, 1.0f);
        EXPECT_EQ(pumper.gainHistory.writeIndex, written);
    }
}

TEST_F(PumperFixture, AbsurdTemposGiveFiniteGainsAndPositiveLengths)
{
    set("FlushDepth", 1.0f);
    prepare(44100.0, 256);
    const double tempi[] = {1.0e7,   1.0e15,   std::numeric_limits<double>::infinity(),
                            1.0e300, 1.0e-300, 1.0e-3};
    for (int division : {0, 3, 8})
        for (double tempo : tempi)
        {
            SCOPED_TRACE(tempo);
            set("TimeRateSync", (float)division);
            bpm = tempo;
            ppq = 3.7f;
            for (int block = 0; block < 16; ++block)
            {
                for (float g : run(256))
                    ASSERT_TRUE(std::isfinite(g) && g >= -1.0f && g <= 2.0f) << g;
                ASSERT_GE(lfo.cycleLength, 1);
                ASSERT_GE(lfo.nextCycleLength, 0);
            }
        }
}

TEST_F(PumperFixture, FreeRateLeftOverWhenSyncIsSwitchedOnAlignsWithinTheTable)
{
    // Sync is switched on while a change to a free rate of 15 Hz is still being faded in: the
    // alignment then works from a value that is no division index.
    set("FlushSyncOn", 0.0f);
    set("FlushRate", 12.0f);
    set("FlushDepth", 1.0f);
    prepare(48000.0, 256);
    settle();
    set("FlushRate", 15.0f);
    run(256);
    ASSERT_EQ(lfo.lastCycleValue, 15.0f);
    set("FlushSyncOn", 1.0f);
    ppq = 5.25f;
    for (int block = 0; block < 40; ++block)
    {
        for (float g : run(256))
            ASSERT_TRUE(std::isfinite(g) && g >= -0.5f && g <= 1.5f) << g;
        ASSERT_LE(std::abs(lfo.position), 2 * lfo.cycleLength);
    }
    // Once the fade has been adopted the division takes over.
    EXPECT_EQ(lfo.lastCycleValue, 3.0f);
}

TEST_F(PumperFixture, SyncSwitchWithTheSameNumberDetectsNoChange)
{
    // A free rate of 3 Hz and the division index 3 ("1/4") are the same number: switching sync
    // on keeps the free cycle's length until the next change.
    set("FlushSyncOn", 0.0f);
    set("FlushRate", 3.0f);
    prepare(48000.0);
    settle();
    ASSERT_EQ(lfo.cycleLength, 16000);
    set("FlushSyncOn", 1.0f);
    for (int block = 0; block < 20; ++block)
        run(512);
    EXPECT_FALSE(lfo.retiming.load());
    EXPECT_EQ(lfo.cycleLength, 16000);

    set("TimeRateSync", 4.0f);
    for (int block = 0; block < 20; ++block)
        run(512);
    EXPECT_EQ(lfo.cycleLength, 48000); // "1/2" at 120 BPM
}

TEST_F(PumperFixture, FreeRateKeepsItsSpeedAfterANewSampleRate)
{
    set("FlushSyncOn", 0.0f);
    set("FlushRate", 5.0f);
    set("FlushDepth", 1.0f);
    prepare(44100.0, 441);
    settle();
    ASSERT_EQ(lfo.cycleLength, 8820);
    for (int guard = 0; guard < 20 && lfo.position != 4410; ++guard) // half a cycle
        run(441);
    ASSERT_EQ(lfo.position, 4410);

    prepare(96000.0, 480);
    run(480);
    // 5 Hz at 96 kHz is 19200 samples; the phase (one half) is kept.
    EXPECT_EQ(lfo.cycleLength, 19200);
    EXPECT_EQ(lfo.split, 9600);
    EXPECT_EQ(lfo.position, 9600 + 480);
    for (int block = 0; block < 100; ++block)
    {
        const int before = lfo.position;
        expectBlockFollowsCurve((float)before, 1.0f, 19200, 9600, 480);
        ASSERT_EQ(lfo.position, (before + 480) % 19200);
    }

    // And back.
    prepare(44100.0, 441);
    run(441);
    EXPECT_EQ(lfo.cycleLength, 8820);
}

TEST_F(PumperFixture, SampleRateChangeDuringAFadeRetimesBothCycles)
{
    set("FlushSyncOn", 0.0f);
    set("FlushRate", 5.0f);
    prepare(44100.0, 441);
    settle();
    set("FlushRate", 2.0f);
    run(441);
    ASSERT_TRUE(lfo.retiming.load());
    ASSERT_EQ(lfo.nextCycleLength, 22050);
    prepare(96000.0, 480);
    run(480);
    EXPECT_EQ(lfo.cycleLength, 19200);
    EXPECT_EQ(lfo.nextCycleLength, 48000);
    for (int i = 0; i < 13; ++i)
        run(480);
    EXPECT_EQ(lfo.cycleLength, 48000);
}

TEST_F(PumperFixture, SyncedCycleFollowsAHostTempoChange)
{
    set("FlushDepth", 1.0f);
    prepare(44100.0);
    settle();
    ASSERT_EQ(lfo.cycleLength, 22050);

    bpm = 60.0;
    ppq = 40.6f;
    // At 60 BPM a quarter note lasts 44100 samples, inside each block as well.
    const float start = std::nearbyint(44100.0f * cyclePhaseAtHostPosition(ppq, 3.0f));
    expectBlockFollowsCurve(start, 1.0f, 44100, 22050, 512);
    EXPECT_EQ(lfo.cycleLength, 44100);
    EXPECT_EQ(lfo.split, 22050);
    EXPECT_FALSE(lfo.retiming.load());

    bpm = 140.0;
    run(512);
    EXPECT_EQ(lfo.cycleLength, (int)(44100.0 / (140.0 / 60.0)));
}
} // namespace
