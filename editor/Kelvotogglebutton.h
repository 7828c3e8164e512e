#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A toggle drawn from a two-state image: the upper half while off, the lower half while on,
// stretched over the whole button. Hovering and pressing do not change the look.
class Kelvotogglebutton : public juce::ToggleButton
{
public:
    explicit Kelvotogglebutton(const juce::String& name);
    ~Kelvotogglebutton() override;

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

    // Both states stacked vertically; assigned by the owner once after construction.
    juce::Image buttonImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Kelvotogglebutton)
};
