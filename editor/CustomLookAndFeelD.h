#pragma once

#include "editor/KnobStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvane
{
// Draws the compressor knob as one frame of a pre-rendered film strip chosen by the value.
class CustomLookAndFeelD : public juce::LookAndFeel_V4
{
public:
    static constexpr int frameWidth = 561;
    static constexpr int frameHeight = 186;
    // Every frame paints inside this box: the groove, the lit bar and the cap over its travel.
    static constexpr knobstrip::DrawnArea drawnArea {
        frameWidth, frameHeight, knobstrip::DrawnArea::Shape::box, 20.0f, 31.0f, 541.0f, 147.0f};

    CustomLookAndFeelD();
    ~CustomLookAndFeelD() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                          juce::Slider& slider) override;

    // 64 frames of frameWidth x frameHeight stacked from the top.
    juce::Image knobStrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomLookAndFeelD)
};
} // namespace quorvane
