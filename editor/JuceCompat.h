#pragma once

#include <juce_graphics/juce_graphics.h>

// The few places where JUCE 7 and JUCE 8 disagree, kept in one spot so that every other file
// compiles unchanged (and without deprecation warnings) on both.
namespace quorvane::compat
{
// A font of the given typeface and height. JUCE 8 builds fonts from FontOptions and deprecates
// the Typeface::Ptr constructor; JUCE 7 has no FontOptions.
inline juce::Font makeFont(juce::Typeface::Ptr typeface, float height)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font(juce::FontOptions(typeface).withHeight(height));
#else
    juce::Font font(typeface);
    font.setHeight(height);
    return font;
#endif
}

// A font of the default typeface at the given height (Font(float) is deprecated in JUCE 8).
inline juce::Font makeFont(float height)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font(juce::FontOptions(height));
#else
    return juce::Font(height);
#endif
}

// Width of a single line of text in the given font (Font::getStringWidthFloat is deprecated in
// JUCE 8 in favour of GlyphArrangement::getStringWidth, which JUCE 7 lacks).
inline float stringWidth(const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::GlyphArrangement::getStringWidth(font, text);
#else
    return font.getStringWidthFloat(text);
#endif
}
} // namespace quorvane::compat
