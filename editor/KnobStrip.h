#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Helpers shared by the three knob look-and-feels: each knob shows one frame of a 64-frame strip.
namespace quorvane::knobstrip
{
inline constexpr int lastFrame = 63;

// The part of a strip's frames that holds any paint, in frame pixels, over all 64 frames: a disc
// for a round knob, a box for a fader. Everything outside it is transparent in every frame.
struct DrawnArea
{
    enum class Shape
    {
        disc,
        box
    };

    int frameWidth;
    int frameHeight;
    Shape shape;
    float left;
    float top;
    float right;
    float bottom;

    // Whether a point of a knob lies on the area, with the frame stretched over the knob's whole
    // bounds as the look-and-feels draw it.
    bool contains(float x, float y, int knobWidth, int knobHeight) const noexcept
    {
        if (knobWidth <= 0 || knobHeight <= 0)
            return false;

        const float fx = x * static_cast<float>(frameWidth) / static_cast<float>(knobWidth);
        const float fy = y * static_cast<float>(frameHeight) / static_cast<float>(knobHeight);
        if (shape == Shape::box)
            return fx >= left && fx <= right && fy >= top && fy <= bottom;

        const float radiusX = 0.5f * (right - left);
        const float radiusY = 0.5f * (bottom - top);
        if (radiusX <= 0.0f || radiusY <= 0.0f)
            return false;

        const float dx = (fx - 0.5f * (left + right)) / radiusX;
        const float dy = (fy - 0.5f * (top + bottom)) / radiusY;
        return dx * dx + dy * dy <= 1.0f;
    }
};

// The frame for a value: the linear place of the value in the range, scaled to 63 and rounded
// up, so only the minimum itself shows frame 0 and the smallest step above it already moves the
// knob. A range without width shows frame 0.
inline int frameFor(double value, double minimum, double maximum) noexcept
{
    const double width = maximum - minimum;
    if (!(width > 0.0) || !std::isfinite(value))
        return 0;

    const double proportion = (value - minimum) / width;
    const double frame = std::ceil(proportion * static_cast<double>(lastFrame));
    return static_cast<int>(juce::jlimit(0.0, static_cast<double>(lastFrame), frame));
}

// Draws the slider's frame of the strip stretched over the given area; a strip that failed to
// decode draws nothing.
inline void drawFrame(juce::Graphics& g, const juce::Image& strip, int frameWidth, int frameHeight,
                      int x, int y, int width, int height, const juce::Slider& slider)
{
    if (strip.isNull())
        return;

    const int frame = frameFor(slider.getValue(), slider.getMinimum(), slider.getMaximum());
    g.drawImage(strip, x, y, width, height, 0, frame * frameHeight, frameWidth, frameHeight);
}
} // namespace quorvane::knobstrip
