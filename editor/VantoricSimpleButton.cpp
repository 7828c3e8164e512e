/*
 * Paints the button by stretching one half of its stacked image over the button's upper half.
 */
#include "editor/VantoricSimpleButton.h"

VantoricSimpleButton::VantoricSimpleButton(const juce::String& name) : juce::Button(name) {}

VantoricSimpleButton::~VantoricSimpleButton() = default;

void VantoricSimpleButton::paintButton(juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    if (buttonImage.isNull())
        return;

    const int half = buttonImage.getHeight() / 2;
    // A 40-pixel-high image gives half 20: rows 0 to 19 when up, rows 20 to 39 while pressed.
    const int sourceY = shouldDrawButtonAsDown ? half : 0;
    g.drawImage(buttonImage, 0, 0, getWidth(), getHeight() / 2, 0, sourceY, buttonImage.getWidth(),
                half);
}
