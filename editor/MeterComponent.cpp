#include "editor/MeterComponent.h"

#include "BinaryData.h"

MeterComponent::MeterComponent(const MeterLevel* leftLevel, const MeterLevel* rightLevel)
    : leftStrip(leftLevel, 1.0f), rightStrip(rightLevel, 1.0f)
{
    // One decoded strip, shared by both bars through the image cache.
    const auto strip =
        juce::ImageCache::getFromMemory(BinaryData::LevelStripPng, BinaryData::LevelStripPngSize);
    leftStrip.setImage(strip);
    rightStrip.setImage(strip);

    addAndMakeVisible(leftStrip);
    addAndMakeVisible(rightStrip);

    // The meter's rectangle lies over the tempo division box but draws nothing there; letting
    // clicks fall through keeps the whole box clickable.
    setInterceptsMouseClicks(false, false);
}

MeterComponent::~MeterComponent() = default;

void MeterComponent::resized()
{
    // Each bar takes a third of the meter in both directions; the right bar sits 9 pixels lower.
    const int stripWidth = getWidth() / 3;
    const int stripHeight = getHeight() / 3;
    leftStrip.setBounds(0, 0, stripWidth, stripHeight);
    rightStrip.setBounds(0, 9, stripWidth, stripHeight);
}
