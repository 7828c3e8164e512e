#pragma once

#include "editor/KnobStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvane
{
// A film-strip knob that takes the mouse only where its picture draws. The knobs' rectangles
// overlap (the large rate knobs' reach over the gain knob and the threshold fader), and a plain
// slider catches every click in its rectangle, including those on a visible knob beneath its
// transparent corners.
class DialKnob : public juce::Slider
{
public:
    DialKnob(const juce::String& name, const knobstrip::DrawnArea& drawnArea);
    ~DialKnob() override;

    bool hitTest(int x, int y) override;

private:
    knobstrip::DrawnArea area;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DialKnob)
};
} // namespace quorvane
