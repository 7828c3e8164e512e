/*
 * Each value goes into the ring when the flag can be taken, after flushing any values held back
 * while the reader had it; otherwise it waits in the side store.
 */
#include "engine/GainHistory.h"

// Both stores start at unity gain.
GainHistory::GainHistory() : samples(ringSize, 1.0f), pending(pendingSize, 1.0f) {}

void GainHistory::write(float value) noexcept
{
    auto advance = [](int& index, int size)
    {
        if (++index >= size)
            index = 0;
    };

    if (tryTake())
    {
        if (hasPending)
        {
            for (int i = 0; i < pendingCount; ++i)
            {
                samples[(size_t)writeIndex] = pending[(size_t)i];
                advance(writeIndex, ringSize);
            }
            pendingCount = 0;
            hasPending = false;
        }

        samples[(size_t)writeIndex] = value;
        advance(writeIndex, ringSize);
        release();
        return;
    }

    pending[(size_t)pendingCount] = value;
    advance(pendingCount, pendingSize);
    hasPending = true;
}
