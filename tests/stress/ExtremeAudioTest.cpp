// The corners of every parameter range, every tempo division at the slowest and fastest tempo a
// host may report, every common sample rate, mono and stereo: for finite input the output stays
// finite and free of denormals (which cost a great deal of CPU on the next plug-in in the chain).
// A block that brings NaN or infinity from upstream is silenced, and the next finite block comes
// out finite again.

#include "common/ProcessorTestSupport.h"
#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"
#include "engine/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
using Apply = std::function<void(CorvexAudioProcessor&, testsupport::FakePlayHead&)>;

// One named corner case: apply sets parameters on the processor and may change the fake play head,
// and it runs after the Rig is prepared and before any audio is rendered.
struct Extreme
{
    const char* name;
    Apply apply;
};

void set(CorvexAudioProcessor& p, const juce::String& id, float value)
{
    testsupport::setPlainValue(p.apvts, id, value);
}

// Bottom of the parameter's range as ParameterTable lists it; highest below reads the top the same
// way.
float lowest(const juce::String& id)
{
    return ParameterTable::find(id).start;
}

float highest(const juce::String& id)
{
    return ParameterTable::find(id).end;
}

// Built once on first call and shared by the parameterised suite, its name generator, PrintTo and
// the non-finite test, all of which address entries by index.
const std::vector<Extreme>& extremes()
{
    static const std::vector<Extreme> table {
        {"Defaults", [](auto&, auto&) {}},
        {"BiasesAtTwo",
         [](auto& p, auto&)
         {
             set(p, ParamID::FlushAtackBias, highest(ParamID::FlushAtackBias));
             set(p, ParamID::FlushReleaseBias, highest(ParamID::FlushReleaseBias));
             set(p, ParamID::FlushDepth, highest(ParamID::FlushDepth));
         }},
        {"BiasesAtZero",
         [](auto& p, auto&)
         {
             set(p, ParamID::FlushAtackBias, lowest(ParamID::FlushAtackBias));
             set(p, ParamID::FlushReleaseBias, lowest(ParamID::FlushReleaseBias));
             set(p, ParamID::FlushDepth, highest(ParamID::FlushDepth));
         }},
        {"AnglePairsReversed",
         [](auto& p, auto&)
         {
             set(p, ParamID::FlushAtackAngleStart, highest(ParamID::FlushAtackAngleStart));
             set(p, ParamID::FlushAtackAngleEnd, lowest(ParamID::FlushAtackAngleEnd));
             set(p, ParamID::FlushReleaseAngleStart, highest(ParamID::FlushReleaseAngleStart));
             set(p, ParamID::FlushReleaseAngleEnd, lowest(ParamID::FlushReleaseAngleEnd));
             set(p, ParamID::FlushDepth, highest(ParamID::FlushDepth));
         }},
        {"AnglePairsEqual",
         [](auto& p, auto&)
         {
             set(p, ParamID::FlushAtackAngleStart, 0.5f);
             set(p, ParamID::FlushAtackAngleEnd, 0.5f);
             set(p, ParamID::FlushReleaseAngleStart, highest(ParamID::FlushReleaseAngleStart));
             set(p, ParamID::FlushReleaseAngleEnd, highest(ParamID::FlushReleaseAngleEnd));
             set(p, ParamID::FlushDepth, highest(ParamID::FlushDepth));
         }},
        {"SlowestFreeRate",
         [](auto& p, auto&)
         {
             set(p, ParamID::FlushSyncOn, 0.0f);
             set(p, ParamID::FlushRate, lowest(ParamID::FlushRate));
             set(p, ParamID::FlushDepth, highest(ParamID::FlushDepth));
         }},
        {"FastestFreeRate",
         [](auto& p, auto&)
         {
             set(p, ParamID::FlushSyncOn, 0.0f);
             set(p, ParamID::FlushRate, highest(ParamID::FlushRate));
             set(p, ParamID::FlushDepth, highest(ParamID::FlushDepth));
         }},
        {"CrossoversCrossed",
         [](auto& p, auto&)
         {
             set(p, ParamID::LowMidCrossoverFreq, highest(ParamID::LowMidCrossoverFreq));
             set(p, ParamID::MidHighCrossoverFreq, lowest(ParamID::MidHighCrossoverFreq));
         }},
        {"CrossoversBothAtTheTop",
         [](auto& p, auto&)
         {
             set(p, ParamID::LowMidCrossoverFreq, highest(ParamID::LowMidCrossoverFreq));
             set(p, ParamID::MidHighCrossoverFreq, highest(ParamID::MidHighCrossoverFreq));
         }},
        {"CompressorHardestAndLoudest",
         [](auto& p, auto&)
         {
             set(p, ParamID::CompOn, 1.0f);
             set(p, ParamID::FlushComp, highest(ParamID::FlushComp));
             set(p, ParamID::FlushGain, highest(ParamID::FlushGain));
         }},
        {"EverythingAtOnce",
         [](auto& p, auto& head)
         {
             set(p, ParamID::FlushAtackBias, highest(ParamID::FlushAtackBias));
             set(p, ParamID::FlushReleaseBias, highest(ParamID::FlushReleaseBias));
             set(p, ParamID::FlushAtackAngleStart, highest(ParamID::FlushAtackAngleStart));
             set(p, ParamID::FlushAtackAngleEnd, lowest(ParamID::FlushAtackAngleEnd));
             set(p, ParamID::FlushReleaseAngleStart, highest(ParamID::FlushReleaseAngleStart));
             set(p, ParamID::FlushReleaseAngleEnd, lowest(ParamID::FlushReleaseAngleEnd));
             set(p, ParamID::LowMidCrossoverFreq, highest(ParamID::LowMidCrossoverFreq));
             set(p, ParamID::MidHighCrossoverFreq, lowest(ParamID::MidHighCrossoverFreq));
             set(p, ParamID::CompOn, 1.0f);
             set(p, ParamID::FlushComp, lowest(ParamID::FlushComp));
             set(p, ParamID::FlushGain, highest(ParamID::FlushGain));
             set(p, ParamID::FlushDepth, highest(ParamID::FlushDepth));
             set(p, ParamID::TimeRateSync, lowest(ParamID::TimeRateSync));
             // The only entry that touches the play head: 999 BPM together with the lowest
             // TimeRateSync choice, so this corner also drives the tempo-synced path at a very
             // high host tempo.
             head.bpm.store(999.0);
         }},
    };
    return table;
}

// Accumulates over every sample of every buffer it is given: NaN and infinity count as nonFinite,
// subnormals as subnormal, and only the remaining samples (zero included) feed peak, so peak stays
// 0 for an all-silent render.
struct RenderCheck
{
    long nonFinite = 0;
    long subnormal = 0;
    float peak = 0.0f;

    void take(const juce::AudioBuffer<float>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float x = buffer.getSample(ch, i);
                if (!std::isfinite(x))
                    ++nonFinite;
                else if (std::fpclassify(x) == FP_SUBNORMAL)
                    ++subnormal;
                else
                    peak = std::max(peak, std::abs(x));
            }
    }
};

// A processor prepared for one sample rate and channel count, with a playing transport, rendered
// block by block with varying block sizes.
class Rig
{
public:
    // Input and output get the same layout, and the rate and block size are set before
    // prepareToPlay so getSampleRate and getBlockSize already report them while it runs.
    Rig(double rate, int channelCount) : sampleRate(rate), channels(channelCount)
    {
        const auto set =
            channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(set);
        layout.outputBuses.add(set);
        // A refused layout fails the test but construction goes on, so later expectations still
        // run on whatever layout the processor kept.
        EXPECT_TRUE(processor.setBusesLayout(layout));
        processor.setPlayHead(&playHead);
        processor.setRateAndBufferSizeDetails(sampleRate, maxBlock);
        processor.prepareToPlay(sampleRate, maxBlock);
    }

    // playHead is declared after processor and so destroyed before it; clearing the pointer here
    // keeps the processor from holding a dangling play head while members are destroyed.
    ~Rig() { processor.setPlayHead(nullptr); }

    // Renders the given number of seconds of input(sampleIndex, channel).
    RenderCheck render(double seconds, const std::function<float(long, int)>& input)
    {
        RenderCheck check;
        const auto total = static_cast<long>(seconds * sampleRate);
        // Block sizes cycle 512, 100, 1, 333, 480 (1426 samples per cycle) to exercise state
        // carried across uneven block boundaries; none exceeds maxBlock, the size given to
        // prepareToPlay.
        constexpr int sizes[] {512, 100, 1, 333, 480};
        for (long done = 0, block = 0; done < total; ++block)
        {
            // The last block is cut to what remains: 0.4 s at 22050 Hz is 8820 samples, six full
            // cycles cover 8556, and the seventh block of 512 is cut to 264.
            const int n = (int)std::min<long>(sizes[block % 5], total - done);
            // done + i turns the block-local index into the absolute sample index, so input sees
            // one continuous signal across blocks; done is advanced only after the block is
            // processed.
            check.take(processBlock(n, [&](long i, int ch) { return input(done + i, ch); }));
            done += n;
        }
        return check;
    }

    const juce::AudioBuffer<float>& processBlock(int numSamples,
                                                 const std::function<float(long, int)>& input)
    {
        // avoidReallocating keeps the existing memory when the size shrinks; content is neither
        // kept nor cleared because every sample is written just below.
        buffer.setSize(channels, numSamples, false, false, true);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample(ch, i, input(i, ch));
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
        // The transport moves after each block, so the next block sees a later position, as during
        // playback.
        playHead.advance(numSamples, sampleRate);
        return buffer;
    }

    // Upper bound on the block sizes render uses, passed to the processor as its maximum.
    static constexpr int maxBlock = 512;
    const double sampleRate;
    const int channels;
    CorvexAudioProcessor processor;
    testsupport::FakePlayHead playHead;
    // Starts with two channels; processBlock resizes it to the rig's channel count and block
    // length on each call.
    juce::AudioBuffer<float> buffer {2, maxBlock};
};

// Loud white noise (hot, but finite), then a very quiet signal, then silence: the decaying filter
// and compressor tails are where denormals would appear.
float noiseThenQuietThenSilence(long i, int ch, double sampleRate)
{
    const auto seconds = (double)i / sampleRate;
    // Integer hash of sample index and channel gives repeatable noise with no random state,
    // different on each channel.
    const auto hash = static_cast<juce::uint32>(i * 2654435761u + (juce::uint32)ch * 40503u);
    // The top 24 bits divided by 2^23 lie in [0, 2), so noise lies in [-1, 1), and times 4 the
    // loud part reaches up to 4, well above full scale.
    const float noise = (float)(hash >> 8) / 8388608.0f - 1.0f;
    // At 44100 Hz the loud part lasts 6615 samples and the quiet part the next 2205; the rest of a
    // 0.4 s render, 8820 samples, is silence.
    if (seconds < 0.15)
        return 4.0f * noise;
    if (seconds < 0.2)
        return 1.0e-20f * noise;
    return 0.0f;
}

// An index into extremes(), a rate in Hz and 1 or 2 channels.
struct ExtremeCase
{
    size_t extreme;
    double sampleRate;
    int channels;
};

// GoogleTest finds this through argument-dependent lookup and uses it to show the case in failure
// messages.
void PrintTo(const ExtremeCase& c, std::ostream* out)
{
    *out << extremes()[c.extreme].name << " " << c.sampleRate << " Hz, " << c.channels << " ch";
}

class ExtremeSettings : public ::testing::TestWithParam<ExtremeCase>
{
};

// Parameters are applied after the rig is prepared, then 0.4 s of noise, quiet signal and silence
// is rendered; the peak bound of 1000 only catches runaway gain, far above the input peak of 4.
TEST_P(ExtremeSettings, FiniteInputGivesFiniteOutputWithoutDenormals)
{
    const auto& c = GetParam();
    Rig rig(c.sampleRate, c.channels);
    extremes()[c.extreme].apply(rig.processor, rig.playHead);

    const auto check = rig.render(0.4, [&](long i, int ch)
                                  { return noiseThenQuietThenSilence(i, ch, c.sampleRate); });
    EXPECT_EQ(check.nonFinite, 0);
    EXPECT_EQ(check.subnormal, 0);
    EXPECT_LT(check.peak, 1000.0f);
}

// 11 extremes by six rates by two channel counts gives 132 cases.
std::vector<ExtremeCase> allExtremeCases()
{
    std::vector<ExtremeCase> cases;
    for (size_t e = 0; e < extremes().size(); ++e)
        for (const double rate : {22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
            for (const int channels : {1, 2})
                cases.push_back({e, rate, channels});
    return cases;
}

// Names such as Defaults_44100Hz_Stereo; every extreme name is letters and digits only, as
// GoogleTest needs for parameter names.
INSTANTIATE_TEST_SUITE_P(Corners, ExtremeSettings, ::testing::ValuesIn(allExtremeCases()),
                         [](const auto& info)
                         {
                             return std::string(extremes()[info.param.extreme].name) + "_" +
                                    std::to_string((int)info.param.sampleRate) + "Hz_" +
                                    (info.param.channels == 1 ? "Mono" : "Stereo");
                         });

// division is an index into tempoDivisionChoices and is set as the plain value of TimeRateSync.
struct DivisionCase
{
    int division;
    double bpm;
    double sampleRate;
    int channels;
};

void PrintTo(const DivisionCase& c, std::ostream* out)
{
    *out << "division " << c.division << " at " << c.bpm << " BPM, " << c.sampleRate << " Hz";
}

class EveryDivision : public ::testing::TestWithParam<DivisionCase>
{
};

TEST_P(EveryDivision, AtTheTempoExtremesStaysFinite)
{
    const auto& c = GetParam();
    Rig rig(c.sampleRate, c.channels);
    // Host tempo is set before rendering, and the position starts at 3.7 quarter notes, off any
    // whole beat, so the synced phase does not begin at zero.
    rig.playHead.bpm.store(c.bpm);
    rig.playHead.ppq.store(3.7);
    set(rig.processor, ParamID::FlushSyncOn, 1.0f);
    set(rig.processor, ParamID::TimeRateSync, (float)c.division);
    set(rig.processor, ParamID::FlushDepth, 1.0f);

    auto check = rig.render(0.25, [&](long i, int ch)
                            { return noiseThenQuietThenSilence(i, ch, c.sampleRate); });

    // A tempo change on the way, as an automated host tempo would bring.
    rig.playHead.bpm.store(c.bpm < 100.0 ? 999.0 : 20.0);
    // render restarts its sample index at 0, so this sine of 0.03 rad per sample begins at phase
    // zero; 0.1 s covers the blocks right after the jump between 20 and 999 BPM.
    const auto after =
        rig.render(0.1, [](long i, int) { return 0.5f * std::sin(0.03f * (float)i); });

    // Both renders are checked together, with no peak bound here.
    EXPECT_EQ(check.nonFinite + after.nonFinite, 0);
    EXPECT_EQ(check.subnormal + after.subnormal, 0);
}

// Each division gets both tempo extremes at two setups, 22050 Hz mono and 192000 Hz stereo: four
// cases per division.
std::vector<DivisionCase> allDivisionCases()
{
    std::vector<DivisionCase> cases;
    for (int division = 0; division < tempoDivisionChoices.size(); ++division)
        for (const double bpm : {20.0, 999.0})
        {
            cases.push_back({division, bpm, 22050.0, 1});
            cases.push_back({division, bpm, 192000.0, 2});
        }
    return cases;
}

// Channels are left out of the name because in these cases the rate alone fixes the channel count,
// so names such as Division0_20Bpm_22050Hz stay unique.
INSTANTIATE_TEST_SUITE_P(Tempi, EveryDivision, ::testing::ValuesIn(allDivisionCases()),
                         [](const auto& info)
                         {
                             return "Division" + std::to_string(info.param.division) + "_" +
                                    std::to_string((int)info.param.bpm) + "Bpm_" +
                                    std::to_string((int)info.param.sampleRate) + "Hz";
                         });

// A named bad input pattern, given the block-local sample index and channel.
struct NonFiniteInput
{
    const char* name;
    std::function<float(long, int)> sample;
};

// After a block that carries NaN or infinity, the very next block of finite input is finite.
TEST(NonFiniteInput, OutputIsFiniteAgainWithinOneBlock)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // OneNaN puts a single NaN at sample 7 of channel 0 and PositiveInfinity alternates infinity
    // with zero; the last entry makes every channel above 0 negative infinity plus the first
    // sample of channel 0, which on a mono rig leaves only that one sample.
    const std::vector<NonFiniteInput> inputs {
        {"AllNaN", [=](long, int) { return nan; }},
        {"OneNaN", [=](long i, int ch) { return i == 7 && ch == 0 ? nan : 0.1f; }},
        {"PositiveInfinity", [=](long i, int) { return i % 2 == 0 ? inf : 0.0f; }},
        {"NegativeInfinityOnTheLastChannel",
         [=](long i, int ch) { return ch > 0 || i == 0 ? -inf : 0.3f; }},
    };
    // Finite signal of amplitude 0.5 at 0.05 rad per sample, used before and after the bad block.
    const auto sine = [](long i, int) { return 0.5f * std::sin(0.05f * (float)i); };

    // 11 extremes by two setups by four inputs makes 88 fresh rigs, so no state carries from one
    // case into the next.
    for (size_t e = 0; e < extremes().size(); ++e)
        for (const auto& [rate, channels] : {std::pair {44100.0, 2}, std::pair {22050.0, 1}})
            for (const auto& input : inputs)
            {
                SCOPED_TRACE(std::string(extremes()[e].name) + " " + input.name + " " +
                             std::to_string((int)rate));
                Rig rig(rate, channels);
                extremes()[e].apply(rig.processor, rig.playHead);
                // 0.05 s of sine first, so filters and envelopes hold state when the bad block
                // arrives; the bad block's own output is not checked.
                rig.render(0.05, sine);
                rig.processBlock(256, input.sample);

                RenderCheck next;
                // The very next block must already be finite, so recovery spread over later blocks
                // fails here.
                next.take(rig.processBlock(256, sine));
                EXPECT_EQ(next.nonFinite, 0);
                EXPECT_EQ(next.subnormal, 0);

                // The level values are read after the recovery block and must no longer carry NaN
                // or infinity from the bad block.
                const float levelLeft = rig.processor.levelLeft.read();
                const float levelRight = rig.processor.levelRight.read();
                EXPECT_TRUE(std::isfinite(levelLeft) && std::isfinite(levelRight));

                // Output must not stay silenced: a further 0.05 s of sine must reach a peak above
                // zero.
                const auto later = rig.render(0.05, sine);
                EXPECT_EQ(later.nonFinite, 0);
                EXPECT_GT(later.peak, 0.0f) << "audio comes back after the bad block";
            }
}
} // namespace
