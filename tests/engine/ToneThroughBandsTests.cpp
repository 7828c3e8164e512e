// A steady tone below, between or above the crossovers, through the whole processor: only the
// middle band is pumped, and only the middle band is compressed, by the amount the compressor's
// curve gives for the threshold -FlushComp dB. Every expected figure comes from a model written
// here from the definitions (crossover magnitudes, the pumping curve, a peak-detecting compressor),
// never from the processor's own output.

#include "TestHost.h"
#include "common/CurveReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using testsupport::setPlainValue;

constexpr double sampleRate = 48000.0;
constexpr float lowMidHz = 200.0f, midHighHz = 2000.0f;
constexpr float amplitude = 0.8f;
constexpr float depth = 0.5f;
constexpr float rateHz = 2.0f; // one free-running cycle of 24000 samples
constexpr int cycleLength = 24000;
constexpr int totalSamples = 120000; // 2.5 s
constexpr int analysisStart = 72000; // from 1.5 s: two whole cycles after the depth's glide

enum class Band
{
    low,
    middle,
    high
};

struct ToneCase
{
    const char* name;
    int periodSamples; // the tone's period: a whole number of samples, so a window of one period
                       // measures its amplitude whatever its phase
    bool compOn;
    float flushComp;
    Band band; // the band the tone falls into
};

void PrintTo(const ToneCase& c, std::ostream* os)
{
    *os << c.name;
}

double toneHz(const ToneCase& c)
{
    return sampleRate / c.periodSamples;
}

// Magnitudes of the fourth-order Linkwitz-Riley pair at a frequency, on the bilinear frequency
// axis: low pass 1 / (1 + r^4), high pass r^4 / (1 + r^4). The two are in phase, so the three
// bands' magnitudes add up to one and the middle band's share is what the pumping acts on.
double lr4Highpass(double hz, double cutoff)
{
    const double r = std::tan(juce::MathConstants<double>::pi * hz / sampleRate) /
                     std::tan(juce::MathConstants<double>::pi * cutoff / sampleRate);
    const double r4 = std::pow(r, 4.0);
    return r4 / (1.0 + r4);
}

double middleBandShare(double hz)
{
    return lr4Highpass(hz, lowMidHz) * (1.0 - lr4Highpass(hz, midHighHz));
}

// A peak-rectifying compressor with attack and release as one-pole coefficients
// exp(-2 pi 1000 / (fs t_ms)), ratio 3 above the threshold: gain = (env / threshold)^(1/3 - 1).
struct CompressorModel
{
    double threshold;
    double attack = std::exp(-2.0 * juce::MathConstants<double>::pi * 1000.0 / (sampleRate * 11.0));
    double release =
        std::exp(-2.0 * juce::MathConstants<double>::pi * 1000.0 / (sampleRate * 54.0));
    double envelope = 0.0;

    double process(double x)
    {
        const double level = std::abs(x);
        envelope = level + (level > envelope ? attack : release) * (envelope - level);
        const double gain =
            envelope < threshold ? 1.0 : std::pow(envelope / threshold, 1.0 / 3.0 - 1.0);
        return gain * x;
    }
};

// The tone's amplitude over consecutive windows of one period each, in the analysed stretch.
std::vector<double> envelope(const float* samples, int period)
{
    std::vector<double> amplitudes;
    for (int start = analysisStart; start + period <= totalSamples; start += period)
    {
        double sum = 0.0;
        for (int i = start; i < start + period; ++i)
            sum += (double)samples[i] * samples[i];
        amplitudes.push_back(std::sqrt(2.0 * sum / period));
    }
    return amplitudes;
}

struct Figures
{
    double topDb;        // loudest window, dB relative to the input tone
    double modulationDb; // loudest over quietest window
};

Figures figures(const std::vector<double>& amplitudes)
{
    const auto [quietest, loudest] = std::minmax_element(amplitudes.begin(), amplitudes.end());
    return {20.0 * std::log10(*loudest / amplitude), 20.0 * std::log10(*loudest / *quietest)};
}

// The expected output: the pumping curve's gain on the middle band's share of the tone, that
// share compressed when the compressor is on, the other bands' share unchanged.
std::vector<float> modelOutput(const ToneCase& c, bool withCompressor)
{
    const double share = middleBandShare(toneHz(c));
    const double omega = juce::MathConstants<double>::twoPi / c.periodSamples;
    curveref::Curve curve {curveref::Shape {}, sampleRate, 0.0f}; // the default shape
    CompressorModel compressor {std::pow(10.0, -c.flushComp / 20.0)};
    const int glideSamples = (int)(0.5 * sampleRate);

    std::vector<float> out((size_t)totalSamples);
    float position = 0.0f;
    for (int i = 0; i < totalSamples; ++i)
    {
        const float glidingDepth = depth * (float)std::min(1.0, (i + 1.0) / glideSamples);
        const double gain = curve.next(position, 1.0f, cycleLength, cycleLength / 2, glidingDepth);
        const double tone = amplitude * std::sin(omega * i);
        double middle = share * gain * tone;
        if (withCompressor)
            middle = compressor.process(middle);
        out[(size_t)i] = (float)((1.0 - share) * tone + middle);
    }
    return out;
}

std::vector<float> render(const ToneCase& c)
{
    CorvexAudioProcessor processor;
    setPlainValue(processor.apvts, "FlushSyncOn", 0.0f);
    setPlainValue(processor.apvts, "FlushRate", rateHz);
    setPlainValue(processor.apvts, "FlushDepth", depth);
    setPlainValue(processor.apvts, "LowMidCrossoverFreq", lowMidHz);
    setPlainValue(processor.apvts, "MidHighCrossoverFreq", midHighHz);
    setPlainValue(processor.apvts, "CompOn", c.compOn ? 1.0f : 0.0f);
    setPlainValue(processor.apvts, "FlushComp", c.flushComp);
    testhost::prepare(processor, sampleRate, 480);

    const double omega = juce::MathConstants<double>::twoPi / c.periodSamples;
    juce::AudioBuffer<float> signal(2, totalSamples);
    for (int i = 0; i < totalSamples; ++i)
        for (int ch = 0; ch < 2; ++ch)
            signal.setSample(ch, i, (float)(amplitude * std::sin(omega * i)));
    testhost::render(processor, signal, {480});
    // The right channel goes through the same road; the figures below are taken on the left.
    for (int i = 0; i < totalSamples; ++i)
        if (signal.getSample(1, i) != signal.getSample(0, i))
        {
            ADD_FAILURE() << "the channels differ at sample " << i;
            break;
        }
    return {signal.getReadPointer(0), signal.getReadPointer(0) + totalSamples};
}

class ToneThroughBands : public ::testing::TestWithParam<ToneCase>
{
};

TEST_P(ToneThroughBands, OnlyTheMiddleBandIsPumpedAndCompressed)
{
    const auto c = GetParam();
    const auto measured = figures(envelope(render(c).data(), c.periodSamples));
    const auto uncompressed = figures(envelope(modelOutput(c, false).data(), c.periodSamples));
    const auto expected = figures(envelope(modelOutput(c, c.compOn).data(), c.periodSamples));

    // Which band is pumped: at depth 0.5 the middle band swings by about 6 dB (less when it is
    // compressed as well); a tone in another band only by its small share in the middle band.
    EXPECT_NEAR(measured.modulationDb, expected.modulationDb, 0.02);
    if (c.band == Band::middle)
        EXPECT_GT(measured.modulationDb, 1.0);
    else
        EXPECT_LT(measured.modulationDb, 0.1);

    // How much the compressor takes off at the top of the cycle.
    const double takenOff = uncompressed.topDb - measured.topDb;
    const double expectedOff = uncompressed.topDb - expected.topDb;
    EXPECT_NEAR(takenOff, expectedOff, 0.02);

    // A check of the model against the compressor's static curve: above -FlushComp dB the middle
    // band's peak comes out at a third of its excess. The 11 ms / 54 ms ballistics keep the
    // detector below the tone's peak, so the model takes off less, by at most 1.5 dB here.
    const double share = middleBandShare(toneHz(c));
    const double top = std::pow(10.0, uncompressed.topDb / 20.0); // relative to the input tone
    const double middleTop = top - (1.0 - share);
    const double excessDb = 20.0 * std::log10(amplitude * middleTop) + c.flushComp;
    const double staticMiddleOff = c.compOn ? std::max(0.0, excessDb * 2.0 / 3.0) : 0.0;
    const double staticOff =
        20.0 *
        std::log10(top / (1.0 - share + middleTop * std::pow(10.0, -staticMiddleOff / 20.0)));
    EXPECT_LE(expectedOff, staticOff + 1.0e-9);
    EXPECT_GE(expectedOff, staticOff - 1.5) << "static curve " << staticOff << " dB";
}

// Tones: 50 Hz (960 samples), 600 Hz (80 samples), 8 kHz (6 samples) at 48 kHz, with the
// crossovers at 200 Hz and 2 kHz. The tone peaks at about -2 dB in the middle band.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToneThroughBands,
    ::testing::Values(ToneCase {"lowToneCompOff", 960, false, 0.0f, Band::low},
                      ToneCase {"lowToneCompressedHard", 960, true, 30.0f, Band::low},
                      ToneCase {"middleToneCompOff", 80, false, 0.0f, Band::middle},
                      ToneCase {"middleToneCompOffSettingIgnored", 80, false, 30.0f, Band::middle},
                      ToneCase {"middleToneThresholdAboveTone", 80, true, -5.0f, Band::middle},
                      ToneCase {"middleToneThresholdMinus10", 80, true, 10.0f, Band::middle},
                      ToneCase {"middleToneThresholdMinus30", 80, true, 30.0f, Band::middle},
                      ToneCase {"highToneCompOff", 6, false, 0.0f, Band::high},
                      ToneCase {"highToneCompressedHard", 6, true, 30.0f, Band::high}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
