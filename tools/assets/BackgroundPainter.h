#pragma once

#include "FaceFonts.h"
#include "FaceGeometry.h"

#include <juce_graphics/juce_graphics.h>

// Draws the 401 x 854 background: the panels, every label and every scale of the face. The
// editor draws no text of its own apart from its two combo boxes, so whatever tells the user what
// a control does lives here, placed against the controls' rectangles.
class BackgroundPainter
{
public:
    explicit BackgroundPainter(const FaceFonts& fonts);

    juce::Image paint() const;

private:
    void paintGround(juce::Graphics& g) const;
    void paintPanels(juce::Graphics& g) const;
    void paintGrain(juce::Graphics& g) const;
    void paintPresetBar(juce::Graphics& g) const;
    void paintDisplaySection(juce::Graphics& g) const;
    void paintShapeSection(juce::Graphics& g) const;
    void paintCrossover(juce::Graphics& g) const;
    void paintCompSection(juce::Graphics& g) const;
    void paintModulationSection(juce::Graphics& g) const;
    void paintFooter(juce::Graphics& g) const;

    void panel(juce::Graphics& g, juce::Rectangle<float> area) const;
    void well(juce::Graphics& g, juce::Rectangle<float> area, float corner) const;
    void text(juce::Graphics& g, const juce::String& s, juce::Point<float> anchor, float height,
              juce::Colour colour, juce::Justification just, float tracking = 0.06f) const;
    void roundScale(juce::Graphics& g, const FaceGeometry::PlacedKnob& knob, float outerRadius,
                    int ticks, float tickLength) const;
    void horizontalSliderScale(juce::Graphics& g, juce::Rectangle<int> slider) const;

    const FaceFonts& fonts;
};
