/*
 * Paints the toggle by stretching the half of its image that matches the toggle state over the
 * whole button.
 */
#include "editor/Kelvotogglebutton.h"

Kelvotogglebutton::Kelvotogglebutton(const juce::String& name) : juce::ToggleButton(name) {}

Kelvotogglebutton::~Kelvotogglebutton() = default;

void Kelvotogglebutton::paintButton(juce::Graphics& g, bool, bool)
{
    if (buttonImage.isNull())
        return;

    // An odd image height leaves the last row unused, since half rounds down.
    const int half = buttonImage.getHeight() / 2;
    const int sourceY = getToggleState() ? half : 0;
    g.drawImage(buttonImage, 0, 0, getWidth(), getHeight(), 0, sourceY, buttonImage.getWidth(),
                half);
}
