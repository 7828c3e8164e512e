#pragma once

#include "engine/ParameterIDs.h"

#include <algorithm>
#include <cmath>

// Quarter notes per cycle for a tempo division index. The value may also be a free-running rate
// still being faded out after sync was switched on; it is then truncated and clamped into the
// table.
inline float beatsPerCycleFor(float division)
{
    const auto index = std::clamp(static_cast<int>(division), 0, (int)beatsPerCycle.size() - 1);
    return beatsPerCycle[(size_t)index];
}

// Where a host position (in quarter notes) falls inside the cycle of a tempo division, so that
// every cycle starts on the beat grid. With p the host position, c = beatsPerCycleFor(division),
// a = int(p), b = int(c) and % the remainder that keeps the sign of a:
//   divisions below "1/4":  m = p - trunc(p / c) * c        (quarter notes into the cycle)
//   the others:             m = (p - (a - a % b)) / c       (fraction of the cycle)
// The short divisions run their curve c units per sample over c times the cycle length, so in
// both cases the cycle position is m times the cycle length. A position before the song start
// gives a negative m. A position beyond the range of int (or not a number) cannot be aligned to
// and is taken as the song start.
inline float cyclePhaseAtHostPosition(float hostPosition, float division)
{
    const float c = beatsPerCycleFor(division);
    const float p = std::abs(hostPosition) < 1.0e9f ? hostPosition : 0.0f;
    if (division < 3.0f)
        return p - std::trunc(p / c) * c;

    const int a = static_cast<int>(p);
    const int b = static_cast<int>(c);
    return (p - static_cast<float>(a - a % b)) / c;
}
