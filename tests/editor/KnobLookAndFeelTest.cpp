/*
 * Tests that the knob look-and-feels pick a frame from a vertical strip of 64 frames by the
 * slider's proportion and draw it stretched over the knob. KnobFrameTest puts in numberedStrip so
 * the red channel of the centre pixel names the drawn frame. For named parameters a
 * SliderAttachment gives the knob the parameter's own range, as in the editor. Further tests check
 * a range whose ends are equal, each embedded strip against a direct drawImage of the expected
 * frame, and a look with an empty strip.
 */
#include "EditorTestSupport.h"

#include "editor/CustomLookAndFeelA.h"
#include "editor/CustomLookAndFeelC.h"
#include "editor/CustomLookAndFeelD.h"
#include "editor/KnobStrip.h"
#include "engine/ParameterIDs.h"

#include "BinaryData.h"

using namespace editortest;

namespace
{
struct KnobCase
{
    const char* parameter; // empty: a plain 0..1 slider with a continuous range
    double value;
    // Expected frame index, 0..63.
    int frame;
};

// The frame arithmetic: ceil(proportion x 63), taken from the listed values and the nine choices
// of the tempo division (k / 8 x 63 rounded up).
const KnobCase knobCases[] = {
    {"", 0.0, 0},
    {"", 0.01, 1},
    {"", 0.5, 32},
    {"", 1.0, 63},
    {"FlushGain", -12.0, 0},
    {"FlushGain", -11.9, 1},
    {"FlushGain", 0.0, 32},
    {"FlushGain", 12.0, 63},
    {"FlushRateSync", 0.0, 0},
    {"FlushRateSync", 1.0, 8},
    {"FlushRateSync", 2.0, 16},
    {"FlushRateSync", 3.0, 24},
    {"FlushRateSync", 4.0, 32},
    {"FlushRateSync", 5.0, 40},
    {"FlushRateSync", 6.0, 48},
    {"FlushRateSync", 7.0, 56},
    {"FlushRateSync", 8.0, 63},
};

class KnobFrameTest : public ::testing::TestWithParam<KnobCase>
{
protected:
    // Each parameterised case gets a fresh processor, so no value carries over between cases.
    CorvexAudioProcessor processor;
};
} // namespace

TEST_P(KnobFrameTest, RealKnobDrawsTheFrameOfItsValue)
{
    const auto& c = GetParam();

    quorvane::CustomLookAndFeelA lookAndFeel;
    // The numbered strip has the look's own frame size, so the stretch matches that of the
    // embedded strip.
    lookAndFeel.knobStrip = numberedStrip(quorvane::CustomLookAndFeelA::frameWidth,
                                          quorvane::CustomLookAndFeelA::frameHeight);

    juce::Slider knob(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel(&lookAndFeel);
    knob.setSize(102, 94);

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    // An empty name is detected by its first character.
    if (*c.parameter == 0)
    {
        knob.setRange(0.0, 1.0, 0.0);
        knob.setValue(c.value, juce::dontSendNotification);
    }
    else
    {
        // The parameter decides the knob's range, as in the editor.
        setPlainValue(processor.apvts, c.parameter, static_cast<float>(c.value));
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment>(
            processor.apvts, c.parameter, knob);
        // The attachment must have taken the parameter's value, or the frame check would test the
        // wrong proportion.
        ASSERT_NEAR(knob.getValue(), c.value, 1e-5);
    }

    // The centre pixel of the 102 x 94 knob; frameAt also expects it to be fully opaque.
    EXPECT_EQ(frameAt(render(knob), 51, 47), c.frame) << c.parameter << " " << c.value;
    // Detaches the look-and-feel before the locals go out of scope.
    knob.setLookAndFeel(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ListedValues, KnobFrameTest, ::testing::ValuesIn(knobCases));

TEST(KnobStrip, RangeWithoutWidthShowsFirstFrame)
{
    // When minimum, maximum and value are all equal, the first frame is chosen.
    EXPECT_EQ(quorvane::knobstrip::frameFor(5.0, 5.0, 5.0), 0);
}

// Each look-and-feel draws the chosen frame of its own embedded strip, stretched over the knob:
// the knob's picture equals that frame drawn directly into the same area.
TEST(KnobStrip, EachLookAndFeelDrawsItsEmbeddedStripStretched)
{
    quorvane::CustomLookAndFeelA a;
    quorvane::CustomLookAndFeelC c;
    quorvane::CustomLookAndFeelD d;

    struct Look
    {
        juce::LookAndFeel& lookAndFeel;
        const void* data;
        int size;
        int frameWidth;
        int frameHeight;
        int width;
        int height;
    };
    // Strip frame size and the knob size each look is drawn at, such as frames of 357 x 330 shrunk
    // to 102 x 94 for look A.
    const Look looks[] = {
        {a, BinaryData::KnobStripAPng, BinaryData::KnobStripAPngSize, 357, 330, 102, 94},
        {c, BinaryData::KnobStripCPng, BinaryData::KnobStripCPngSize, 330, 276, 117, 98},
        {d, BinaryData::KnobStripDPng, BinaryData::KnobStripDPngSize, 561, 186, 187, 62},
    };

    for (const auto& look : looks)
    {
        const auto strip = juce::ImageCache::getFromMemory(look.data, look.size);
        ASSERT_EQ(strip.getWidth(), look.frameWidth);
        // The embedded strip must be exactly 64 frames stacked vertically.
        ASSERT_EQ(strip.getHeight(), 64 * look.frameHeight);

        juce::Slider knob(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        knob.setLookAndFeel(&look.lookAndFeel);
        knob.setRange(0.0, 1.0, 0.0);
        knob.setValue(0.3); // frame ceil(18.9) = 19
        knob.setSize(look.width, look.height);
        const auto drawn = render(knob);
        knob.setLookAndFeel(nullptr);

        juce::Image expected(juce::Image::ARGB, look.width, look.height, true);
        {
            juce::Graphics g(expected);
            // Source rectangle of frame 19: it starts 19 frame heights down the strip.
            g.drawImage(strip, 0, 0, look.width, look.height, 0, 19 * look.frameHeight,
                        look.frameWidth, look.frameHeight);
        }

        int differing = 0;
        for (int y = 0; y < look.height; ++y)
            for (int x = 0; x < look.width; ++x)
                differing += drawn.getPixelAt(x, y) != expected.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << look.frameWidth << "x" << look.frameHeight;
    }
}

TEST(KnobStrip, KnobWithoutStripDrawsNothing)
{
    quorvane::CustomLookAndFeelA lookAndFeel;
    // An empty image in place of the strip.
    lookAndFeel.knobStrip = {};

    juce::Slider knob(juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel(&lookAndFeel);
    knob.setSize(102, 94);
    const auto drawn = render(knob);
    knob.setLookAndFeel(nullptr);

    // Every third pixel in each direction is sampled, and each must be fully transparent.
    for (int y = 0; y < 94; y += 3)
        for (int x = 0; x < 102; x += 3)
            ASSERT_EQ(drawn.getPixelAt(x, y).getAlpha(), 0);
}
