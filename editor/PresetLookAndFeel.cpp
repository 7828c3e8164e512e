/*
 * Draws the preset controls and dialogs. Buttons are rounded black or hover-coloured plates with a
 * white outline, text fields have no background, and alert windows are a black panel with titles
 * and a name-field plate at fixed pixel positions. drawAlertBox tells the save dialog from the
 * delete dialog by whether the window has a text editor named presetNameEditorName. Menus and the
 * combo box font use TLookAndFeel's shared helpers, and cornerSize is passed on for the menu
 * corners.
 */
#include "editor/PresetLookAndFeel.h"

#include "editor/TLookAndFeel.h"

namespace quorvane
{
namespace
{
const juce::Colour dialogTitleColour {0xFFC7BDD1};
const juce::Colour nameFieldPlateColour {0xFF523867};
const juce::Colour buttonHoverColour {0xFFB41450};
constexpr float dialogCornerRadius = 8.0f;
} // namespace

PresetLookAndFeel::PresetLookAndFeel()
{
    TLookAndFeel::applyMenuColours(*this);
}

void PresetLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                             const juce::Colour&, bool shouldDrawAsHighlighted,
                                             bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    // A pressed button looks the same as an idle one; only hover changes the fill.
    g.setColour(shouldDrawAsHighlighted ? buttonHoverColour : juce::Colours::black);
    g.fillRoundedRectangle(bounds, dialogCornerRadius);
    g.setColour(juce::Colours::white);
    // The outline is inset by 1 so that the 2-pixel stroke, centred on it, stays inside the
    // button.
    g.drawRoundedRectangle(bounds.reduced(1.0f), dialogCornerRadius, 2.0f);
}

void PresetLookAndFeel::fillTextEditorBackground(juce::Graphics&, int, int, juce::TextEditor&)
{
    // Transparent on purpose: the dialog paints a plate behind its name field.
}

void PresetLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& window,
                                     const juce::Rectangle<int>&, juce::TextLayout&)
{
    // The given text area and layout are ignored, so only the titles drawn here appear.
    g.setColour(juce::Colours::black);
    g.fillRect(window.getLocalBounds().toFloat());

    auto* nameEditor = window.getTextEditor(presetNameEditorName);

    // Keeps typing going into the name field even after the user has clicked elsewhere in the
    // dialog, e.g. on its background.
    if (nameEditor != nullptr)
        nameEditor->grabKeyboardFocus();

    g.setColour(dialogTitleColour);
    // Titles use the current font at height 20 with wide letter spacing.
    g.setFont(g.getCurrentFont().withHeight(20.0f).withExtraKerningFactor(0.35f));

    if (nameEditor != nullptr)
    {
        // These positions are fixed pixels in the window and are not derived from its size.
        g.drawFittedText("SAVE PRESET", {32, 10, 300, 40}, juce::Justification::centred, 1);
        g.setFont(g.getCurrentFont().withHeight(12.0f));
        g.drawFittedText("ENTER PRESET NAME", {80, 52, 200, 20}, juce::Justification::centred, 1);

        // The plate's top is fixed in the design, whatever row JUCE's layout gives the field.
        g.setColour(nameFieldPlateColour);
        // The plate takes the field's x, width and height from the layout.
        g.fillRoundedRectangle(juce::Rectangle<int>(nameEditor->getX(), 91, nameEditor->getWidth(),
                                                    nameEditor->getHeight())
                                   .toFloat(),
                               dialogCornerRadius);
    }
    else
    {
        // A window with no name field is the delete confirmation.
        g.drawFittedText("CONFIRM DELETE", {80, 10, 200, 40}, juce::Justification::centred, 1);
    }
}

void PresetLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // cornerSize is public and stays 0 unless the owner sets it.
    TLookAndFeel::paintMenuBackground(g, width, height, cornerSize);
}

void PresetLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area,
                                          bool isSeparator, bool isActive, bool isHighlighted,
                                          bool isTicked, bool hasSubMenu, const juce::String& text,
                                          const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour*)
{
    // The textColour argument is not passed on.
    TLookAndFeel::paintMenuItem(*this, cornerSize, g, area, isSeparator, isActive, isHighlighted,
                                isTicked, hasSubMenu, text, shortcutKeyText, icon);
}

// For example, a 24-pixel box gets a font height of 0.75 x 24 = 18.
juce::Font PresetLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    // Follows the box's own height, which stays at design size while the window scales.
    return TLookAndFeel::thinDisplayFont(comboBoxFontScale * static_cast<float>(box.getHeight()));
}
} // namespace quorvane
