#pragma once

#include <atomic>

// One output level for the editor's meter: the audio thread publishes it after every sample and the
// meter reads it on the message thread whenever it paints.
//
// Both sides use the same atomic, without a lock: a reader sees either the previous or the new
// value, never a torn mixture. Relaxed ordering is enough because nothing else is handed over with
// the level; the meter only wants a recent value.
class MeterLevel
{
public:
    void publish(float level) noexcept { value.exchange(level, std::memory_order_relaxed); }
    float read() const noexcept { return value.load(std::memory_order_relaxed); }

private:
    std::atomic<float> value {0.0f};

    static_assert(std::atomic<float>::is_always_lock_free,
                  "the audio thread must never wait for the meter");
};
