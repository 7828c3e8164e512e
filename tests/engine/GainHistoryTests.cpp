/*
 * Tests a ring of 96000 gain values that the audio side writes and a display reads, where the
 * `busy` flag taken by `tryTake` and dropped by `release` decides who may touch the ring. While
 * the flag is held, `write` never touches `samples` and parks values in the 48000-slot `pending`
 * store instead. The first `write` after `release` copies them into the ring in order and then
 * adds its own value. `read` hands the ring and `readPosition` to a callback and advances by
 * `readStep`, or returns false and stays put when the ring is held.
 */
#include "engine/GainHistory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
TEST(GainHistory, StartsAsAFlatRingOfUnityGains)
{
    GainHistory history;
    // The side store is half the ring, so at most 48000 values can wait out one held read.
    ASSERT_EQ(history.samples.size(), 96000u);
    ASSERT_EQ(history.pending.size(), 48000u);
    for (float v : history.samples)
        ASSERT_EQ(v, 1.0f);
    for (float v : history.pending)
        ASSERT_EQ(v, 1.0f);
    EXPECT_FALSE(history.hasPending);
    EXPECT_EQ(history.writeIndex, 0);
    EXPECT_EQ(history.pendingCount, 0);
    EXPECT_EQ(history.readPosition, 0);
    EXPECT_EQ(history.readStep, 1000);
    EXPECT_FALSE(history.busy.load());
}

TEST(GainHistory, ValueWrittenWhileTheReaderHoldsTheRingArrivesInOrder)
{
    GainHistory history;
    for (int i = 0; i < 5; ++i)
        history.write(0.1f * (float)(i + 1));

    // The display's read is under way: the writer must neither wait nor touch the ring.
    ASSERT_TRUE(history.tryTake());
    history.write(0.6f);
    history.write(0.7f);
    EXPECT_TRUE(history.busy.load()); // still the reader's
    // Both values held during the read went to `pending`, so the ring's next slot is still the
    // initial 1.0.
    EXPECT_EQ(history.writeIndex, 5);
    EXPECT_EQ(history.samples[5], 1.0f);
    EXPECT_TRUE(history.hasPending);
    EXPECT_EQ(history.pendingCount, 2);
    history.release();

    // The next write flushes the held values first, in order, then adds its own.
    history.write(0.8f);
    // Eight writes fill slots 0 to 7 in order, and slot 8 keeps its initial 1.0, which shows the
    // flush went no further than the held values.
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_FLOAT_EQ(history.samples[i], expected[i]) << i;
    EXPECT_EQ(history.writeIndex, 8);
    EXPECT_EQ(history.pendingCount, 0);
    EXPECT_FALSE(history.hasPending);
    EXPECT_FALSE(history.busy.load());
}

TEST(GainHistory, WriteIndexWrapsAfter96000Values)
{
    GainHistory history;
    // After 95999 writes the index sits on the last slot; the next write fills slot 95999 and
    // wraps the index to 0.
    for (int i = 0; i < 95999; ++i)
        history.write(0.5f);
    EXPECT_EQ(history.writeIndex, 95999);
    history.write(0.25f);
    EXPECT_EQ(history.writeIndex, 0);
    EXPECT_EQ(history.samples[95999], 0.25f);
    history.write(0.125f);
    EXPECT_EQ(history.samples[0], 0.125f);
    EXPECT_EQ(history.writeIndex, 1);
}

TEST(GainHistory, FlushAcrossTheRingEndWraps)
{
    GainHistory history;
    for (int i = 0; i < 95998; ++i)
        history.write(0.5f);
    ASSERT_TRUE(history.tryTake());
    // With writeIndex at 95998, the three held values land in 95998, 95999 and 0, and the
    // following write lands in 1.
    for (float v : {0.1f, 0.2f, 0.3f})
        history.write(v);
    history.release();
    history.write(0.4f);
    EXPECT_EQ(history.samples[95998], 0.1f);
    EXPECT_EQ(history.samples[95999], 0.2f);
    EXPECT_EQ(history.samples[0], 0.3f);
    EXPECT_EQ(history.samples[1], 0.4f);
    EXPECT_EQ(history.writeIndex, 2);
}

TEST(GainHistory, SideStoreOverflowKeepsOnlyTheValuesSinceItsWrap)
{
    GainHistory history;
    ASSERT_TRUE(history.tryTake());
    // The side store wraps after 48000 values, so `pendingCount` ends at 3 and only the values
    // 48000 to 48002 remain to flush; the values 0 to 47999 never reach the ring.
    for (int i = 0; i < 48003; ++i)
        history.write((float)i);
    EXPECT_EQ(history.pendingCount, 3);
    history.release();
    history.write(-1.0f);
    EXPECT_EQ(history.samples[0], 48000.0f);
    EXPECT_EQ(history.samples[1], 48001.0f);
    EXPECT_EQ(history.samples[2], 48002.0f);
    EXPECT_EQ(history.samples[3], -1.0f);
    EXPECT_EQ(history.writeIndex, 4);
}

TEST(GainHistory, ReadPositionRunsThroughTheRingInSteps)
{
    GainHistory history;
    int seen = -1;
    auto reader = [&](const std::vector<float>& ring, int position)
    {
        EXPECT_EQ(ring.size(), 96000u);
        seen = position;
    };
    // Each read reports the position it had before stepping: 95 reads report 0 to 94000 and leave
    // 95000, and the 96th reports 95000 and wraps the position to 0.
    for (int i = 0; i < 95; ++i)
        ASSERT_TRUE(history.read(reader));
    EXPECT_EQ(history.readPosition, 95000);
    EXPECT_EQ(seen, 94000);
    ASSERT_TRUE(history.read(reader));
    EXPECT_EQ(seen, 95000);
    EXPECT_EQ(history.readPosition, 0);
    EXPECT_FALSE(history.busy.load());

    // The writer holds the ring: the reader skips this tick and stays where it is.
    ASSERT_TRUE(history.tryTake());
    seen = -1;
    EXPECT_FALSE(history.read(reader));
    EXPECT_EQ(seen, -1);
    EXPECT_EQ(history.readPosition, 0);
    history.release();
}

TEST(GainHistory, ConcurrentWriterAndReaderKeepEveryValueInOrder)
{
    GainHistory history;
    std::atomic<bool> writing {true};
    constexpr int total = 250000; // more than twice around the ring

    // The display reads at its own pace (every 41 ms in the editor; faster here), so the side
    // store never has to hold more than its size.
    std::atomic<int> reads {0};
    std::thread reader(
        [&]
        {
            while (writing.load())
            {
                if (history.read(
                        [](const std::vector<float>& ring, int position)
                        {
                            // The volatile store keeps the read of the ring from being dropped as
                            // unused.
                            volatile float sink = ring[(size_t)position];
                            (void)sink;
                        }))
                    ++reads;
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        });
    for (int i = 0; i < total; ++i)
    {
        history.write((float)i);
        if (i % 2000 == 0)
            std::this_thread::yield();
    }
    writing = false;
    reader.join();
    history.write((float)total); // flushes whatever arrived during the last read

    // The last 96000 values, oldest first, are consecutive.
    const int newest = history.writeIndex;
    for (int k = 0; k < 96000; ++k)
    {
        const auto slot = (size_t)((newest + k) % 96000);
        ASSERT_EQ(history.samples[slot], (float)(total - 95999 + k)) << k;
    }
}
} // namespace
