#pragma once

#include "editor/KnobStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvane
{
// Draws the rate, depth and gain knobs as one frame of a pre-rendered film strip chosen by the
// value.
class CustomLookAndFeelA : public juce::LookAndFeel_V4
{
public:
    static constexpr int frameWidth = 357;
    static constexpr int frameHeight = 330;
    // Every frame paints inside this disc: the ring, its glow and the knob body.
    static constexpr knobstrip::DrawnArea drawnArea {
        frameWidth, frameHeight, knobstrip::DrawnArea::Shape::disc, 136.0f, 55.0f, 356.0f, 275.0f};

    CustomLookAndFeelA();
    ~CustomLookAndFeelA() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                          juce::Slider& slider) override;

    // 64 frames of frameWidth x frameHeight stacked from the top.
    juce::Image knobStrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomLookAndFeelA)
};
} // namespace quorvane
