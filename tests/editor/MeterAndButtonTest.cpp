/*
 * Renders the meter's film strip and the two image buttons into images with the editortest helpers
 * and checks chosen pixels. A parameterised test publishes one level per case into a MeterLevel
 * and compares the frame read at the strip's centre with the expected one. Other tests check the
 * meter's child layout and click pass-through, and how the toggle and push buttons pick and scale
 * one half of a two-state image. The last test paints repeatedly while a second thread publishes
 * levels, so that a sanitizer build can watch the hand-over, and requires every frame read to stay
 * within 0..63.
 */
#include "EditorTestSupport.h"

#include "editor/FilmStripComponent.h"
#include "editor/Kelvotogglebutton.h"
#include "editor/MeterComponent.h"
#include "editor/VantoricSimpleButton.h"

#include <atomic>
#include <limits>
#include <thread>

using namespace editortest;

namespace
{
// Worked values for the table below: 0.25 × 63 = 15.75 rounds to 16, and 0.5 × 63 = 31.5 is a tie
// that goes to the even 32. 1.7 is clamped to 63, while infinity expects frame 0 like NaN rather
// than the top frame.
struct LevelCase
{
    float level;
    int frame;
};

// roundToInt(level x 63), halves to even, kept within 0..63; a level that is not a number
// shows the silent frame.
const LevelCase levelCases[] = {
    {0.0f, 0},
    {0.25f, 16},
    {0.5f, 32},
    {1.0f, 63},
    {1.7f, 63},
    {-0.3f, 0},
    {std::numeric_limits<float>::quiet_NaN(), 0},
    {std::numeric_limits<float>::infinity(), 0},
};

// Has no state of its own; each case reaches the test through GetParam.
class LevelFrameTest : public ::testing::TestWithParam<LevelCase>
{
};

// Upper half red, lower half blue.
juce::Image twoStateImage(int width, int height)
{
    // Each half is height / 2 rows, so an odd height would leave the last row transparent. Both
    // callers pass even heights.
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::red);
    g.fillRect(0, 0, width, height / 2);
    g.setColour(juce::Colours::blue);
    g.fillRect(0, height / 2, width, height / 2);
    return image;
}
} // namespace

TEST_P(LevelFrameTest, StripShowsTheFrameOfTheLevel)
{
    MeterLevel level;
    level.publish(GetParam().level);
    FilmStripComponent strip(&level, 1.0f);
    // The strip is sized 90 × 40 and sampled at its centre, (45, 20).
    strip.setImage(numberedStrip(405, 120));
    strip.setSize(90, 40);

    EXPECT_EQ(frameAt(render(strip), 45, 20), GetParam().frame) << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFrameTest, ::testing::ValuesIn(levelCases));

TEST(LevelMeter, TwoStripsOfAThirdTheSizeNinePixelsApartAndClicksPassThrough)
{
    const MeterLevel left;
    const MeterLevel right;
    MeterComponent meter(&left, &right);
    meter.setSize(270, 120);

    // A 270 × 120 meter gives two 90 × 40 strips, a third of its size each way. The second sits 9
    // pixels below the first.
    ASSERT_EQ(meter.getNumChildComponents(), 2);
    EXPECT_EQ(meter.getChildComponent(0)->getBounds(), juce::Rectangle<int>(0, 0, 90, 40));
    EXPECT_EQ(meter.getChildComponent(1)->getBounds(), juce::Rectangle<int>(0, 9, 90, 40));

    // The meter lies over the tempo division box and must not swallow its clicks.
    bool self = true;
    bool children = true;
    // Both flags start true, so a false result proves the meter set them itself.
    meter.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);
}

TEST(ImageButtons, ToggleShowsTheHalfOfItsStateStretchedOverTheButton)
{
    Kelvotogglebutton toggle("poweR Button");
    EXPECT_EQ(toggle.getName(), "poweR Button");
    // Each state is 37 × 34, the height split in two. The 74 × 40 button therefore stretches it 2×
    // across and 40/34 down.
    toggle.buttonImage = twoStateImage(37, 68);
    toggle.setSize(74, 40); // another size than the state: stretched both ways

    auto image = render(toggle);
    EXPECT_EQ(image.getPixelAt(37, 20), juce::Colours::red);
    // A pixel near the bottom-left corner proves that the chosen half fills the whole button, not
    // only its top.
    EXPECT_EQ(image.getPixelAt(1, 38), juce::Colours::red);

    toggle.setToggleState(true, juce::dontSendNotification);
    image = render(toggle);
    EXPECT_EQ(image.getPixelAt(37, 20), juce::Colours::blue);
    EXPECT_EQ(image.getPixelAt(1, 38), juce::Colours::blue);

    // Hovering and pressing change nothing.
    toggle.setState(juce::Button::buttonDown);
    EXPECT_EQ(render(toggle).getPixelAt(37, 20), juce::Colours::blue);
}

TEST(ImageButtons, PushButtonDrawsIntoItsUpperHalfAndShowsTheLowerStateWhilePressed)
{
    VantoricSimpleButton button("Save Button");
    EXPECT_EQ(button.getName(), "Save Button");
    // The image matches the button size, so drawing into the upper half means the lower 16 rows
    // stay transparent in every state.
    button.buttonImage = twoStateImage(16, 32);
    button.setSize(16, 32);

    auto image = render(button);
    EXPECT_EQ(image.getPixelAt(8, 8), juce::Colours::red);
    EXPECT_EQ(image.getPixelAt(8, 24).getAlpha(), 0);

    button.setState(juce::Button::buttonOver);
    EXPECT_EQ(render(button).getPixelAt(8, 8), juce::Colours::red);

    button.setState(juce::Button::buttonDown);
    image = render(button);
    EXPECT_EQ(image.getPixelAt(8, 8), juce::Colours::blue);
    EXPECT_EQ(image.getPixelAt(8, 24).getAlpha(), 0);
}

TEST(ImageButtons, ButtonWithoutImageDrawsNothing)
{
    Kelvotogglebutton toggle("comp Button");
    toggle.setSize(60, 54);
    const auto image = render(toggle);
    // Samples every fourth pixel each way. ASSERT stops at the first painted pixel.
    for (int y = 0; y < 54; y += 4)
        for (int x = 0; x < 60; x += 4)
            ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0);
}

// The audio thread publishes the level while the meter paints; the thread sanitizer build checks
// that the hand-over has no data race.
TEST(LevelMeter, PaintsWhileTheAudioThreadWritesTheLevel)
{
    MeterLevel level;
    FilmStripComponent strip(&level, 1.0f);
    strip.setImage(numberedStrip(405, 120));
    strip.setSize(90, 40);

    // Atomic so the writer loop sees the stop request set by the main thread.
    std::atomic<bool> running {true};
    std::thread audio(
        [&]
        {
            // Cycles through the levels 0/63 to 63/63, which keeps the expected frame inside
            // 0..63.
            for (int i = 0; running.load(); ++i)
                level.publish(static_cast<float>(i % 64) / 63.0f);
        });

    for (int i = 0; i < 50; ++i)
    {
        const int frame = frameAt(render(strip), 45, 20);
        ASSERT_GE(frame, 0);
        ASSERT_LE(frame, 63);
    }

    // The thread is stopped and joined before level and strip go out of scope, because the lambda
    // holds references to both.
    running = false;
    audio.join();
}
