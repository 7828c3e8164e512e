#include "editor/TLookAndFeel.h"

#include "BinaryData.h"
#include "editor/JuceCompat.h"

namespace quorvane
{
namespace
{
// The face is parsed from the embedded data once and shared: every menu item and combo box text
// asks for it, and parsing the font on each paint would cost far more than drawing the text.
juce::Typeface::Ptr thinDisplayTypeface()
{
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor(
        BinaryData::ThinDisplayFont, static_cast<size_t>(BinaryData::ThinDisplayFontSize));
    return typeface;
}
} // namespace

TLookAndFeel::TLookAndFeel()
{
    applyMenuColours(*this);
}

juce::Font TLookAndFeel::thinDisplayFont(float height)
{
    return quorvane::compat::makeFont(thinDisplayTypeface(), height);
}

void TLookAndFeel::applyMenuColours(juce::LookAndFeel_V4& lookAndFeel)
{
    lookAndFeel.setColour(juce::ComboBox::outlineColourId, juce::Colour(0x00000000));
    lookAndFeel.setColour(juce::ComboBox::textColourId, juce::Colour(0xFFFFFFFF));
    lookAndFeel.setColour(juce::ComboBox::arrowColourId, juce::Colour(0xFFFFFFFF));
    lookAndFeel.setColour(juce::ComboBox::backgroundColourId, juce::Colour(0x00000000));
    // The background is painted dark grey below; this opaque colour still matters because JUCE
    // treats a menu window as opaque when its background colour is.
    lookAndFeel.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xFF3E4042));
}

void TLookAndFeel::paintMenuBackground(juce::Graphics& g, int width, int height, float cornerSize)
{
    g.setColour(juce::Colours::darkgrey);
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                           cornerSize);
}

void TLookAndFeel::paintMenuItem(juce::LookAndFeel_V4& lookAndFeel, float cornerSize,
                                 juce::Graphics& g, const juce::Rectangle<int>& area,
                                 bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                 bool hasSubMenu, const juce::String& text,
                                 const juce::String& shortcutKeyText, const juce::Drawable* icon)
{
    if (isSeparator)
    {
        auto r = area.reduced(5, 0);
        r.removeFromTop(juce::roundToInt(static_cast<float>(r.getHeight()) * 0.5f - 0.5f));
        g.setColour(juce::Colours::pink);
        g.fillRoundedRectangle(r.removeFromTop(1).toFloat(), cornerSize);
        return;
    }

    auto r = area.reduced(1);

    // Menu text is always white so that it reads on the dark grey, whatever state or colour
    // JUCE asks for; only the highlighted row takes the highlight colours.
    if (isHighlighted && isActive)
    {
        g.setColour(lookAndFeel.findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle(r.toFloat(), cornerSize);
        g.setColour(lookAndFeel.findColour(juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour(juce::Colours::white);
    }

    r.reduce(juce::jmin(5, area.getWidth() / 20), 0);

    const auto font = thinDisplayFont(menuItemFontHeight);
    g.setFont(font);

    const auto iconArea = r.removeFromLeft(juce::jmin(15, r.getWidth())).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin(
            g, iconArea,
            juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft(juce::jmin(7, r.getWidth()));
    }
    else if (isTicked)
    {
        const auto tick = lookAndFeel.getTickShape(1.0f);
        g.fillPath(tick, tick.getTransformToScaleToFit(
                             iconArea.reduced(iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // The arrow keeps the size it has in JUCE's own menus, independent of the thin face.
        const auto arrowHeight =
            0.6f * lookAndFeel.juce::LookAndFeel_V2::getPopupMenuFont().getAscent();
        const auto x = static_cast<float>(r.removeFromRight(static_cast<int>(arrowHeight)).getX());
        const auto centreY = static_cast<float>(r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath(x, centreY - arrowHeight * 0.5f);
        arrow.lineTo(x + arrowHeight * 0.6f, centreY);
        arrow.lineTo(x, centreY + arrowHeight * 0.5f);
        g.strokePath(arrow, juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered,
                                                 juce::PathStrokeType::butt));
    }

    r.removeFromRight(juce::jmin(3, r.getWidth()));
    g.drawFittedText(text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont(font.withHeight(font.getHeight() * 0.55f).withHorizontalScale(0.95f));
        g.drawText(shortcutKeyText, r.toFloat(), juce::Justification::centredRight, true);
    }
}

void TLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    paintMenuBackground(g, width, height, cornerSize);
}

void TLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                     bool isSeparator, bool isActive, bool isHighlighted,
                                     bool isTicked, bool hasSubMenu, const juce::String& text,
                                     const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour*)
{
    paintMenuItem(*this, cornerSize, g, area, isSeparator, isActive, isHighlighted, isTicked,
                  hasSubMenu, text, shortcutKeyText, icon);
}

juce::Font TLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return thinDisplayFont(comboBoxFontHeight);
}
} // namespace quorvane
