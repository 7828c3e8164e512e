/*
 * Tests the audio path from the outside. They check that the bands sum flat for any crossover pair
 * and stay stable at every sample rate, that output gain changes ramp linearly, and that the level
 * meters follow the summed bands before the output gain. They also cover the FlushOn switch
 * freezing all state, recovery from NaN and infinity, host transport fallbacks, and output that
 * does not depend on how a host splits the signal into blocks. Most tests configure processors
 * through setPlainValue before testhost::prepare and render noise or impulses through
 * testhost::render.
 */
#include "TestHost.h"

#include "engine/LevelSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace
{
using testsupport::setPlainValue;

// Renders a unit impulse through a processor whose pumping is neutral (depth 0) and returns the
// magnitude response in dB at the FFT bins between the given frequencies.
struct Response
{
    // One entry per kept FFT bin, in dB, paired by index with its frequency in hz.
    std::vector<float> db;
    std::vector<double> hz;
    bool finite = true;
};

// Depth 0 makes the pumping neutral, so the output is just the recombined bands. An ideal split
// would give 0 dB at every bin.
Response crossoverSumResponse(double sampleRate, float lowMid, float midHigh)
{
    // 65536 points; at 48 kHz the bins are 48000 / 65536, about 0.73 Hz apart.
    constexpr int order = 16, size = 1 << order;
    CorvexAudioProcessor processor;
    setPlainValue(processor.apvts, "FlushDepth", 0.0f);
    setPlainValue(processor.apvts, "LowMidCrossoverFreq", lowMid);
    setPlainValue(processor.apvts, "MidHighCrossoverFreq", midHigh);
    testhost::prepare(processor, sampleRate, 512, 1);

    // The output gain starts from silence at the first block and reaches 0 dB after 20 ms, so
    // the impulse comes after that.
    juce::AudioBuffer<float> lead(1, 8192);
    lead.clear();
    testhost::render(processor, lead, {512});

    juce::AudioBuffer<float> signal(1, size);
    signal.clear();
    signal.setSample(0, 0, 1.0f);
    testhost::render(processor, signal, {512});

    Response response;
    response.finite = testsupport::allFinite(signal);
    // JUCE's frequency-only transform works in place on a buffer twice the FFT size; the second
    // half starts zeroed.
    std::vector<float> fftData(2 * size, 0.0f);
    std::memcpy(fftData.data(), signal.getReadPointer(0), size * sizeof(float));
    juce::dsp::FFT fft(order);
    fft.performFrequencyOnlyForwardTransform(fftData.data());

    // Bin 0 (DC) is skipped, and only 20 Hz to 20 kHz below Nyquist is kept; at 22050 Hz the top
    // kept bin is just under 11025 Hz.
    for (int k = 1; k < size / 2; ++k)
    {
        const double hz = k * sampleRate / size;
        if (hz < 20.0 || hz > 20000.0 || hz >= 0.5 * sampleRate)
            continue;
        response.hz.push_back(hz);
        // A unity path turns the unit impulse into magnitude 1 at every bin, which is 0 dB.
        response.db.push_back(20.0f * std::log10(fftData[(size_t)k]));
    }
    return response;
}

// Finds the bin furthest from 0 dB, in either direction, and requires it within 0.1 dB, reporting
// that bin's frequency.
void expectFlat(const Response& r)
{
    ASSERT_TRUE(r.finite);
    // Without this an empty response would pass, because the worst deviation would stay 0.
    ASSERT_FALSE(r.db.empty());
    float worst = 0.0f;
    double worstHz = 0.0;
    for (size_t i = 0; i < r.db.size(); ++i)
        if (std::abs(r.db[i]) > std::abs(worst))
        {
            worst = r.db[i];
            worstHz = r.hz[i];
        }
    EXPECT_LE(std::abs(worst), 0.1f) << "at " << worstHz << " Hz";
}

// The pairs cover both extremes, equal values and a low/mid crossover above the mid/high one.
TEST(AudioRoad, BandsSumFlatForEveryCrossoverPair)
{
    // Also a low/mid crossover above the mid/high one: each filter keeps its own value.
    const std::pair<float, float> pairs[] = {{20, 20000},  {100, 1000}, {250, 4000},   {2000, 500},
                                             {1000, 1000}, {20, 20},    {12000, 15000}};
    for (const auto& [low, high] : pairs)
    {
        SCOPED_TRACE(std::to_string(low) + " / " + std::to_string(high));
        expectFlat(crossoverSumResponse(48000.0, low, high));
    }
}

TEST(AudioRoad, HighCrossoversStayStableAtEverySampleRate)
{
    // At 22050 and 32000 Hz a 20000 Hz crossover lies at or above Nyquist (11025 and 16000 Hz).
    const double rates[] = {22050, 32000, 44100, 48000, 96000, 192000};
    const std::pair<float, float> pairs[] = {{20000, 20000}, {20, 20000}, {20000, 20}};
    for (double rate : rates)
        for (const auto& [low, high] : pairs)
        {
            SCOPED_TRACE(std::to_string(rate) + ": " + std::to_string(low) + " / " +
                         std::to_string(high));
            expectFlat(crossoverSumResponse(rate, low, high));

            // Full pumping and the compressor on loud noise for a second: finite and bounded.
            CorvexAudioProcessor processor;
            setPlainValue(processor.apvts, "FlushDepth", 1.0f);
            setPlainValue(processor.apvts, "CompOn", 1.0f);
            setPlainValue(processor.apvts, "FlushSyncOn", 0.0f);
            setPlainValue(processor.apvts, "LowMidCrossoverFreq", low);
            setPlainValue(processor.apvts, "MidHighCrossoverFreq", high);
            testhost::prepare(processor, rate, 1024);
            // One second of stereo noise at 0.9 peak, rendered in blocks of 1024 samples.
            auto signal = testhost::noise(2, (int)rate, 0.9f);
            testhost::render(processor, signal, {1024});
            ASSERT_TRUE(testsupport::allFinite(signal));
            EXPECT_LT(signal.getMagnitude(0, signal.getNumSamples()), 8.0f);
        }
}

// Two processors get the same input; from block 4 (sample 1024) one has +6 dB output gain. Their
// per-sample ratio must rise linearly over 960 samples, which is 20 ms at 48 kHz.
TEST(AudioRoad, OutputGainChangeRampsLinearlyOver960SamplesAt48kHz)
{
    CorvexAudioProcessor ramped, reference;
    for (auto* p : {&ramped, &reference})
        testhost::prepare(*p, 48000.0, 256);

    auto input = testhost::noise(2, 256 * 12, 0.5f, 3);
    auto out = input, ref = input;
    juce::MidiBuffer midi;
    for (int block = 0; block < 12; ++block)
    {
        if (block == 4)
            setPlainValue(ramped.apvts, "FlushGain", 6.0f);
        juce::AudioBuffer<float> a(out.getArrayOfWritePointers(), 2, block * 256, 256);
        juce::AudioBuffer<float> b(ref.getArrayOfWritePointers(), 2, block * 256, 256);
        ramped.processBlock(a, midi);
        reference.processBlock(b, midi);
    }

    const double target = std::pow(10.0, 6.0 / 20.0); // about 1.995
    EXPECT_NEAR(target, 1.99526, 1.0e-5);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            const int j = i - 4 * 256; // samples into the ramp
            // The ramp's first sample already takes one step: j = 0 gives 1 + 0.995 / 960, and j =
            // 959 reaches the target exactly.
            const double g = j < 0     ? 1.0
                             : j < 960 ? 1.0 + (target - 1.0) * (j + 1) / 960.0
                                       : target;
            // The tolerance has an absolute floor plus about 3e-5 relative error.
            ASSERT_NEAR(out.getSample(ch, i), g * ref.getSample(ch, i),
                        1.0e-6 + 3.0e-5 * std::abs(ref.getSample(ch, i)))
                << "sample " << i;
        }
}

// The follower jumps up to any larger input and releases with coefficient 1 - exp(-1 / (0.1 x
// rate)). At 48 kHz that is about 2.08e-4 per sample, so 4800 silent samples leave about e^-1 of a
// peak.
TEST(LevelFollower, TakesPeaksAtOnceAndFallsToOneOverEAfterATenthOfASecond)
{
    for (double rate : {44100.0, 48000.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        LevelSmoother follower(0.1f);
        follower.prepare(rate);
        EXPECT_EQ(follower.getState(), 0.0f);
        // Computed in single precision.
        EXPECT_EQ(follower.getReleaseCoefficient(), 1.0f - std::exp(-1.0f / (0.1f * (float)rate)));

        EXPECT_EQ(follower.process(1.0f), 1.0f);
        // 4410 samples at 44.1 kHz, 4800 at 48 kHz, 9600 at 96 kHz.
        const int tenth = (int)std::lround(0.1 * rate);
        for (int i = 0; i < tenth; ++i)
            follower.process(0.0f);
        EXPECT_NEAR(follower.getState(), std::exp(-1.0f), 2.0e-4f);

        // A lower input is approached, a higher one taken at once.
        EXPECT_EQ(follower.process(0.9f), 0.9f);
        EXPECT_LT(follower.process(0.2f), 0.9f);

        // A fresh prepare returns the state to zero.
        follower.prepare(rate);
        EXPECT_EQ(follower.getState(), 0.0f);
    }
}

// The meter's levels follow the summed bands, before the output gain.
TEST(LevelFollower, ProcessorLevelsFollowTheSumBeforeTheOutputGain)
{
    // Two processors differ only in FlushGain. Identical meter readings would then show that the
    // meter reads the signal before the output gain.
    const double rate = 44100.0;
    CorvexAudioProcessor plain, louder;
    setPlainValue(plain.apvts, "LowMidCrossoverFreq", 200.0f);
    setPlainValue(louder.apvts, "LowMidCrossoverFreq", 200.0f);
    setPlainValue(louder.apvts, "FlushGain", 6.0f);
    for (auto* p : {&plain, &louder})
        testhost::prepare(*p, rate, 300);

    auto input = testhost::noise(2, 300 * 20, 0.5f, 11);
    input.applyGain(1, 0, input.getNumSamples(), 0.3f); // a quieter right channel
    auto out = input, out2 = input;

    // The same release coefficient as the follower; at 44.1 kHz about 2.27e-4.
    const float c = 1.0f - std::exp(-1.0f / (0.1f * (float)rate));
    juce::MidiBuffer midi;
    // The output gain fades in over the first 20 ms; from then on the output is the sum itself.
    for (int block = 0; block < 4; ++block)
    {
        // Four blocks of 300 samples (1200) outlast the 882-sample fade at 44.1 kHz, so afterwards
        // plain's output equals the sum the meter reads.
        juce::AudioBuffer<float> a(out.getArrayOfWritePointers(), 2, block * 300, 300);
        juce::AudioBuffer<float> b(out2.getArrayOfWritePointers(), 2, block * 300, 300);
        plain.processBlock(a, midi);
        louder.processBlock(b, midi);
    }
    // The modelled follower starts from the processor's own readings after the warm-up.
    float left = plain.levelLeft.read(), right = plain.levelRight.read();
    for (int block = 4; block < 20; ++block)
    {
        juce::AudioBuffer<float> a(out.getArrayOfWritePointers(), 2, block * 300, 300);
        juce::AudioBuffer<float> b(out2.getArrayOfWritePointers(), 2, block * 300, 300);
        plain.processBlock(a, midi);
        louder.processBlock(b, midi);
        for (int i = 0; i < 300; ++i)
        {
            const float xl = std::abs(a.getSample(0, i)), xr = std::abs(a.getSample(1, i));
            // Instant attack when the sample exceeds the level, otherwise a release step of c.
            left += (xl > left ? 1.0f : c) * (xl - left);
            right += (xr > right ? 1.0f : c) * (xr - right);
        }
        ASSERT_NEAR(plain.levelLeft.read(), left, 1.0e-6f);
        ASSERT_NEAR(plain.levelRight.read(), right, 1.0e-6f);
        // Exact equality with the +6 dB processor: the gain never reaches the meter.
        ASSERT_EQ(louder.levelLeft.read(), plain.levelLeft.read());
        ASSERT_EQ(louder.levelRight.read(), plain.levelRight.read());
    }
    // The right input was scaled by 0.3, so its level must stay below the left.
    EXPECT_GT(plain.levelLeft.read(), plain.levelRight.read());
    EXPECT_GT(out2.getMagnitude(0, 0, out2.getNumSamples()),
              out.getMagnitude(0, 0, out.getNumSamples()));

    // A second prepare restarts the followers from silence.
    plain.prepareToPlay(48000.0, 300);
    // One silent sample after the new prepare must leave the left meter at exactly zero.
    auto quiet = testhost::noise(2, 1, 0.0f);
    plain.processBlock(quiet, midi);
    EXPECT_EQ(plain.levelLeft.read(), 0.0f);
}

// With one channel the right meter mirrors the left at every block.
TEST(LevelFollower, MonoProcessorShowsTheSameLevelOnBothSides)
{
    CorvexAudioProcessor processor;
    testhost::prepare(processor, 48000.0, 256, 1);
    auto signal = testhost::noise(1, 256 * 10, 0.7f, 5);
    juce::MidiBuffer midi;
    for (int block = 0; block < 10; ++block)
    {
        juce::AudioBuffer<float> b(signal.getArrayOfWritePointers(), 1, block * 256, 256);
        processor.processBlock(b, midi);
        ASSERT_GT(processor.levelLeft.read(), 0.0f);
        ASSERT_EQ(processor.levelLeft.read(), processor.levelRight.read());
    }
}

// Two identically configured processors. One is switched off in the middle of a gain ramp and must
// pass its input bit for bit while the meters hold. After it is switched back on, its output must
// equal that of the one that never stopped, so no state advanced while it was off.
TEST(AudioRoad, SwitchedOffPassesBitIdenticalAndFreezesEveryState)
{
    auto configure = [](CorvexAudioProcessor& p)
    {
        setPlainValue(p.apvts, "FlushSyncOn", 0.0f);
        setPlainValue(p.apvts, "FlushRate", 3.7f);
        setPlainValue(p.apvts, "FlushDepth", 0.8f);
        setPlainValue(p.apvts, "CompOn", 1.0f);
        setPlainValue(p.apvts, "FlushComp", 20.0f);
        setPlainValue(p.apvts, "LowMidCrossoverFreq", 300.0f);
        setPlainValue(p.apvts, "MidHighCrossoverFreq", 3000.0f);
        testhost::prepare(p, 48000.0, 512);
    };
    CorvexAudioProcessor switched, steady;
    configure(switched);
    configure(steady);

    auto before = testhost::noise(2, 512 * 10, 0.5f, 21);
    auto b1 = before, b2 = before;
    testhost::render(switched, b1, {512});
    testhost::render(steady, b2, {512});
    // A gain change that is still ramping when the switch goes off.
    setPlainValue(switched.apvts, "FlushGain", 6.0f);
    setPlainValue(steady.apvts, "FlushGain", 6.0f);
    auto ramp1 = testhost::noise(2, 256, 0.5f, 22), ramp2 = ramp1;
    testhost::render(switched, ramp1, {256});
    testhost::render(steady, ramp2, {256});
    const float leftLevel = switched.levelLeft.read(), rightLevel = switched.levelRight.read();

    setPlainValue(switched.apvts, "FlushOn", 0.0f);
    auto offInput = testhost::noise(2, 512 * 7, 0.9f, 23);
    auto offOutput = offInput;
    // Irregular block lengths while off test that the bypass does not depend on block size.
    testhost::render(switched, offOutput, {512, 100, 3});
    for (int ch = 0; ch < 2; ++ch)
        ASSERT_EQ(std::memcmp(offOutput.getReadPointer(ch), offInput.getReadPointer(ch),
                              sizeof(float) * (size_t)offInput.getNumSamples()),
                  0);
    EXPECT_EQ(switched.levelLeft.read(), leftLevel);
    EXPECT_EQ(switched.levelRight.read(), rightLevel);

    // Back on: it carries on exactly where it stopped, as if the off blocks had never been.
    setPlainValue(switched.apvts, "FlushOn", 1.0f);
    auto after = testhost::noise(2, 512 * 20, 0.5f, 24);
    auto a1 = after, a2 = after;
    testhost::render(switched, a1, {512});
    testhost::render(steady, a2, {512});
    // Exact zero difference: filters, LFO, compressor and the interrupted gain ramp all resumed
    // from the same state.
    EXPECT_EQ(testhost::maxAbsDifference(a1, a2), 0.0f);
}

TEST(AudioRoad, NonFiniteInputRecoversWithinOneBlock)
{
    // Each case writes count copies of value into one channel, starting at sample.
    struct Poison
    {
        const char* what;
        float value;
        int channel, sample, count;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Poison cases[] = {
        {"one NaN", nan, 0, 100, 1},
        {"NaN on the right", nan, 1, 255, 1},
        {"+inf", inf, 0, 0, 1},
        {"-inf", -inf, 1, 17, 3},
        {"whole block NaN", nan, 0, 0, 256},
        {"huge finite", 3.0e38f, 0, 50, 4},
    };
    for (const auto& c : cases)
        for (int channels : {2, 1})
        {
            // Right-channel cases are skipped in mono.
            if (c.channel >= channels)
                continue;
            SCOPED_TRACE(std::string(c.what) + (channels == 1 ? " mono" : " stereo"));
            CorvexAudioProcessor processor;
            setPlainValue(processor.apvts, "CompOn", 1.0f);
            setPlainValue(processor.apvts, "FlushComp", 30.0f);
            setPlainValue(processor.apvts, "FlushSyncOn", 0.0f);
            setPlainValue(processor.apvts, "LowMidCrossoverFreq", 150.0f);
            setPlainValue(processor.apvts, "MidHighCrossoverFreq", 5000.0f);
            testhost::prepare(processor, 48000.0, 256, channels);

            auto warm = testhost::noise(channels, 256 * 8, 0.5f, 31);
            testhost::render(processor, warm, {256});

            auto bad = testhost::noise(channels, 256, 0.5f, 32);
            // For example "-inf" fills samples 17 to 19 of the right channel, and "whole block
            // NaN" all 256 samples of the left.
            for (int i = 0; i < c.count; ++i)
                bad.setSample(c.channel, c.sample + i, c.value);
            testhost::render(processor, bad, {256});

            auto next = testhost::noise(channels, 256, 0.5f, 33);
            // The very next block must already be finite.
            testhost::render(processor, next, {256});
            EXPECT_TRUE(testsupport::allFinite(next));

            auto later = testhost::noise(channels, 256 * 20, 0.5f, 34);
            testhost::render(processor, later, {256});
            EXPECT_TRUE(testsupport::allFinite(later));
            // RMS over the second half (samples 2560 to 5119) must exceed 0.05, so recovery did
            // not just mute the output.
            EXPECT_GT(later.getRMSLevel(0, 256 * 10, 256 * 10), 0.05f); // sound, not silence
            EXPECT_TRUE(std::isfinite(processor.levelLeft.read()) &&
                        std::isfinite(processor.levelRight.read()));
        }
}

// What the Pumper sees of the host: tempo, position and transport, with 120 BPM, position 0 and
// a stopped transport standing in for whatever the host does not give.
TEST(AudioRoad, HostPositionFallsBackTo120BpmPositionZeroAndStopped)
{
    // Which parts of the fake play head exist, and the expected outcome: whether any gain departs
    // from 1 and the LFO cycle in samples.
    struct HostCase
    {
        const char* what;
        bool playHead, position, tempo, ppq, playing;
        bool pumping;
        int cycleLength;
    };
    // A quarter note at 120 BPM and 44.1 kHz is 22050 samples; at the host's 90 BPM 29400.
    const HostCase cases[] = {
        {"no play head", false, false, false, false, false, false, 22050},
        {"no position", true, false, false, false, true, false, 22050},
        {"stopped", true, true, true, true, false, false, 29400},
        {"playing without tempo or position", true, true, false, false, true, true, 22050},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CorvexAudioProcessor processor;
        setPlainValue(processor.apvts, "FlushDepth", 1.0f);
        testsupport::FakePlayHead head;
        head.hasPosition = c.position;
        head.hasTempo = c.tempo;
        head.hasPpq = c.ppq;
        head.playing = c.playing;
        head.bpm = 90.0;
        head.ppq = 7.3;
        processor.setPlayHead(c.playHead ? &head : nullptr);
        testhost::prepare(processor, 44100.0, 441);

        juce::AudioBuffer<float> buffer(2, 441);
        juce::MidiBuffer midi;
        bool allUnity = true;
        // 80 blocks of 441 samples, about 0.8 s, each checked for gain other than 1.
        for (int block = 0; block < 80; ++block)
        {
            buffer.clear();
            processor.processBlock(buffer, midi);
            // The gain history is a 96000-entry ring; adding 96000 keeps the index non-negative
            // while writeIndex is smaller than i.
            const auto& history = processor.pumper.gainHistory;
            for (int i = 1; i <= 441; ++i)
                allUnity =
                    allUnity &&
                    history.samples[(size_t)(history.writeIndex - i + 96000) % 96000] == 1.0f;
        }
        EXPECT_EQ(!allUnity, c.pumping);
        // The stopped case still takes the host's 90 BPM for the cycle (29400 samples) although it
        // does not pump.
        EXPECT_EQ(processor.pumper.lfo.cycleLength, c.cycleLength);
        if (c.pumping)
        {
            // Re-aligned to position 0 at every block.
            EXPECT_EQ(processor.pumper.lfo.position, 441);
        }
    }
}

// Renders the same input twice: once in blocks of 512, once in random blocks; both start with the
// same partition until the start-up cross-fade (counted in blocks) is over.
struct InvarianceCase
{
    // Name for the generated test, whether the LFO syncs to tempo, the TimeRateSync choice and the
    // channel count.
    const char* what;
    bool synced;
    int division;
    int channels;
};

class BlockSizeInvariance : public ::testing::TestWithParam<InvarianceCase>
{
};

// Two identical processors with their own play heads render the same three seconds. One uses
// blocks of 512; the other uses 20 blocks of 512 and then random lengths from 1 to 512. The output
// must not differ at all.
TEST_P(BlockSizeInvariance, RandomBlockSizesGiveTheSameOutput)
{
    const auto c = GetParam();
    const double rate = 44100.0;
    constexpr int maxBlock = 512, warmBlocks = 20;

    auto configure = [&](CorvexAudioProcessor& p)
    {
        setPlainValue(p.apvts, "FlushSyncOn", c.synced ? 1.0f : 0.0f);
        setPlainValue(p.apvts, "FlushRate", 3.3f);
        setPlainValue(p.apvts, "TimeRateSync", (float)c.division);
        setPlainValue(p.apvts, "FlushDepth", 1.0f);
        setPlainValue(p.apvts, "CompOn", 1.0f);
        setPlainValue(p.apvts, "FlushComp", 12.0f);
        setPlainValue(p.apvts, "FlushGain", 3.0f);
        setPlainValue(p.apvts, "LowMidCrossoverFreq", 180.0f);
        setPlainValue(p.apvts, "MidHighCrossoverFreq", 2500.0f);
        testhost::prepare(p, rate, maxBlock, c.channels);
    };
    CorvexAudioProcessor fixed, varied;
    configure(fixed);
    configure(varied);
    testsupport::FakePlayHead fixedHead, variedHead;
    fixed.setPlayHead(&fixedHead);
    varied.setPlayHead(&variedHead);

    const int total = (int)(3.0 * rate);
    auto input = testhost::noise(c.channels, total, 0.5f, 41);
    auto a = input, b = input;

    std::mt19937 rng(42);
    std::uniform_int_distribution<int> size(1, maxBlock);
    std::vector<int> sizes(warmBlocks, maxBlock);
    // 5000 random lengths averaging about 256 samples cover far more than the 132300 input
    // samples.
    for (int i = 0; i < 5000; ++i)
        sizes.push_back(size(rng));

    testhost::render(fixed, a, {maxBlock}, &fixedHead, rate);
    testhost::render(varied, b, sizes, &variedHead, rate);

    EXPECT_TRUE(testsupport::allFinite(a));
    EXPECT_GT(a.getRMSLevel(0, 0, total), 0.05f);
    // Exact equality, not a tolerance: no result may depend on where the block boundaries fall.
    EXPECT_EQ(testhost::maxAbsDifference(a, b), 0.0f);
    // Both play heads must have advanced by the same musical position.
    EXPECT_NEAR(fixedHead.ppq, variedHead.ppq, 1.0e-9);
}

// Free-running and synced modes, stereo and mono; each test takes its name from the what field.
INSTANTIATE_TEST_SUITE_P(Modes, BlockSizeInvariance,
                         ::testing::Values(InvarianceCase {"free", false, 3, 2},
                                           InvarianceCase {"freeMono", false, 3, 1},
                                           InvarianceCase {"quarter", true, 3, 2},
                                           InvarianceCase {"whole", true, 5, 2},
                                           InvarianceCase {"eight", true, 8, 1}),
                         [](const auto& info) { return std::string(info.param.what); });
} // namespace
