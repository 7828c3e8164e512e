#include "EditorTestSupport.h"

#include "editor/DoubleParameterSlider.h"
#include "editor/DoubleParameterSliderv.h"
#include "engine/ParameterIDs.h"

#include <cmath>

using namespace editortest;

namespace
{
using HorizontalLook = DoubleParameterSlider::DoubleParameterLookAndFeel;
using VerticalLook = DoubleParameterSliderv::DoubleParameterLookAndFeelv;

void expectRect(const juce::Rectangle<float>& actual, double x, double y, double w, double h)
{
    EXPECT_NEAR(actual.getX(), x, 1e-4);
    EXPECT_NEAR(actual.getY(), y, 1e-4);
    EXPECT_NEAR(actual.getWidth(), w, 1e-4);
    EXPECT_NEAR(actual.getHeight(), h, 1e-4);
}

template <typename Look, typename Slider> Look& lookOf(Slider& slider)
{
    auto* look = dynamic_cast<Look*>(&slider.getLookAndFeel());
    EXPECT_NE(look, nullptr);
    return *look;
}

class RangeSliderTest : public ::testing::Test
{
protected:
    juce::AudioProcessorValueTreeState& apvts() { return processor.apvts; }

    CorvexAudioProcessor processor;
};
} // namespace

// Worked example at the angle sliders' size: insets 37 and 31, thumbs as large as the slider is
// high, the track 0.36 x height beyond each thumb position and starting at (-7 - 62) / 5 = -13.
TEST_F(RangeSliderTest, HorizontalLayoutTrackAndThumbsAt166x62)
{
    DoubleParameterSlider slider(apvts(), {0.0, 1.0});
    slider.setBounds(0, 0, 166, 62);
    auto& look = lookOf<HorizontalLook>(slider);

    const auto layout = look.getSliderLayout(slider);
    EXPECT_EQ(layout.sliderBounds, juce::Rectangle<int>(31, 0, 98, 62));
    EXPECT_TRUE(layout.textBoxBounds.isEmpty());

    const float atZero = slider.getPositionOfValue(0.0);
    const float atTenth = slider.getPositionOfValue(0.1);
    const float atOne = slider.getPositionOfValue(1.0);
    EXPECT_FLOAT_EQ(atZero, 31.0f);
    EXPECT_FLOAT_EQ(atOne, 129.0f);

    auto full = HorizontalLook::geometryFor(31, 0, 98, 62, atZero, atOne);
    expectRect(full.track, 8.68, -13, 142.64, 62);
    expectRect(full.minThumb, 0, 1, 62, 62);
    expectRect(full.maxThumb, 104.2, 1, 62, 62);

    auto defaults = HorizontalLook::geometryFor(31, 0, 98, 62, atTenth, atOne);
    expectRect(defaults.track, 18.48, -13, 132.84, 62);
    expectRect(defaults.minThumb, 9.8, 1, 62, 62);

    // Both thumbs together: the track keeps 0.72 x height, centred on the position.
    auto together = HorizontalLook::geometryFor(31, 0, 98, 62, 80.0f, 80.0f);
    expectRect(together.track, 80 - 22.32, -13, 44.64, 62);
    expectRect(together.maxThumb, 80 - 24.8, 1, 62, 62);
}

// Worked example at the crossover slider's size: the bottom inset is the width, the track one
// eighth of the width (7, not 7.25) shifted down by 163 / 7 = 23.
TEST_F(RangeSliderTest, VerticalLayoutTrackAndThumbsAt58x221)
{
    DoubleParameterSliderv slider(apvts(), {20.0, 20000.0});
    slider.setSkewFactor(0.4, false);
    slider.setBounds(0, 0, 58, 221);
    auto& look = lookOf<VerticalLook>(slider);

    EXPECT_EQ(look.getSliderLayout(slider).sliderBounds, juce::Rectangle<int>(0, 0, 58, 163));

    const float bottom = slider.getPositionOfValue(20.0);
    const float top = slider.getPositionOfValue(20000.0);
    EXPECT_FLOAT_EQ(bottom, 163.0f);
    EXPECT_FLOAT_EQ(top, 0.0f);

    auto geometry = VerticalLook::geometryFor(0, 0, 58, 163, bottom, top);
    expectRect(geometry.track, 163 / 6.7, 23, 7, 163);
    expectRect(geometry.minThumb, 0, 163, 58, 58);
    expectRect(geometry.maxThumb, 0, 0, 58, 58);

    // The skew gives the low frequencies more room: 1 kHz sits about 30 % of the way up.
    const double expectedShare = std::pow((1000.0 - 20.0) / 19980.0, 0.4);
    EXPECT_NEAR((163.0 - slider.getPositionOfValue(1000.0)) / 163.0, expectedShare, 1e-4);
    EXPECT_NEAR(expectedShare, 0.30, 0.01);
}

// The paint puts the images where the geometry says: the thumbs over the track, nothing left of
// the track.
TEST_F(RangeSliderTest, HorizontalPaintDrawsTrackThenThumbs)
{
    DoubleParameterSlider slider(apvts(), {0.0, 1.0});
    slider.setParams(ParamID::FlushAtackAngleStart, ParamID::FlushAtackAngleEnd);
    slider.setBounds(0, 0, 166, 62);
    auto& look = lookOf<HorizontalLook>(slider);

    const auto red = juce::Colours::red;
    const auto green = juce::Colours::green;
    look.thumbImage = juce::Image(juce::Image::ARGB, 10, 10, true);
    juce::Graphics(look.thumbImage).fillAll(red);
    look.trackImage = juce::Image(juce::Image::ARGB, 10, 10, true);
    juce::Graphics(look.trackImage).fillAll(green);

    // Defaults 0.1 and 1.0: track 18.48..151.32, thumbs 9.8..71.8 and 104.2..166, from y = 1.
    const auto image = render(slider);
    EXPECT_EQ(image.getPixelAt(5, 30).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(40, 30), red);
    EXPECT_EQ(image.getPixelAt(88, 30), green);
    EXPECT_EQ(image.getPixelAt(88, 0), green);
    EXPECT_EQ(image.getPixelAt(150, 30), red);
}

TEST_F(RangeSliderTest, ThumbsTakeTheParametersAtBindingWithoutWritingThem)
{
    HostLog log(processor);

    DoubleParameterSlider angles(apvts(), {0.0, 1.0});
    angles.setParams(ParamID::FlushAtackAngleStart, ParamID::FlushAtackAngleEnd);
    EXPECT_NEAR(angles.getMinValue(), 0.1, 1e-6);
    EXPECT_NEAR(angles.getMaxValue(), 1.0, 1e-6);

    DoubleParameterSliderv crossover(apvts(), {20.0, 20000.0});
    crossover.setParams(ParamID::LowMidCrossoverFreq, ParamID::MidHighCrossoverFreq);
    EXPECT_DOUBLE_EQ(crossover.getMinValue(), 20.0);
    EXPECT_DOUBLE_EQ(crossover.getMaxValue(), 20000.0);

    // A stored start above the end: the maximum thumb is set first (0.3), then the minimum (0.8)
    // pushes it up. Neither parameter changes.
    setPlainValue(apvts(), ParamID::FlushReleaseAngleStart, 0.8f);
    setPlainValue(apvts(), ParamID::FlushReleaseAngleEnd, 0.3f);
    log.events.clear();

    DoubleParameterSlider release(apvts(), {0.0, 1.0});
    release.setParams(ParamID::FlushReleaseAngleStart, ParamID::FlushReleaseAngleEnd);
    EXPECT_NEAR(release.getMinValue(), 0.8, 1e-6);
    EXPECT_NEAR(release.getMaxValue(), 0.8, 1e-6);
    EXPECT_FLOAT_EQ(plainValue(apvts(), ParamID::FlushReleaseAngleStart), 0.8f);
    EXPECT_FLOAT_EQ(plainValue(apvts(), ParamID::FlushReleaseAngleEnd), 0.3f);
    EXPECT_TRUE(log.events.empty());

    // The user moves the minimum thumb: both thumbs go back, minimum first, each parameter as
    // one complete gesture; the end parameter takes the maximum thumb's 0.8.
    release.setMinValue(0.5, juce::sendNotificationSync);
    const std::vector<std::string> expected {
        "begin FlushReleaseAngleStart", "change FlushReleaseAngleStart",
        "end FlushReleaseAngleStart",   "begin FlushReleaseAngleEnd",
        "change FlushReleaseAngleEnd",  "end FlushReleaseAngleEnd",
    };
    EXPECT_EQ(log.events, expected);
    EXPECT_FLOAT_EQ(plainValue(apvts(), ParamID::FlushReleaseAngleStart), 0.5f);
    EXPECT_FLOAT_EQ(plainValue(apvts(), ParamID::FlushReleaseAngleEnd), 0.8f);
}

TEST_F(RangeSliderTest, UserMovesWriteOnlyChangedParametersSnappedToTheirStep)
{
    DoubleParameterSlider slider(apvts(), {0.0, 1.0});
    slider.setParams(ParamID::FlushAtackAngleStart, ParamID::FlushAtackAngleEnd);
    HostLog log(processor);

    // Only the maximum thumb moves: gestures for the end parameter alone.
    slider.setMaxValue(0.7, juce::sendNotificationSync);
    const std::vector<std::string> endOnly {"begin FlushAtackAngleEnd", "change FlushAtackAngleEnd",
                                            "end FlushAtackAngleEnd"};
    EXPECT_EQ(log.events, endOnly);

    // A drag to 0.4567 writes the parameter's step, and the thumb follows at once.
    slider.setMinValue(0.4567, juce::sendNotificationSync);
    EXPECT_NEAR(plainValue(apvts(), ParamID::FlushAtackAngleStart), 0.46f, 1e-6);
    EXPECT_NEAR(slider.getMinValue(), 0.46, 1e-6);

    // Automation that moves the end below the minimum thumb pulls it down without writing the
    // start parameter.
    log.events.clear();
    setPlainValue(apvts(), ParamID::FlushAtackAngleEnd, 0.2f);
    EXPECT_NEAR(slider.getMaxValue(), 0.2, 1e-6);
    EXPECT_NEAR(slider.getMinValue(), 0.2, 1e-6);
    EXPECT_NEAR(plainValue(apvts(), ParamID::FlushAtackAngleStart), 0.46f, 1e-6);
    const std::vector<std::string> automationOnly {"change FlushAtackAngleEnd"};
    EXPECT_EQ(log.events, automationOnly);
}
