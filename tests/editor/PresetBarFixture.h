#pragma once

#include "common/ProcessorTestSupport.h"
#include "editor/CorvexAudioProcessorEditor.h"
#include "engine/CorvexAudioProcessor.h"
#include "engine/PresetManager.h"

#include <gtest/gtest.h>

#include <memory>

// A processor with an editor over a preset folder that each test fills itself. The folder is the
// plug-in's own preset folder, which the test runner places inside a throw-away HOME; a run
// outside that sandbox is skipped so that no real user's presets are ever touched.
class PresetBarFixture : public ::testing::Test
{
protected:
    using Editor = quorvane::CorvexAudioProcessorEditor;

    static juce::File presetFolder() { return PresetManager::defaultDirectory; }

    static bool folderIsSandboxed()
    {
        const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
        return home.getFileName().startsWith("dovel2-home.") && presetFolder().isAChildOf(home);
    }

    void SetUp() override
    {
        if (!folderIsSandboxed())
            GTEST_SKIP() << "run through scripts/isolated.sh so that HOME is a temporary folder";

        presetFolder().deleteRecursively();
        ASSERT_TRUE(presetFolder().createDirectory().wasOk());
        Editor::setSettingsFolder(presetFolder().getSiblingFile("editor-settings"));
    }

    void TearDown() override
    {
        editor.reset();
        if (folderIsSandboxed())
            presetFolder().deleteRecursively();
    }

    float depth() const { return testsupport::plainValue(processor.apvts, "FlushDepth"); }

    void setDepth(float value) { testsupport::setPlainValue(processor.apvts, "FlushDepth", value); }

    // Writes the current state with the given depth as a preset file at a path relative to the
    // preset folder (sub-folders are created), without going through the preset store.
    void writePreset(const juce::String& relativePath, float depthValue = 0.5f)
    {
        setDepth(depthValue);
        const auto file = presetFolder().getChildFile(relativePath);
        ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk());
        const auto xml = processor.apvts.copyState().createXml();
        ASSERT_NE(xml, nullptr);
        ASSERT_TRUE(xml->writeTo(file));
    }

    juce::String currentName() const { return processor.presetManager->currentPreset.toString(); }

    void openEditor(const juce::String& currentPresetName)
    {
        processor.presetManager->currentPreset = currentPresetName;
        editor = std::make_unique<Editor>(processor);
    }

    CorvexAudioProcessor processor;
    std::unique_ptr<Editor> editor;
};
