#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvane
{
// Draws the two bias knobs as one frame of a pre-rendered film strip chosen by the value.
class CustomLookAndFeelC : public juce::LookAndFeel_V4
{
public:
    static constexpr int frameWidth = 330;
    static constexpr int frameHeight = 276;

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
