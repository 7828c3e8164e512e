#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Helpers shared by the three knob look-and-feels: each knob shows one frame of a 64-frame strip.
namespace quorvane::knobstrip
{
inline constexpr int lastFrame = 63;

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
