/*
 * Loads two typefaces from font files and builds fonts of a given height and tracking from them. A
 * file that cannot be read, or that is empty, leaves its typeface null, and isValid then returns
 * false.
 */
#include "FaceFonts.h"

FaceFonts::FaceFonts(const juce::File& labelFontFile, const juce::File& displayFontFile)
    : label(load(labelFontFile)), display(load(displayFontFile))
{
}

juce::Typeface::Ptr FaceFonts::load(const juce::File& file)
{
    juce::MemoryBlock data;

    // An empty block counts as a failure, so no typeface is ever built from zero bytes.
    if (!file.loadFileAsData(data) || data.getSize() == 0)
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

juce::Font FaceFonts::makeFont(juce::Typeface::Ptr typeface, float height, float tracking)
{
#if JUCE_MAJOR_VERSION >= 8
    juce::Font font {juce::FontOptions(typeface).withHeight(height)};
#else
    juce::Font font {typeface};
    font.setHeight(height);
#endif
    font.setExtraKerningFactor(tracking);
    return font;
}

juce::Font FaceFonts::labelFont(float height, float tracking) const
{
    return makeFont(label, height, tracking);
}

juce::Font FaceFonts::displayFont(float height, float tracking) const
{
    return makeFont(display, height, tracking);
}
