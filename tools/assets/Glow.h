#pragma once

#include <juce_graphics/juce_graphics.h>

// A cheap, deterministic glow: the shape drawn again a few times, each wider and fainter.
namespace Glow
{
inline void strokeGlow(juce::Graphics& g, const juce::Path& path, float width, juce::Colour colour,
                       int layers, float step, float alpha)
{
    for (int i = layers; i >= 1; --i)
    {
        g.setColour(colour.withAlpha(alpha));
        g.strokePath(path, juce::PathStrokeType(width + 2.0f * step * float(i),
                                                juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
    }
}

inline void fillGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour, int layers,
                     float step, float alpha)
{
    strokeGlow(g, path, 0.0f, colour, layers, step, alpha);
}
} // namespace Glow
