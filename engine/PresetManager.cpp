#include "engine/PresetManager.h"

#include "engine/StateGuard.h"

namespace
{
// Settled once when the library loads: the preset folder, and a one-time copy of presets from the
// folder that older versions used, when the new folder does not exist yet.
juce::File resolvePresetFolder()
{
    const auto folder = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                            .getChildFile("Quorvane/Presets/Dovel2");
    const auto oldFolder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory)
                               .getChildFile("QuorVane/Presets/Dovel2");

    if (oldFolder.isDirectory() && !folder.isDirectory())
    {
        folder.createDirectory();
        oldFolder.copyDirectoryTo(folder);
    }
    return folder;
}

int compareFiles(const juce::File& a, const juce::File& b)
{
    return a.getFullPathName().compareIgnoreCase(b.getFullPathName());
}

struct FileOrder
{
    static int compareElements(const juce::File& a, const juce::File& b)
    {
        return compareFiles(a, b);
    }
};

juce::Array<juce::File> sortedEntries(const juce::File& folder, int whatToLookFor,
                                      const juce::String& wildcard)
{
    juce::Array<juce::File> entries;
    FileOrder order;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, wildcard, whatToLookFor))
        entries.addSorted(order, entry.getFile());
    return entries;
}
} // namespace

const juce::File PresetManager::defaultDirectory = resolvePresetFolder();
const juce::String PresetManager::extension {".preset"};
const juce::String PresetManager::presetNameProperty {"presetName"};

PresetManager::PresetManager(juce::AudioProcessorValueTreeState& apvts) : valueTreeState(apvts)
{
    valueTreeState.state.addListener(this);
    bindCurrentPreset();
}

PresetManager::~PresetManager()
{
    valueTreeState.state.removeListener(this);
}

void PresetManager::bindCurrentPreset()
{
    currentPreset.referTo(
        valueTreeState.state.getPropertyAsValue(juce::Identifier(presetNameProperty), nullptr));
}

std::optional<juce::File> PresetManager::presetFileFor(const juce::String& presetName)
{
    if (presetName.isEmpty() || juce::File::isAbsolutePath(presetName))
        return std::nullopt;

    const auto file = defaultDirectory.getChildFile(presetName + extension);
    if (!file.isAChildOf(defaultDirectory))
        return std::nullopt;
    return file;
}

void PresetManager::savePreset(const juce::String& presetName)
{
    const auto file = presetFileFor(presetName);
    if (!file)
        return;

    if (!defaultDirectory.isDirectory() && defaultDirectory.createDirectory().failed())
        return;

    // The file carries the name it is saved under, so the name is set before the copy is taken;
    // a write that fails puts the previous name back.
    const auto previousName = currentPreset.toString();
    currentPreset = presetName;

    const auto xml = valueTreeState.copyState().createXml();
    if (xml == nullptr || !xml->writeTo(*file))
        currentPreset = previousName;
}

void PresetManager::loadPreset(const juce::String& presetName)
{
    if (presetName.isEmpty())
        return;

    // The extension is checked here rather than by the wildcard: wildcards follow the file
    // system's case rules, and "Lead.PRESET" must load on Linux as it is listed there.
    juce::File chosen;
    for (const auto& file : defaultDirectory.findChildFiles(juce::File::findFiles, true, "*"))
        if (file.hasFileExtension(extension) &&
            file.getFileNameWithoutExtension().equalsIgnoreCase(presetName))
            chosen = file;

    if (chosen == juce::File() || !chosen.existsAsFile())
        return;

    if (StateGuard::restoreState(chosen.loadFileAsString(), valueTreeState))
        currentPreset = presetName;
}

std::vector<PresetManager::ListedEntry> PresetManager::listPresets()
{
    std::vector<ListedEntry> listing;
    for (const auto& entry :
         sortedEntries(defaultDirectory, juce::File::findFilesAndDirectories, "*"))
    {
        if (entry.isDirectory())
        {
            ListedEntry folder {entry.getFileName(), true, {}};
            // As for loading, the extension is checked without regard to case on every system.
            for (const auto& file : sortedEntries(entry, juce::File::findFiles, "*"))
                if (file.hasFileExtension(extension))
                    folder.folderPresets.add(file.getFileNameWithoutExtension());
            listing.push_back(std::move(folder));
        }
        else if (entry.hasFileExtension(extension))
        {
            listing.push_back({entry.getFileNameWithoutExtension(), false, {}});
        }
    }
    return listing;
}

juce::StringArray PresetManager::getAllPresets()
{
    juce::StringArray names;
    for (const auto& entry : listPresets())
    {
        if (entry.isFolder)
            names.addArray(entry.folderPresets);
        else
            names.add(entry.name);
    }
    return names;
}

void PresetManager::valueTreeRedirected(juce::ValueTree&)
{
    bindCurrentPreset();
}
