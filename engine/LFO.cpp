/*
 * Computes the pumping gain one sample at a time: the attack shape before the split point, the
 * release shape after it, the last 15 % of the cycle blended into the next attack, then one
 * smoother shared by every call, and finally the depth. Smoothing terms for the last two lengths
 * are cached, so two curves of different lengths can alternate sample by sample without
 * recomputing them.
 */
#include "engine/LFO.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float pi = 3.1415927f;
constexpr float halfPi = 1.5707964f;
constexpr float fadeInWidth = 0.15707964f; // pi / 20
} // namespace

LFO::LFO(const double* hostBpm, const float* hostPpqPosition, const bool* hostIsPlaying,
         GainHistory* history)
    : bpm(hostBpm), ppq(hostPpqPosition), isPlaying(hostIsPlaying), gainHistory(history)
{
}

float LFO::attackShape(float theta) const
{
    const float a = attackBias.load(std::memory_order_relaxed);
    const float s = attackAngleStart.load(std::memory_order_relaxed);
    const float e = attackAngleEnd.load(std::memory_order_relaxed);

    // The steepness is the inverse of the angle span, counting the span as at least 0.01, and is
    // capped at 10; start 0.1 and end 1 give n ≈ 1.11.
    const float n = std::min(10.0f, 1.0f / std::max(0.01f, e - s));
    const float sigma = s * halfPi;
    const float arg = n * theta - (n - 1.0f) * sigma * halfPi;
    float v = (1.0f - a) * std::sin(arg) + a * (std::sin(arg - halfPi) + 1.0f);

    // The shape fades in with a raised cosine over pi/20 up to its fade-in point
    // T.
    const float fadeInPoint = (halfPi - halfPi / n) * sigma;
    if (theta < fadeInPoint)
    {
        // u runs from 0 to 1 across the pi/20 just before the fade-in point, so angles earlier
        // than that are silenced.
        const float u = std::clamp((theta - (fadeInPoint - fadeInWidth)) / fadeInWidth, 0.0f, 1.0f);
        v = v * (1.0f - std::cos(u * pi)) / 2.0f;
    }
    return v;
}

float LFO::releaseShape(float theta) const
{
    const float r = releaseBias.load(std::memory_order_relaxed);
    const float s = releaseAngleStart.load(std::memory_order_relaxed);
    const float e = releaseAngleEnd.load(std::memory_order_relaxed);

    const float n = 1.0f / std::max(0.01f, e - s);
    const float arg = n * theta - (n - 1.0f) * (s + 1.0f) * halfPi;
    return (1.0f - r) * std::sin(arg) + r * (std::sin(arg + halfPi) + 1.0f);
}

const LFO::RateTerms& LFO::rateTermsFor(int length)
{
    for (const auto& terms : rateTerms)
        if (terms.length == length && terms.sampleRate == sampleRate &&
            terms.sampleRateFloat == sampleRateFloat)
            return terms;

    auto& terms = rateTerms[nextRateSlot];
    nextRateSlot = 1 - nextRateSlot;

    // Faster cycles get a slower smoother and a smaller swing; there is a
    // deliberate step at 8 cycles per second.
    const auto cycleRate = static_cast<float>(sampleRate / static_cast<double>(length));
    // At 48 kHz, length 2000 is 24 cycles per second, so rateFactor is sqrt(8/24) ≈ 0.58, the time
    // constant is ≈ 0.0115 s and the coefficient is ≈ 0.0018.
    float timeConstant = 0.001f;
    terms.rateFactor = 1.0f;
    if (cycleRate > 8.0f)
    {
        terms.rateFactor = std::pow(8.0f / cycleRate, 0.5f);
        timeConstant = 0.02f * terms.rateFactor;
    }
    terms.coefficient = 1.0f - std::exp(-1.0f / (sampleRateFloat * timeConstant));
    terms.length = length;
    terms.sampleRate = sampleRate;
    terms.sampleRateFloat = sampleRateFloat;
    return terms;
}

void LFO::getGainSample(float* out, float& pos, float step, int length, int splitPoint, float d)
{
    // When synced with the transport stopped, the gain is unity, and neither the position nor the
    // smoother moves.
    if (!*isPlaying && syncOn.load(std::memory_order_relaxed))
    {
        *out = 1.0f;
        return;
    }

    const auto& terms = rateTermsFor(length);
    const auto L = static_cast<float>(length);
    const auto S = static_cast<float>(splitPoint);

    const float theta = pos / L * pi;
    float v = pos < S ? attackShape(theta) : releaseShape(theta);

    // The last 15 % of the cycle blends into the start of the next attack.
    const float window = 0.15f * L;
    if (pos > L - window)
    {
        // m falls from 1 at the window start to 0 at the cycle end; with L = 1000 it is 0.5 at pos
        // 925.
        const float m = (1.0f - std::cos((L - pos) / window * pi)) / 2.0f;
        const float wrappedTheta = (pos - L) / L * pi;
        v = m * v + (1.0f - m) * attackShape(wrappedTheta);
    }

    // Depth 0 gives unity gain, and depth 1 gives rateFactor times the smoothed curve.
    smoothedGain = smoothedGain + (v - smoothedGain) * terms.coefficient;
    *out = 1.0f - (1.0f - terms.rateFactor * smoothedGain) * d;

    pos = pos + step;
    if (pos >= L)
        pos = pos - L;
}
