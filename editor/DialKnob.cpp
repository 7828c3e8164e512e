#include "editor/DialKnob.h"

namespace quorvane
{
DialKnob::DialKnob(const juce::String& name, const knobstrip::DrawnArea& drawnArea)
    : juce::Slider(name), area(drawnArea)
{
}

DialKnob::~DialKnob() = default;

bool DialKnob::hitTest(int x, int y)
{
    // The knob has no text box, so its frame fills the whole component.
    return juce::Slider::hitTest(x, y) &&
           area.contains(static_cast<float>(x), static_cast<float>(y), getWidth(), getHeight());
}
} // namespace quorvane
