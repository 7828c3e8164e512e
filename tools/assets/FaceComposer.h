#pragma once

#include <juce_graphics/juce_graphics.h>

// Puts the whole face together the way the editor does: the background stretched over the
// window, every widget picture scaled into its control's rectangle, each at a chosen value. Used to
// look at the design as a user will see it, at any scale.
class FaceComposer
{
public:
    struct Assets
    {
        juce::Image background, knobStripA, knobStripC, knobStripD, levelStrip;
        juce::Image saveButton, deleteButton, previousButton, nextButton, powerButton, compButton;
        juce::Image sliderThumb, horizontalTrack, verticalTrack;
        juce::Typeface::Ptr displayFont;
    };

    // Control values as proportions of their ranges (0 = minimum, 1 = maximum), unless named
    // otherwise.
    struct Values
    {
        float depth = 0.5f;
        float gain = 0.5f;
        float attackBias = 0.25f;
        float releaseBias = 0.25f;
        float comp = 0.3f;
        float rate = 0.25f;
        bool syncRateShown = false;
        float attackAngleStart = 0.1f, attackAngleEnd = 1.0f;
        float releaseAngleStart = 0.1f, releaseAngleEnd = 1.0f;
        double lowCrossoverHz = 200.0, highCrossoverHz = 4000.0;
        float levelLeft = 0.7f, levelRight = 0.55f;
        bool powerOn = true;
        bool compOn = false;
        bool previousPressed = false;
        juce::String presetName = "Default";
        juce::String division = "1/4";
    };

    // Reads the pictures from files named like the embedded resources.
    static Assets loadFromDirectory(const juce::File& directory);

    // The face at scale times its design size; with outlineControls, every control's rectangle is
    // outlined on top (the layout map).
    static juce::Image compose(const Assets& assets, const Values& values, float scale,
                               bool outlineControls = false);

private:
    static void drawKnob(juce::Graphics& g, const juce::Image& strip, int frameWidth,
                         int frameHeight, float proportion, juce::Rectangle<int> bounds);
    static void drawHorizontalRange(juce::Graphics& g, const Assets& assets,
                                    juce::Rectangle<int> bounds, float start, float end);
    static void drawVerticalRange(juce::Graphics& g, const Assets& assets,
                                  juce::Rectangle<int> bounds, double lowHz, double highHz);
    static void drawComboText(juce::Graphics& g, const Assets& assets, const juce::String& text,
                              juce::Rectangle<int> bounds);
};
