/*
 * Renders the pumping curve one sample at a time. Shape holds each phase's bias and start and end;
 * attack and release map a phase angle to a value. shapeAt chooses between them by the split
 * position and blends the last stretch toward the next cycle's attack. rateTerms derives a gain
 * and a one-pole coefficient from the cycle rate, and Curve::next smooths the shape value, applies
 * depth and advances the position.
 */
#pragma once

#include <algorithm>
#include <cmath>

// An independent, plain rendering of the pumping curve's formula, used to check the engine's
// curve generator and the Pumper sample by sample.
namespace curveref
{
constexpr float pi = 3.1415927f;
constexpr float halfPi = 1.5707964f;
constexpr float fadeWidth = 0.15707964f;

struct Shape
{
    float attackBias = 0.5f, releaseBias = 0.5f;
    float attackStart = 0.1f, attackEnd = 1.0f;
    float releaseStart = 0.1f, releaseEnd = 1.0f;
};

inline float attackSteepness(const Shape& s)
{
    // The span is floored at 0.01 and the result capped at 10; the defaults 0.1 and 1.0 give 1/0.9
    // ≈ 1.11.
    return std::min(10.0f, 1.0f / std::max(0.01f, s.attackEnd - s.attackStart));
}

inline float fadeInPoint(const Shape& s)
{
    const float n = attackSteepness(s);
    return (halfPi - halfPi / n) * (s.attackStart * halfPi);
}

inline float attack(const Shape& s, float theta)
{
    const float n = attackSteepness(s);
    const float sigma = s.attackStart * halfPi;
    const float arg = n * theta - (n - 1.0f) * sigma * halfPi;
    float v =
        (1.0f - s.attackBias) * std::sin(arg) + s.attackBias * (std::sin(arg - halfPi) + 1.0f);
    const float t = fadeInPoint(s);
    if (theta < t)
    {
        // Before the fade-in point a raised-cosine gain rises from 0 at t − fadeWidth to 1 at t,
        // so the attack starts from silence.
        const float u = std::clamp((theta - (t - fadeWidth)) / fadeWidth, 0.0f, 1.0f);
        v *= (1.0f - std::cos(u * pi)) / 2.0f;
    }
    return v;
}

inline float release(const Shape& s, float theta)
{
    const float n = 1.0f / std::max(0.01f, s.releaseEnd - s.releaseStart);
    const float arg = n * theta - (n - 1.0f) * (s.releaseStart + 1.0f) * halfPi;
    return (1.0f - s.releaseBias) * std::sin(arg) + s.releaseBias * (std::sin(arg + halfPi) + 1.0f);
}

struct RateTerms
{
    float rateFactor, coefficient;
};

inline RateTerms rateTerms(double sampleRate, int length)
{
    const auto rho = static_cast<float>(sampleRate / length);
    float b = 1.0f, t = 0.001f;
    // rho is cycles per second. Above 8, both gain and time constant shrink: rho 32 gives b = 0.5
    // and t = 0.01 s.
    if (rho > 8.0f)
    {
        b = std::sqrt(8.0f / rho);
        t = 0.02f * b;
    }
    return {b, 1.0f - std::exp(-1.0f / (static_cast<float>(sampleRate) * t))};
}

// The shape value v at a position, before smoothing, end window included.
inline float shapeAt(const Shape& s, float p, int length, int split)
{
    const float L = (float)length;
    float v = p < (float)split ? attack(s, p / L * pi) : release(s, p / L * pi);
    const float w = 0.15f * L;
    // In the last 15 % the value is blended toward attack at the wrapped position; at p = L, m is
    // 0 and v equals attack(s, 0), the value at p = 0.
    if (p > L - w)
    {
        const float m = (1.0f - std::cos((L - p) / w * pi)) / 2.0f;
        v = m * v + (1.0f - m) * attack(s, (p - L) / L * pi);
    }
    return v;
}

// One running curve: position, smoothing state and the call parameters.
struct Curve
{
    Shape shape;
    double sampleRate = 48000.0;
    float smoothed = 0.0f;

    float next(float& p, float step, int length, int split, float depth)
    {
        const auto terms = rateTerms(sampleRate, length);
        const float v = shapeAt(shape, p, length, split);
        // smoothed carries over between calls and starts at 0, so the first outputs lag the shape.
        smoothed += (v - smoothed) * terms.coefficient;
        // Depth 0 gives 1; depth 1 gives rateFactor × smoothed.
        const float out = 1.0f - (1.0f - terms.rateFactor * smoothed) * depth;
        p += step;
        // A single subtraction keeps p below length only while step is at most length.
        if (p >= (float)length)
            p -= (float)length;
        return out;
    }
};
} // namespace curveref
