#pragma once

#include "FaceFonts.h"

#include <juce_graphics/juce_graphics.h>

// Draws the buttons and the parts of the two-thumb sliders.
class WidgetPainter
{
public:
    enum class PresetIcon
    {
        save,
        remove,
        previous,
        next
    };

    // 16 x 32: the normal look above, the pressed look below.
    static juce::Image presetButton(PresetIcon icon);
    // 37 x 68: off above, on below.
    static juce::Image powerButton();
    // 60 x 108: off above, on below.
    static juce::Image compButton(const FaceFonts& fonts);
    static juce::Image sliderThumb();
    static juce::Image horizontalTrack();
    static juce::Image verticalTrack();

private:
    static void paintPresetIcon(juce::Graphics& g, PresetIcon icon, bool pressed);
    static void paintPowerState(juce::Graphics& g, juce::Rectangle<float> area, bool on);
    static void paintCompState(juce::Graphics& g, const FaceFonts& fonts,
                               juce::Rectangle<float> area, bool on);
};
