#pragma once

#include <juce_graphics/juce_graphics.h>

// The two typefaces the pictures use, read from font files rather than looked up among the
// system's fonts, so that every machine draws the same glyphs: DejaVu Sans Bold for the small
// labels, and the plug-in's own display face for the product name.
class FaceFonts
{
public:
    FaceFonts(const juce::File& labelFontFile, const juce::File& displayFontFile);

    bool isValid() const { return label != nullptr && display != nullptr; }

    // Upper-case labels with a little extra tracking, so they stay legible when scaled down.
    juce::Font labelFont(float height, float tracking = 0.06f) const;
    juce::Font displayFont(float height, float tracking = 0.0f) const;

private:
    static juce::Typeface::Ptr load(const juce::File& file);
    static juce::Font makeFont(juce::Typeface::Ptr typeface, float height, float tracking);

    juce::Typeface::Ptr label;
    juce::Typeface::Ptr display;
};
