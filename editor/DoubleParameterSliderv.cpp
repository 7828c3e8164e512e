/*
 * Draws and binds a vertical two-thumb slider. The look-and-feel loads the thumb and vertical
 * track pictures, and getSliderLayout shrinks the slider area by one thumb's height at the bottom.
 * Both drawing overrides share geometryFor, so the track and the thumbs agree on where each
 * position lies. The slider uses that look-and-feel, hides its text box and passes each value
 * change to rangeslider::writeThumbs, while setParams fills the two attachments through
 * rangeslider::bindThumbs.
 */
#include "editor/DoubleParameterSliderv.h"

#include "editor/RangeSliderBinding.h"

#include "BinaryData.h"

#include <algorithm>

// Both pictures come from the image cache, so another slider built from the same data reuses the
// decoded images.
DoubleParameterSliderv::DoubleParameterLookAndFeelv::DoubleParameterLookAndFeelv()
{
    thumbImage =
        juce::ImageCache::getFromMemory(BinaryData::SliderThumbPng, BinaryData::SliderThumbPngSize);
    trackImage = juce::ImageCache::getFromMemory(BinaryData::VerticalTrackPng,
                                                 BinaryData::VerticalTrackPngSize);
}

DoubleParameterSliderv::DoubleParameterLookAndFeelv::~DoubleParameterLookAndFeelv() = default;

juce::Rectangle<int>
DoubleParameterSliderv::DoubleParameterLookAndFeelv::sliderBoundsFor(int componentWidth,
                                                                     int componentHeight)
{
    // The bottom strip kept free is one thumb tall, because a thumb is as tall as the slider is
    // wide. For example, 20 by 200 gives bounds 0, 0, 20, 180, so a thumb at position 180 ends at
    // row 200. A component shorter than it is wide gets zero height.
    const int bottom = std::min(componentWidth, componentHeight);
    return {0, 0, componentWidth, componentHeight - bottom};
}

DoubleParameterSliderv::DoubleParameterLookAndFeelv::Geometry
DoubleParameterSliderv::DoubleParameterLookAndFeelv::geometryFor(int x, int, int width, int height,
                                                                 float minSliderPos,
                                                                 float maxSliderPos)
{
    // A narrow track between the two thumb positions, shifted down to line up with the thumbs'
    // picture, which hangs below each position.
    const double trackX = x + height / 6.7;
    // height / 7 is integer division. For example, height 180 gives an offset of 25, so with
    // maxSliderPos 40 and minSliderPos 120 the track starts at 65 and runs for 80 pixels.
    const float trackY = maxSliderPos + static_cast<float>(height / 7);

    const auto side = static_cast<float>(width);
    Geometry geometry;
    // The height minSliderPos - maxSliderPos is positive because the lower, minimum thumb sits at
    // the larger y. The width width / 8 rounds down, so a 20-pixel slider gets a 2-pixel track.
    geometry.track = {static_cast<float>(trackX), trackY, static_cast<float>(width / 8),
                      minSliderPos - maxSliderPos};
    // Each thumb is a square the slider's width wide, with its top edge at its position, so it
    // hangs below that point.
    geometry.minThumb = {static_cast<float>(x), minSliderPos, side, side};
    geometry.maxThumb = {static_cast<float>(x), maxSliderPos, side, side};
    return geometry;
}

void DoubleParameterSliderv::DoubleParameterLookAndFeelv::drawLinearSlider(
    juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
    float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto geometry = geometryFor(x, y, width, height, minSliderPos, maxSliderPos);
    // The track is drawn before the thumbs so that the thumbs cover its ends.
    g.drawImage(trackImage, geometry.track, juce::RectanglePlacement::stretchToFit);
    drawLinearSliderThumb(g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style,
                          slider);
}

void DoubleParameterSliderv::DoubleParameterLookAndFeelv::drawLinearSliderThumb(
    juce::Graphics& g, int x, int y, int width, int height, float, float minSliderPos,
    float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&)
{
    const auto geometry = geometryFor(x, y, width, height, minSliderPos, maxSliderPos);
    // The maximum thumb is drawn last, so it lies on top wherever the two overlap; sliderPos and
    // style are not used.
    g.drawImage(thumbImage, geometry.minThumb, juce::RectanglePlacement::stretchToFit);
    g.drawImage(thumbImage, geometry.maxThumb, juce::RectanglePlacement::stretchToFit);
}

juce::Slider::SliderLayout
DoubleParameterSliderv::DoubleParameterLookAndFeelv::getSliderLayout(juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = sliderBoundsFor(slider.getWidth(), slider.getHeight());
    // An empty text box area leaves all of the reserved bounds to the slider.
    layout.textBoxBounds = {};
    return layout;
}

DoubleParameterSliderv::DoubleParameterSliderv(juce::AudioProcessorValueTreeState& apvtsToUse,
                                               juce::Range<double> range)
    : apvts(apvtsToUse)
{
    setSliderStyle(juce::Slider::TwoValueVertical);
    setTextBoxStyle(juce::Slider::NoTextBox, false, 10, 10);
    // An interval of 0 lets the thumbs take any value in the range.
    setRange(range, 0.0);
    setLookAndFeel(&sliderLookAndFeel);
    // Either thumb's change goes to the attachments, which stay empty pointers until setParams
    // fills them.
    onValueChange = [this] { rangeslider::writeThumbs(*this, minAttachment, maxAttachment); };
    // A click on the track does not jump the nearest thumb to the mouse; a drag moves it relative
    // to where the drag began.
    setSliderSnapsToMousePosition(false);
}

DoubleParameterSliderv::~DoubleParameterSliderv()
{
    // The look-and-feel is detached here because the member sliderLookAndFeel is destroyed only
    // after this body runs, and the slider must not keep pointing at it.
    setLookAndFeel(nullptr);
}

void DoubleParameterSliderv::setParams(const juce::String& minParamID,
                                       const juce::String& maxParamID)
{
    rangeslider::bindThumbs(*this, apvts, minParamID, maxParamID, minAttachment, maxAttachment);
}
