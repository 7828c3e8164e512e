#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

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

    // One entry of the preset folder as the editor shows it: a preset file at the
    // top level, or a sub-folder with the presets directly inside it (possibly
    // none).
    struct ListedEntry
    {
        juce::String name; // the preset's name, or the sub-folder's name
        bool isFolder = false;
        juce::StringArray folderPresets; // a sub-folder's presets, in order
    };

    // The preset folder read from the disk: its entries sorted by full path
    // without regard to case, a sub-folder's presets sorted the same way. Deeper
    // levels are not listed.
    static std::vector<ListedEntry> listPresets();

    // Names of the presets that the editor offers, in menu order: the listing
    // with each sub-folder replaced by its presets.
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
