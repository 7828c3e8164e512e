#pragma once

#include "editor/FilmStripComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The output level meter: one bar per channel, left above right, drawn from the level film strip.
// It reads the processor's two published levels; the processor outlives it.
class MeterComponent : public juce::Component
{
public:
    MeterComponent(const MeterLevel* leftLevel, const MeterLevel* rightLevel);
    ~MeterComponent() override;

    void resized() override;

private:
    FilmStripComponent leftStrip;
    FilmStripComponent rightStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterComponent)
};
