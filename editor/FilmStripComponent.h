#pragma once

#include "engine/MeterLevel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Shows one frame of a film strip (equal frames stacked from the top) chosen by a published level
// that it reads on every paint: 0 shows the first frame, 1 the last. It repaints itself on a timer,
// so the picture follows the value without being told of changes.
class FilmStripComponent : public juce::Component, private juce::Timer
{
public:
    FilmStripComponent(const MeterLevel* level, float opacity);
    ~FilmStripComponent() override;

    // Takes the strip (always 64 frames) and starts the repaint timer.
    void setImage(juce::Image image);

    void paint(juce::Graphics& g) override;

    // The frame shown for a value: value x (frames - 1) rounded to the nearest frame, halves to
    // even, and kept within the strip. A value that is not a number shows the first frame.
    static int frameForValue(float value, int numFrames) noexcept;

private:
    void timerCallback() override;

    const MeterLevel* level;
    juce::Image strip;
    int numFrames = 0;
    float opacity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilmStripComponent)
};
