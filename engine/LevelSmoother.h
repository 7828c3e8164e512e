#pragma once

// Output level follower for the meter: takes any higher input at once and decays exponentially
// towards lower input.
class LevelSmoother
{
public:
    explicit LevelSmoother(float releaseTimeSeconds);

    // Restarts from silence with the release coefficient of the given sample rate.
    void prepare(double sampleRate);

    float process(float x) noexcept
    {
        const float c = x > state ? attackCoefficient : releaseCoefficient;
        state = state + c * (x - state);
        return state;
    }

    float getState() const noexcept { return state; }
    float getReleaseCoefficient() const noexcept { return releaseCoefficient; }
    void reset() noexcept { state = 0.0f; }

private:
    float state = 0.0f;
    float attackCoefficient = 1.0f;
    float releaseCoefficient = 0.0f;
    float releaseTime;
};
