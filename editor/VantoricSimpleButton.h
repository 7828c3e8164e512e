#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A push button drawn from a two-state image: the upper half normally, the lower half while it is
// pressed, always into the upper half of the button. The lower half of the button stays
// transparent but still takes clicks.
class VantoricSimpleButton : public juce::Button
{
public:
    explicit VantoricSimpleButton(const juce::String& name);
    ~VantoricSimpleButton() override;

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

    // Both states stacked vertically; assigned by the owner once after construction.
    juce::Image buttonImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantoricSimpleButton)
};
