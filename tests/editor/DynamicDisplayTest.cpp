/*
 * Tests the editor's gain display. On each timer tick it averages the ring of recorded gains into
 * one value per column and moves the shared read position on by 1000, wrapping at the ring size.
 * Painting then draws a white line at a height set by each column's value. The tests write
 * GainHistory's samples and readPosition directly, call timerCallback by hand, and then compare
 * getColumnValues or a rendered snapshot. Other cases cover a tick that finds the history already
 * taken and ticks that run while another thread keeps writing.
 */
#include "EditorTestSupport.h"

#include "engine/GainHistory.h"

#include <atomic>
#include <thread>

using namespace editortest;

namespace
{
using DynamicDisplay = Editor::DynamicDisplay;

// Ring length that the expected arithmetic wraps at; the tests index history.samples up to this
// size.
constexpr int ring = 96000;

// The column arithmetic computed here independently: column i averages the trunc(96000 / n)
// values that end at readPosition - i x trunc(96000 / n), wrapping below 0, divided by the
// untruncated float quotient.
float expectedColumn(const std::vector<float>& samples, int readPosition, int column, int columns)
{
    // With 187 columns the divisor is 513.36896 and the count is 513, so column 1 at read position
    // 0 sums the indices -513 down to -1025, which wrap to 95487 down to 94975.
    const float divisor = 96000.0f / static_cast<float>(columns);
    const int count = static_cast<int>(divisor);
    double sum = 0.0;
    for (int k = 0; k < count; ++k)
        sum += samples[static_cast<size_t>(((readPosition - column * count - k) % ring + ring) %
                                           ring)];
    // The sum is divided by the untruncated quotient rather than by count, so a flat history of 1
    // averages to 513 / 513.36896, not 1.
    return static_cast<float>(sum / divisor);
}

class DynamicDisplayTest : public ::testing::Test
{
protected:
    GainHistory history;
};
} // namespace

TEST_F(DynamicDisplayTest, ColumnsAverageTheHistoryBackFromTheReadPosition)
{
    EXPECT_NEAR(96000.0f / 187.0f, 513.36896f, 1e-4f);

    for (int i = 0; i < ring; ++i)
        history.samples[static_cast<size_t>(i)] = static_cast<float>((i * 37) % 1000) / 1000.0f;

    DynamicDisplay display(&history);
    display.setSize(187, 89);
    ASSERT_EQ(display.getColumnValues().size(), 187u);

    // A start of 0 makes every column wrap below zero; 40000 exercises the case with no wrap.
    for (const int start : {0, 40000})
    {
        history.readPosition = start;
        // The columns come from the read position before the tick, since expectedColumn is given
        // start and not start + 1000.
        display.timerCallback();

        const auto& columns = display.getColumnValues();
        for (const int column : {0, 1, 93, 185, 186})
            EXPECT_NEAR(columns[static_cast<size_t>(column)],
                        expectedColumn(history.samples, start, column, 187), 2e-5f)
                << "start " << start << " column " << column;
        EXPECT_EQ(history.readPosition, start + 1000);
    }
}

TEST_F(DynamicDisplayTest, FlatHistoryReadsJustBelowOneAndReadPositionWraps)
{
    DynamicDisplay display(&history);
    display.setSize(187, 89);

    // 95000 + 1000 reaches 96000, which must wrap to 0 rather than index past the ring.
    history.readPosition = 95000;
    display.timerCallback();
    EXPECT_EQ(history.readPosition, 0);
    for (const float value : display.getColumnValues())
        ASSERT_NEAR(value, 513.0f / 513.36896f, 1e-6f); // 0.99928
}

TEST_F(DynamicDisplayTest, TickThatFindsTheHistoryTakenKeepsColumnsAndPosition)
{
    DynamicDisplay display(&history);
    display.setSize(187, 89);
    history.readPosition = 3000;

    // Holding the history makes the tick find it taken; the columns keep their initial zeros and
    // the position does not move.
    ASSERT_TRUE(history.tryTake());
    display.timerCallback();
    history.release();

    EXPECT_EQ(history.readPosition, 3000);
    for (const float value : display.getColumnValues())
        ASSERT_EQ(value, 0.0f);
}

TEST_F(DynamicDisplayTest, DrawsAWhiteLineNearTheTopForFullGainAndNothingForOneColumn)
{
    DynamicDisplay display(&history);
    display.setSize(187, 89);
    display.timerCallback();

    auto image = render(display);
    // Full gain puts the line on the top row; rows lower down stay transparent.
    EXPECT_EQ(image.getPixelAt(93, 0), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(93, 45).getAlpha(), 0); // transparent: the background shows
    EXPECT_EQ(image.getPixelAt(93, 88).getAlpha(), 0);

    // Half the gain lies at (1 - 0.5) x 89 x 0.99 = 44.
    std::fill(history.samples.begin(), history.samples.end(), 0.5f);
    display.timerCallback();
    image = render(display);
    EXPECT_EQ(image.getPixelAt(93, 44), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(93, 2).getAlpha(), 0);

    // With a single column nothing is drawn: every row of the only pixel column stays transparent.
    display.setSize(1, 89);
    display.timerCallback();
    image = render(display);
    for (int y = 0; y < 89; ++y)
        ASSERT_EQ(image.getPixelAt(0, y).getAlpha(), 0);
}

// The audio thread records gains while the display ticks: neither side waits, and every column
// stays an average of recorded gains.
TEST_F(DynamicDisplayTest, TicksWhileTheAudioThreadWrites)
{
    DynamicDisplay display(&history);
    display.setSize(187, 89);

    std::atomic<bool> running {true};
    // Writes 0.5 as fast as it can while the main thread ticks, so reads and writes overlap.
    std::thread audio(
        [&]
        {
            while (running.load())
                history.write(0.5f);
        });

    for (int i = 0; i < 30; ++i)
        display.timerCallback();

    running = false;
    audio.join();

    for (const float value : display.getColumnValues())
    {
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}
