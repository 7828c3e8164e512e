#pragma once

#include "FaceGeometry.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Draws the film strips: 64 frames stacked from the top, frame 0 at the minimum and frame 63 at
// the maximum of the control.
class KnobStripPainter
{
public:
    // Colours of a round knob's body; the rest of the knob is the same for every strip.
    struct BodyStyle
    {
        juce::Colour top;
        juce::Colour bottom;
        juce::Colour cap;
    };

    static juce::Image roundKnobStrip(const FaceGeometry::RoundKnob& knob, const BodyStyle& style);
    static juce::Image faderStrip(const FaceGeometry::Fader& fader);
    static juce::Image levelStrip(const FaceGeometry::LevelBar& bar);

    static const BodyStyle graphiteBody;
    static const BodyStyle purpleBody;

private:
    using FramePainter = std::function<void(juce::Graphics&, int frame, float proportion)>;

    static juce::Image strip(int frameWidth, int frameHeight, const FramePainter& paintFrame);
    static void paintRoundKnob(juce::Graphics& g, const FaceGeometry::RoundKnob& knob,
                               const BodyStyle& style, float proportion);
    static void paintFader(juce::Graphics& g, const FaceGeometry::Fader& fader, float proportion);
    static void paintLevel(juce::Graphics& g, const FaceGeometry::LevelBar& bar, int frame);
};
