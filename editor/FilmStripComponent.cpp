#include "editor/FilmStripComponent.h"

#include <cmath>

namespace
{
constexpr int framesPerStrip = 64;
constexpr int repaintIntervalMs = 33;
} // namespace

FilmStripComponent::FilmStripComponent(const MeterLevel* levelToShow, float opacityToUse)
    : level(levelToShow), opacity(opacityToUse)
{
}

FilmStripComponent::~FilmStripComponent() = default;

void FilmStripComponent::setImage(juce::Image image)
{
    strip = image;
    numFrames = framesPerStrip;
    startTimer(repaintIntervalMs);
}

int FilmStripComponent::frameForValue(float value, int frames) noexcept
{
    if (frames <= 0)
        return 0;

    // The audio road can publish a non-finite level for a moment before it recovers; roundToInt
    // of such a value is undefined, so it shows the silent frame instead.
    if (!std::isfinite(value))
        return 0;

    const float product = value * static_cast<float>(frames - 1);
    const float limited = juce::jlimit(-1.0f, static_cast<float>(frames), product);
    return juce::jlimit(0, frames - 1, juce::roundToInt(limited));
}

void FilmStripComponent::paint(juce::Graphics& g)
{
    g.setOpacity(opacity);

    if (numFrames == 0 || strip.isNull() || level == nullptr)
        return;

    const int frame = frameForValue(level->read(), numFrames);
    const int frameHeight = strip.getHeight() / numFrames;

    g.drawImage(strip, 0, 0, getWidth(), getHeight(), 0, frame * frameHeight, strip.getWidth(),
                frameHeight);
}

void FilmStripComponent::timerCallback()
{
    repaint();
}
