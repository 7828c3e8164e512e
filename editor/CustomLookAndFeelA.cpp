/*
 * Draws the rate, depth and gain knobs from one embedded film strip, loaded through JUCE's image
 * cache, by handing each paint to the shared knobstrip helper.
 */
#include "editor/CustomLookAndFeelA.h"

#include "editor/KnobStrip.h"

#include "BinaryData.h"

namespace quorvane
{
CustomLookAndFeelA::CustomLookAndFeelA()
    : knobStrip(
          juce::ImageCache::getFromMemory(BinaryData::KnobStripAPng, BinaryData::KnobStripAPngSize))
{
}

CustomLookAndFeelA::~CustomLookAndFeelA() = default;

void CustomLookAndFeelA::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                          float, float, float, juce::Slider& slider)
{
    // The angles and proportional position go unused; drawFrame receives the slider itself
    // together with this strip's frame size.
    knobstrip::drawFrame(g, knobStrip, frameWidth, frameHeight, x, y, width, height, slider);
}
} // namespace quorvane
