/*
 * prepare zeroes the level and derives the release coefficient from the release time and the
 * sample rate.
 */
#include "engine/LevelSmoother.h"

#include <cmath>

LevelSmoother::LevelSmoother(float releaseTimeSeconds) : releaseTime(releaseTimeSeconds) {}

void LevelSmoother::prepare(double sampleRate)
{
    const auto fs = static_cast<float>(sampleRate);
    state = 0.0f;
    attackCoefficient = 1.0f;
    releaseCoefficient = 1.0f - std::exp(-1.0f / (releaseTime * fs));
}
