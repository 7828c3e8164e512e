#include "common/CurveReference.h"

#include "engine/GainHistory.h"
#include "engine/LFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct LfoFixture : ::testing::Test
{
    double bpm = 120.0;
    float ppq = 0.0f;
    bool playing = true;
    GainHistory history;
    LFO lfo {&bpm, &ppq, &playing, &history};

    void setShape(const curveref::Shape& s)
    {
        lfo.attackBias = s.attackBias;
        lfo.releaseBias = s.releaseBias;
        lfo.attackAngleStart = s.attackStart;
        lfo.attackAngleEnd = s.attackEnd;
        lfo.releaseAngleStart = s.releaseStart;
        lfo.releaseAngleEnd = s.releaseEnd;
    }

    void setSampleRate(double rate)
    {
        lfo.sampleRate = rate;
        lfo.sampleRateFloat = (float)rate;
    }

    // The shape value behind one call: with the smoother's state at 0 and a sample rate so low
    // that the smoothing coefficient is 1, the smoother takes v in one step.
    float shapeValue(float position, int length, int split)
    {
        lfo.sampleRate = 1.0e-3;
        lfo.sampleRateFloat = 1.0e-3f;
        lfo.smoothedGain = 0.0f;
        float out = 0.0f;
        lfo.getGainSample(&out, position, 1.0f, length, split, 1.0f);
        return lfo.smoothedGain;
    }
};

TEST_F(LfoFixture, MatchesTheCurveFormulaOverWholeCyclesForManyShapes)
{
    struct ShapeCase
    {
        curveref::Shape shape;
        int length, split;
        double sampleRate;
        float step, depth;
    };
    const ShapeCase cases[] = {
        {{}, 22050, 11025, 44100.0, 1.0f, 1.0f},
        {{0, 0, 0, 1, 0, 1}, 9600, 4800, 48000.0, 1.0f, 0.5f},
        {{1, 1, 0.3f, 0.6f, 0.2f, 0.9f}, 9600, 4800, 48000.0, 1.0f, 0.8f},
        {{2, 2, 0.9f, 0.2f, 1.0f, 0.0f}, 24000, 12000, 48000.0, 1.0f, 1.0f},
        {{0.5f, 1.5f, 0.5f, 0.55f, 0.4f, 0.405f}, 6000, 3000, 48000.0, 1.0f, 1.0f},
        // A "1/32" cycle: a scaled length, a fractional step, a split beyond the length.
        {{}, 344, 1378, 44100.0, 0.125f, 1.0f},
        // Fast cycles (rate factor below 1).
        {{0.2f, 0.7f, 0.1f, 1.0f, 0.1f, 1.0f}, 1500, 750, 48000.0, 1.0f, 1.0f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        setShape(c.shape);
        setSampleRate(c.sampleRate);
        lfo.smoothedGain = 0.3f;
        lfo.syncOn = false;

        curveref::Curve reference {c.shape, c.sampleRate, 0.3f};
        float p = 0.0f, q = 0.0f;
        const int samples = (int)std::ceil(c.length / c.step) * 2 + 7;
        for (int i = 0; i < samples; ++i)
        {
            float out = 0.0f;
            lfo.getGainSample(&out, p, c.step, c.length, c.split, c.depth);
            const float expected = reference.next(q, c.step, c.length, c.split, c.depth);
            ASSERT_NEAR(out, expected, 2.0e-6f) << "sample " << i;
            ASSERT_EQ(p, q) << "sample " << i;
        }
    }
}

TEST_F(LfoFixture, SplitPointItselfUsesTheReleaseShape)
{
    // Attack and release differ clearly at the split with these shapes.
    setShape({1.0f, 0.0f, 0.0f, 1.0f, 0.3f, 0.8f});
    const int length = 1000, split = 400;
    const float theta = 400.0f / 1000.0f * curveref::pi;
    const curveref::Shape s {1.0f, 0.0f, 0.0f, 1.0f, 0.3f, 0.8f};

    EXPECT_NEAR(shapeValue(400.0f, length, split), curveref::release(s, theta), 1.0e-6f);
    const float before = 399.0f / 1000.0f * curveref::pi;
    EXPECT_NEAR(shapeValue(399.0f, length, split), curveref::attack(s, before), 1.0e-6f);
    EXPECT_GT(std::abs(curveref::release(s, theta) - curveref::attack(s, theta)), 0.1f);
}

TEST_F(LfoFixture, PlainSineShapeWithOpenAngles)
{
    // Start 0, end 1, biases 0: both shapes are sin(theta) and there is no fade-in.
    setShape({0, 0, 0, 1, 0, 1});
    for (float p : {0.0f, 100.0f, 250.0f, 499.0f, 500.0f, 700.0f, 850.0f})
        EXPECT_NEAR(shapeValue(p, 1000, 500), std::sin(p / 1000.0f * curveref::pi), 1.0e-6f) << p;

    // A quarter into the cycle: sin(pi/4).
    EXPECT_NEAR(lfo.attackShape(curveref::pi / 4), 0.70710678f, 1.0e-6f);
    EXPECT_NEAR(lfo.releaseShape(3 * curveref::pi / 4), 0.70710678f, 1.0e-6f);
}

TEST_F(LfoFixture, SteepnessIsCappedAtTenForTheAttackAndOneHundredForTheRelease)
{
    // Attack width 0.05 would give 20: capped at 10. Release width 0.005 is held at 0.01: 100.
    // (Angles from the attack's fade-in point T = (pi/2)(0.9)(pi/4), about 1.11, on.)
    setShape({0.0f, 0.0f, 0.5f, 0.55f, 0.5f, 0.505f});
    const float sigma = 0.5f * curveref::halfPi;
    for (float theta : {1.12f, 1.2f, 1.35f, 1.5f})
    {
        const float attackArg = 10.0f * theta - 9.0f * sigma * curveref::halfPi;
        EXPECT_NEAR(lfo.attackShape(theta), std::sin(attackArg), 2.0e-6f) << theta;
        const float releaseArg = 100.0f * theta - 99.0f * 1.5f * curveref::halfPi;
        EXPECT_NEAR(lfo.releaseShape(theta), std::sin(releaseArg), 2.0e-5f) << theta;
    }

    // Exactly 0.1 wide is steepness 10 as well; end below start is the narrowest width.
    setShape({0.0f, 0.0f, 0.0f, 0.1f, 0.6f, 0.2f});
    EXPECT_NEAR(lfo.attackShape(0.1f), std::sin(10.0f * 0.1f), 2.0e-6f);
    const float arg = 100.0f * 0.1f - 99.0f * 1.6f * curveref::halfPi;
    EXPECT_NEAR(lfo.releaseShape(0.1f), std::sin(arg), 2.0e-5f);
}

TEST_F(LfoFixture, AttackFadesInUpToItsFadeInPoint)
{
    // Start 1 with steepness 10: T = (pi/2)(0.9)(pi/2), about 2.22, beyond pi/2.
    const curveref::Shape late {0.5f, 0.5f, 1.0f, 1.0f, 0.1f, 1.0f};
    setShape(late);
    const float t = curveref::halfPi * 0.9f * curveref::halfPi;
    EXPECT_NEAR(t, 2.2207f, 1.0e-4f);

    // So the attack half of a cycle split at its middle is silent: the gain is 1 - depth.
    for (float p : {0.0f, 123.0f, 250.0f, 499.0f})
    {
        EXPECT_EQ(shapeValue(p, 1000, 500), 0.0f) << p;
        float position = p;
        float out = -1.0f;
        lfo.smoothedGain = 0.0f;
        lfo.getGainSample(&out, position, 1.0f, 1000, 500, 0.75f);
        EXPECT_FLOAT_EQ(out, 0.25f);
    }

    // Inside the fade-in: a raised cosine from T - pi/20 to T.
    const float sigma = curveref::halfPi;
    auto raw = [&](float theta)
    {
        const float arg = 10.0f * theta - 9.0f * sigma * curveref::halfPi;
        return 0.5f * std::sin(arg) + 0.5f * (std::sin(arg - curveref::halfPi) + 1.0f);
    };
    const float w = curveref::fadeWidth;
    EXPECT_EQ(lfo.attackShape(t - w - 0.01f), 0.0f);
    EXPECT_NEAR(lfo.attackShape(t - w / 2), raw(t - w / 2) * 0.5f, 2.0e-6f);
    EXPECT_NEAR(lfo.attackShape(t - w / 4),
                raw(t - w / 4) * (1.0f - std::cos(0.75f * curveref::pi)) / 2.0f, 2.0e-6f);
    EXPECT_NEAR(lfo.attackShape(t + 0.01f), raw(t + 0.01f), 2.0e-6f);

    // A negative angle with no fade-in point (start 0): zero below -pi/20, faded in above it.
    setShape({0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(lfo.attackShape(-0.5f), 0.0f);
    EXPECT_NEAR(lfo.attackShape(-w / 2), std::sin(-w / 2) * 0.5f, 1.0e-6f);
}

TEST_F(LfoFixture, SmoothingStepsUpAboveEightCyclesPerSecond)
{
    struct RateCase
    {
        int length;
        float rateFactor, timeConstant;
    };
    // At 48 kHz: 6000 samples is 8 cycles per second exactly, 5999 just above, 1500 is 32.
    const RateCase cases[] = {
        {6001, 1.0f, 0.001f},
        {6000, 1.0f, 0.001f},
        {5999, (float)std::sqrt(8.0 / (48000.0 / 5999.0)), 0.0f},
        {1500, 0.5f, 0.01f},
        {48000, 1.0f, 0.001f},
    };
    setShape({0, 0, 0, 1, 0, 1});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        setSampleRate(48000.0);
        const float t = c.timeConstant > 0 ? c.timeConstant : 0.02f * c.rateFactor;
        const float k = 1.0f - std::exp(-1.0f / (48000.0f * t));

        // From a smoother at 0, one call at a quarter cycle (v = sin(pi/4)) gives k * v.
        lfo.smoothedGain = 0.0f;
        float p = c.length / 4.0f;
        const float v = std::sin(p / c.length * curveref::pi);
        float out = 0.0f;
        lfo.getGainSample(&out, p, 1.0f, c.length, c.length / 2, 1.0f);
        EXPECT_NEAR(lfo.smoothedGain, k * v, 1.0e-6f);
        EXPECT_NEAR(out, c.rateFactor * k * v, 1.0e-6f);
    }
    // The step is large: the time constant jumps from 1 ms to almost 20 ms.
    EXPECT_GT(1.0f - std::exp(-1.0f / 48.0f), 10.0f * (1.0f - std::exp(-1.0f / 960.0f)));
}

TEST_F(LfoFixture, FastCyclesNeverRiseAboveTheirReducedSwing)
{
    // 32 cycles per second at 48 kHz: rate factor 0.5, so the gain stays at or below 1 - 0.5 D.
    setShape({0, 0, 0, 1, 0, 1});
    setSampleRate(48000.0);
    lfo.smoothedGain = 0.0f;
    const float depth = 0.8f;
    float p = 0.0f, highest = 0.0f;
    for (int i = 0; i < 48000; ++i)
    {
        float out = 0.0f;
        lfo.getGainSample(&out, p, 1.0f, 1500, 750, depth);
        highest = std::max(highest, out);
    }
    EXPECT_LE(highest, 1.0f - 0.5f * depth + 1.0e-6f);
    EXPECT_GT(highest, 1.0f - depth + 0.2f); // it does swing
}

TEST_F(LfoFixture, PositionWrapsByOneSubtraction)
{
    setSampleRate(48000.0);
    struct WrapCase
    {
        float from, step, expected;
    };
    const WrapCase cases[] = {
        {99.0f, 1.0f, 0.0f},                               // reaching L exactly gives 0
        {99.5f, 1.0f, 0.5f},                               // L + 0.5 gives 0.5
        {98.0f, 1.0f, 99.0f},                              // below L: no wrap
        {250.0f, 1.0f, 151.0f},                            // far beyond: only one subtraction
        {99.9375f, 0.125f, 0.0625f}, {-5.0f, 1.0f, -4.0f}, // negative positions are not wrapped
    };
    for (const auto& c : cases)
    {
        float p = c.from, out = 0.0f;
        lfo.getGainSample(&out, p, c.step, 100, 50, 1.0f);
        EXPECT_FLOAT_EQ(p, c.expected) << c.from;
    }
}

TEST_F(LfoFixture, StoppedTransportWithSyncGivesUnityAndFreezesTheCurve)
{
    setSampleRate(48000.0);
    lfo.smoothedGain = 0.37f;
    playing = false;
    lfo.syncOn = true;
    float p = 1234.0f;
    for (int i = 0; i < 100; ++i)
    {
        float out = 0.0f;
        lfo.getGainSample(&out, p, 1.0f, 9600, 4800, 1.0f);
        ASSERT_EQ(out, 1.0f);
    }
    EXPECT_EQ(p, 1234.0f);
    EXPECT_EQ(lfo.smoothedGain, 0.37f);

    // Free-running, the curve runs on while the transport stands.
    lfo.syncOn = false;
    float out = 0.0f;
    lfo.getGainSample(&out, p, 1.0f, 9600, 4800, 1.0f);
    EXPECT_EQ(p, 1235.0f);
    EXPECT_NE(lfo.smoothedGain, 0.37f);
    EXPECT_NE(out, 1.0f);
}

TEST_F(LfoFixture, CycleEndArrivesAtTheStartOfTheNextAttack)
{
    const curveref::Shape s {0.3f, 0.6f, 0.2f, 0.9f, 0.1f, 0.8f};
    setShape(s);
    // Just before the end the end window has almost fully blended into A at a tiny negative
    // angle; halfway through the window both weigh one half.
    const float nearEnd = shapeValue(999.999f, 1000, 500);
    EXPECT_NEAR(nearEnd, curveref::attack(s, 0.0f), 1.0e-3f);
    const float mid = shapeValue(925.0f, 1000, 500);
    const float expected = 0.5f * curveref::release(s, 0.925f * curveref::pi) +
                           0.5f * curveref::attack(s, -0.075f * curveref::pi);
    EXPECT_NEAR(mid, expected, 1.0e-5f);
    // Before the window (85 %) the release shape alone.
    EXPECT_NEAR(shapeValue(849.0f, 1000, 500), curveref::release(s, 0.849f * curveref::pi),
                1.0e-6f);
}
} // namespace
