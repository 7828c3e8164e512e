#pragma once

#include "editor/KnobStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvane
{
// Draws the two bias knobs as one frame of a pre-rendered film strip chosen by the value.
class CustomLookAndFeelC : public juce::LookAndFeel_V4
{
public:
    static constexpr int frameWidth = 330;
    static constexpr int frameHeight = 276;
    // Every frame paints inside this disc: the ring, its glow and the knob body.
    static constexpr knobstrip::DrawnArea drawnArea {
        frameWidth, frameHeight, knobstrip::DrawnArea::Shape::disc, 40.0f, 3.0f, 290.0f, 253.0f};

    CustomLookAndFeelC();
    ~CustomLookAndFeelC() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                          juce::Slider& slider) override;

    // 64 frames of frameWidth x frameHeight stacked from the top.
    juce::Image knobStrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomLookAndFeelC)
};
} // namespace quorvane
