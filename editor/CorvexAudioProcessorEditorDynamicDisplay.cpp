#include "editor/CorvexAudioProcessorEditor.h"

#include "engine/GainHistory.h"

#include <algorithm>

namespace quorvane
{
namespace
{
constexpr int displayTickMs = 41;
} // namespace

CorvexAudioProcessorEditor::DynamicDisplay::DynamicDisplay(GainHistory* history)
    : gainHistory(history)
{
    startTimer(displayTickMs);
}

CorvexAudioProcessorEditor::DynamicDisplay::~DynamicDisplay()
{
    stopTimer();
}

void CorvexAudioProcessorEditor::DynamicDisplay::resized()
{
    displayHeight = getHeight();
    columnCount = getWidth();
    columnValues.assign(static_cast<size_t>(std::max(columnCount, 0)), 0.0f);
    curve.preallocateSpace(columnCount);
}

void CorvexAudioProcessorEditor::DynamicDisplay::timerCallback()
{
    // The hand-over never waits: when the audio thread holds the ring, this tick keeps the
    // previous columns and the read position stays where it is.
    gainHistory->read(
        [this](const std::vector<float>& samples, int readPosition)
        {
            const auto columns = columnValues.size();
            if (columns == 0)
                return;

            // a is kept as a float and divides the sum, although only trunc(a) values are summed,
            // so a flat history of 1.0 draws just below the top edge.
            const float valuesPerColumn =
                static_cast<float>(GainHistory::ringSize) / static_cast<float>(columns);
            const int summed = static_cast<int>(valuesPerColumn);

            if (summed < 1)
            {
                std::fill(columnValues.begin(), columnValues.end(), 0.0f);
                return;
            }

            // Column 0 begins at the read position and runs back from it: the newest values.
            for (size_t column = 0; column < columns; ++column)
            {
                float sum = 0.0f;
                const int first = readPosition - static_cast<int>(column) * summed;
                for (int k = 0; k < summed; ++k)
                {
                    int index = first - k;
                    if (index < 0)
                        index += GainHistory::ringSize;
                    sum += samples[static_cast<size_t>(index)];
                }
                columnValues[column] = sum / valuesPerColumn;
            }
        });

    repaint();
}

void CorvexAudioProcessorEditor::DynamicDisplay::paint(juce::Graphics& g)
{
    // Transparent: the editor's background shows through around the line.
    g.setColour(juce::Colours::black.withAlpha(0.0f));
    g.fillAll();

    const auto centreX = static_cast<float>(getWidth() / 2);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFFFFFFFF), centreX,
                                           static_cast<float>(getHeight()),
                                           juce::Colour(0xFFFFFFFF), centreX, 0.0f, false));

    curve.clear();
    if (columnCount == 0 || columnValues.size() != static_cast<size_t>(columnCount))
        return;

    // Oldest column on the left, newest on the right; gain 1.0 on the top edge, 0 at 99 % of
    // the height.
    const double scale = displayHeight * 0.99;
    for (int x = 0; x < columnCount; ++x)
    {
        const float gain = columnValues[static_cast<size_t>(columnCount - 1 - x)];
        const auto y = static_cast<float>((1.0 - gain) * scale);
        if (x == 0)
            curve.startNewSubPath(static_cast<float>(x), y);
        else
            curve.lineTo(static_cast<float>(x), y);
    }

    g.strokePath(
        curve,
        juce::PathStrokeType(4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
        juce::AffineTransform());
}
} // namespace quorvane
