#pragma once

#include "common/ProcessorTestSupport.h"
#include "editor/CorvexAudioProcessorEditor.h"
#include "engine/CorvexAudioProcessor.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editortest
{
using Editor = quorvane::CorvexAudioProcessorEditor;

// A strip of 64 frames, each one flat colour whose red channel is 4 x the frame number, so a
// pixel read back from a drawn frame tells which frame was drawn.
inline juce::Image numberedStrip(int width, int frameHeight, int frames = 64)
{
    juce::Image strip(juce::Image::ARGB, width, frameHeight * frames, true);
    juce::Graphics g(strip);
    for (int k = 0; k < frames; ++k)
    {
        g.setColour(juce::Colour(static_cast<juce::uint8>(4 * k), 200, 100));
        g.fillRect(0, k * frameHeight, width, frameHeight);
    }
    return strip;
}

inline int frameAt(const juce::Image& image, int x, int y)
{
    const auto pixel = image.getPixelAt(x, y);
    EXPECT_EQ(pixel.getAlpha(), 255) << "no frame drawn at " << x << "," << y;
    return pixel.getRed() / 4;
}

inline juce::Image render(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

// Parameters are set and read by their plain values as in every other test folder.
using testsupport::plainValue;
using testsupport::setPlainValue;

inline void runMessageLoopFor(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Runs the message loop until the condition holds, for at most about a second; returns whether it
// came true.
inline bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 100 && !condition(); ++i)
        runMessageLoopFor(10);
    return condition();
}

// Records what the processor tells a host: gestures and parameter changes, by parameter ID.
class HostLog : public juce::AudioProcessorListener
{
public:
    explicit HostLog(juce::AudioProcessor& processorToWatch) : processor(processorToWatch)
    {
        processor.addListener(this);
    }
    ~HostLog() override { processor.removeListener(this); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
    {
        events.push_back("change " + idOf(index));
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.push_back("begin " + idOf(index));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.push_back("end " + idOf(index));
    }

    std::vector<std::string> events;

private:
    std::string idOf(int index) const
    {
        auto* parameter =
            dynamic_cast<juce::AudioProcessorParameterWithID*>(processor.getParameters()[index]);
        return parameter != nullptr ? parameter->paramID.toStdString() : "?";
    }

    juce::AudioProcessor& processor;
};

// A processor whose editor keeps its settings file in a temporary folder, never in the
// machine's or the user's real settings folders.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settingsFolder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                             .getNonexistentChildFile("dovel2-editor-settings", "");
        ASSERT_TRUE(settingsFolder.createDirectory().wasOk());
        Editor::setSettingsFolder(settingsFolder);
    }

    void TearDown() override
    {
        editor.reset();
        Editor::setSettingsFolder({});
        settingsFolder.deleteRecursively();
    }

    juce::File settingsFile() const { return settingsFolder.getChildFile("Dovel2.settings"); }

    void openEditor() { editor = std::make_unique<Editor>(processor); }

    juce::File settingsFolder;
    CorvexAudioProcessor processor;
    std::unique_ptr<Editor> editor;
};
} // namespace editortest
