/*
 * Saves and restores the plug-in's state blob byte for byte. save goes through a temporary file,
 * so a failed write leaves any earlier file in place.
 */
#include "tools/host/PluginStateFile.h"

bool PluginStateFile::save(juce::AudioProcessor& plugin, const juce::File& file,
                           juce::String& error)
{
    juce::MemoryBlock state;
    plugin.getStateInformation(state);
    // An empty blob is refused, which keeps save from writing a file that load would reject.
    if (state.isEmpty())
    {
        error = "the plug-in returned an empty state";
        return false;
    }

    juce::TemporaryFile temporary(file);
    if (!temporary.getFile().replaceWithData(state.getData(), state.getSize()) ||
        !temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}

bool PluginStateFile::load(juce::AudioProcessor& plugin, const juce::File& file,
                           juce::String& error)
{
    juce::MemoryBlock state;
    if (!file.loadFileAsData(state) || state.isEmpty())
    {
        error = "cannot read a state from " + file.getFullPathName();
        return false;
    }

    // setStateInformation reports nothing back, so success here only means the file was read.
    plugin.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    return true;
}
