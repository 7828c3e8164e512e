#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// Named snapshots of the parameter tree as XML files in the per-user preset
// folder, and the name of the current preset, kept in the state property
// "presetName" so that it travels with the host's state and with every preset
// file.
class PresetManager : public juce::ValueTree::Listener
{
public:
    explicit PresetManager(juce::AudioProcessorValueTreeState& apvts);
    ~PresetManager() override;

    void savePreset(const juce::String& presetName);
    void loadPreset(const juce::String& presetName);

    // Names of the presets that the editor offers, in menu order: the entries of
    // the preset folder sorted by full path without regard to case, each
    // sub-folder standing for its own sorted preset files.
    static juce::StringArray getAllPresets();

    // The file that a preset name addresses, or nothing when the name is empty,
    // absolute or climbs out of the preset folder.
    static std::optional<juce::File> presetFileFor(const juce::String& presetName);

    void valueTreeRedirected(juce::ValueTree& treeWhichHasBeenChanged) override;

    static const juce::File defaultDirectory;
    static const juce::String extension;
    static const juce::String presetNameProperty;

private:
    void bindCurrentPreset();

    juce::AudioProcessorValueTreeState& valueTreeState;

public:
    juce::Value currentPreset;
};
