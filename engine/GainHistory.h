#pragma once

#include <atomic>
#include <vector>

// Carries the applied gain, one value per processed sample, from the audio thread to the editor's
// scrolling display. One try-lock flag hands the ring back and forth; neither side ever waits:
// values that arrive while the reader holds the ring go to a side store and are flushed, in
// order, at the writer's next successful take.
struct GainHistory
{
    static constexpr int ringSize = 96000;
    static constexpr int pendingSize = 48000;

    GainHistory();

    // Audio thread, once per sample.
    void write(float value) noexcept;

    // Message thread: runs readRing(samples, readPosition) while holding the ring, then advances
    // the read position by readStep. Returns false (and reads nothing) when the writer holds it.
    template <typename ReadRing> bool read(ReadRing&& readRing)
    {
        if (!tryTake())
            return false;

        readRing(static_cast<const std::vector<float>&>(samples), readPosition);
        readPosition += readStep;
        if (readPosition >= ringSize)
            readPosition -= ringSize;

        release();
        return true;
    }

    bool tryTake() noexcept
    {
        bool expected = false;
        return busy.compare_exchange_strong(expected, true);
    }

    void release() noexcept { busy.store(false); }

    int writeIndex = 0;
    int pendingCount = 0;
    std::vector<float> samples;
    std::vector<float> pending;
    bool hasPending = false;
    int readPosition = 0;
    const int readStep = 1000;
    std::atomic<bool> busy {false};
};
