#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvane
{
// Look of the tempo-division box and its popup menu. The popup-menu drawing and the thin display
// face are shared with PresetLookAndFeel through the static helpers below, so the two menus of the
// window always look alike.
class TLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TLookAndFeel();

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;

    // The embedded thin display face at the given height.
    static juce::Font thinDisplayFont(float height);

    // Sets the colours that both menu look-and-feels start from.
    static void applyMenuColours(juce::LookAndFeel_V4& lookAndFeel);

    static void paintMenuBackground(juce::Graphics& g, int width, int height, float cornerSize);
    static void paintMenuItem(juce::LookAndFeel_V4& lookAndFeel, float cornerSize,
                              juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                              bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                              const juce::String& text, const juce::String& shortcutKeyText,
                              const juce::Drawable* icon);

    static constexpr float menuItemFontHeight = 15.0f;
    static constexpr float comboBoxFontHeight = 50.0f;

    // Corner radius of the menu background, separators and highlight; 0 draws plain rectangles.
    float cornerSize = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TLookAndFeel)
};
} // namespace quorvane
