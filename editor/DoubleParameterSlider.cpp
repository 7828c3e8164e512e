/*
 * Draws and drives a two-thumb horizontal range slider whose ends are bound to two parameters. Its
 * look-and-feel loads a track picture and a thumb picture, and geometryFor gives one layout that
 * serves both for drawing the stretched track under two copies of the thumb and for locating the
 * painted rows. Those rows are scanned once per picture at construction, and hitTest uses them to
 * refuse clicks above or below the visible parts. setParams binds the thumbs through the
 * rangeslider helpers, and every value change writes both thumbs back through the same
 * attachments.
 */
#include "editor/DoubleParameterSlider.h"

#include "editor/RangeSliderBinding.h"

#include "BinaryData.h"

#include <algorithm>
#include <cmath>

namespace
{
// The rows of a picture that hold any paint; empty for a null or fully transparent picture.
juce::Range<int> paintedRowsOf(const juce::Image& image)
{
    if (image.isNull())
        return {};

    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    auto rowHasPaint = [&pixels](int y)
    {
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour(x, y).getAlpha() > 0)
                return true;
        return false;
    };

    int first = 0;
    // Scans down from the top and up from the bottom for the outermost painted rows; on a fully
    // transparent picture first and end both stop at its height, which gives an empty range.
    while (first < pixels.height && !rowHasPaint(first))
        ++first;
    int end = pixels.height;
    while (end > first && !rowHasPaint(end - 1))
        --end;
    return {first, end};
}

// Rows [first, end) of a picture that is stretched over height rows starting at top.
juce::Range<float> placedRows(juce::Range<int> rows, int imageHeight, float top, float height)
{
    // Example: rows [4, 16) of a 20-row picture stretched over 20 rows from -5 land on [-1, 11).
    const float scale = height / static_cast<float>(imageHeight);
    return {top + static_cast<float>(rows.getStart()) * scale,
            top + static_cast<float>(rows.getEnd()) * scale};
}
} // namespace

DoubleParameterSlider::DoubleParameterLookAndFeel::DoubleParameterLookAndFeel()
{
    thumbImage =
        juce::ImageCache::getFromMemory(BinaryData::SliderThumbPng, BinaryData::SliderThumbPngSize);
    trackImage = juce::ImageCache::getFromMemory(BinaryData::HorizontalTrackPng,
                                                 BinaryData::HorizontalTrackPngSize);
    thumbPaintedRows = paintedRowsOf(thumbImage);
    // Scanned once here, so later hit tests only rescale these rows to the component's height.
    trackPaintedRows = paintedRowsOf(trackImage);
}

DoubleParameterSlider::DoubleParameterLookAndFeel::~DoubleParameterLookAndFeel() = default;

juce::Rectangle<int>
DoubleParameterSlider::DoubleParameterLookAndFeel::sliderBoundsFor(int componentWidth,
                                                                   int componentHeight)
{
    // The insets match the thumbs' reach, 0.5 x height left of the low thumb and 0.6 x height
    // right of the high one, and the min calls keep the width from going negative. Example: 200 x
    // 20 gives right 12, left 10 and bounds {10, 0, 178, 20}.
    const int right = std::min(static_cast<int>(0.6 * componentHeight), componentWidth);
    const int left = std::min(static_cast<int>(0.5 * componentHeight), componentWidth - right);
    return {left, 0, componentWidth - right - left, componentHeight};
}

DoubleParameterSlider::DoubleParameterLookAndFeel::Geometry
DoubleParameterSlider::DoubleParameterLookAndFeel::geometryFor(int, int y, int, int height,
                                                               float minSliderPos,
                                                               float maxSliderPos)
{
    // The track reaches 0.36 x height beyond each thumb position, so it keeps a visible length
    // when both thumbs stand together; its top lies above the component, out of sight.
    const double overhang = 0.36 * height;
    const double trackX = minSliderPos - overhang;
    const double trackWidth = (maxSliderPos - trackX) + overhang;
    // Example: height 20 with thumbs at 50 and 100 gives overhang 7.2, track x 42.8 and width
    // 64.4; trackY is -27 / 5, which integer division truncates to -5.
    const int trackY = (-7 - height) / 5;

    const auto side = static_cast<float>(height);
    Geometry geometry;
    geometry.track = {static_cast<float>(trackX), static_cast<float>(trackY),
                      static_cast<float>(trackWidth), static_cast<float>(height)};
    // Each thumb is a square of side height drawn one pixel below y, and the low thumb is centred
    // on its position.
    geometry.minThumb = {minSliderPos - 0.5f * side, static_cast<float>(y + 1), side, side};
    // Offset by 0.4 rather than 0.5 so that at the maximum the thumb ends at the right edge.
    geometry.maxThumb = {maxSliderPos - 0.4f * side, static_cast<float>(y + 1), side, side};
    return geometry;
}

void DoubleParameterSlider::DoubleParameterLookAndFeel::drawLinearSlider(
    juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
    float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto geometry = geometryFor(x, y, width, height, minSliderPos, maxSliderPos);
    // The track is drawn first so that both thumbs paint over it.
    g.drawImage(trackImage, geometry.track, juce::RectanglePlacement::stretchToFit);
    drawLinearSliderThumb(g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style,
                          slider);
}

void DoubleParameterSlider::DoubleParameterLookAndFeel::drawLinearSliderThumb(
    juce::Graphics& g, int x, int y, int width, int height, float, float minSliderPos,
    float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&)
{
    const auto geometry = geometryFor(x, y, width, height, minSliderPos, maxSliderPos);
    g.drawImage(thumbImage, geometry.minThumb, juce::RectanglePlacement::stretchToFit);
    g.drawImage(thumbImage, geometry.maxThumb, juce::RectanglePlacement::stretchToFit);
}

juce::Range<float>
DoubleParameterSlider::DoubleParameterLookAndFeel::paintedRowsFor(int componentHeight) const
{
    // The thumbs and the track move only sideways, so their rows follow from any one geometry.
    const auto geometry = geometryFor(0, 0, 0, componentHeight, 0.0f, 0.0f);
    juce::Range<float> rows;
    // The first range replaces the empty start instead of joining it, so the default range at row
    // 0 never widens the result.
    auto add = [&rows](juce::Range<float> more)
    { rows = rows.isEmpty() ? more : rows.getUnionWith(more); };

    if (!thumbPaintedRows.isEmpty())
        add(placedRows(thumbPaintedRows, thumbImage.getHeight(), geometry.minThumb.getY(),
                       geometry.minThumb.getHeight()));
    if (!trackPaintedRows.isEmpty())
        add(placedRows(trackPaintedRows, trackImage.getHeight(), geometry.track.getY(),
                       geometry.track.getHeight()));
    return rows;
}

juce::Slider::SliderLayout
DoubleParameterSlider::DoubleParameterLookAndFeel::getSliderLayout(juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = sliderBoundsFor(slider.getWidth(), slider.getHeight());
    // No text box: all of the component's height goes to the inset slider bounds.
    layout.textBoxBounds = {};
    return layout;
}

DoubleParameterSlider::DoubleParameterSlider(juce::AudioProcessorValueTreeState& apvtsToUse,
                                             juce::Range<double> range)
    : apvts(apvtsToUse)
{
    setSliderStyle(juce::Slider::TwoValueHorizontal);
    setTextBoxStyle(juce::Slider::NoTextBox, false, 10, 10);
    // An interval of 0 lets the thumbs move continuously.
    setRange(range, 0.0);
    setLookAndFeel(&sliderLookAndFeel);
    onValueChange = [this] { rangeslider::writeThumbs(*this, minAttachment, maxAttachment); };
    // A click does not jump a thumb to the mouse; a drag moves the thumb from where it stands.
    setSliderSnapsToMousePosition(false);
}

DoubleParameterSlider::~DoubleParameterSlider()
{
    // Detaches the member look-and-feel before it is destroyed, because JUCE's LookAndFeel checks
    // on destruction that no component still uses it.
    setLookAndFeel(nullptr);
}

void DoubleParameterSlider::setParams(const juce::String& minParamID,
                                      const juce::String& maxParamID)
{
    rangeslider::bindThumbs(*this, apvts, minParamID, maxParamID, minAttachment, maxAttachment);
}

bool DoubleParameterSlider::hitTest(int x, int y)
{
    if (!juce::Slider::hitTest(x, y))
        return false;

    // Without its pictures the slider keeps its whole rectangle.
    const auto rows = sliderLookAndFeel.paintedRowsFor(getHeight());
    if (rows.isEmpty())
        return true;

    const auto row = static_cast<float>(y);
    // Floor and ceil widen the painted rows to whole pixels, and the end is inclusive. Example:
    // rows [-1.4, 11.3] accept every y from 0 up to 12.
    return row >= std::floor(rows.getStart()) && row <= std::ceil(rows.getEnd());
}
