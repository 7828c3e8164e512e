/*
 * Draws the compressor knob from one embedded film strip, loaded through JUCE's image cache, by
 * handing each paint to the shared knobstrip helper.
 */
#include "editor/CustomLookAndFeelD.h"

#include "editor/KnobStrip.h"

#include "BinaryData.h"

namespace quorvane
{
CustomLookAndFeelD::CustomLookAndFeelD()
    : knobStrip(
          juce::ImageCache::getFromMemory(BinaryData::KnobStripDPng, BinaryData::KnobStripDPngSize))
{
}

CustomLookAndFeelD::~CustomLookAndFeelD() = default;

void CustomLookAndFeelD::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                          float, float, float, juce::Slider& slider)
{
    // The angles and proportional position go unused; drawFrame receives the slider itself
    // together with this strip's frame size.
    knobstrip::drawFrame(g, knobStrip, frameWidth, frameHeight, x, y, width, height, slider);
}
} // namespace quorvane
