/*
 * Wraps a format manager that holds only JUCE's VST3 format. scan collects descriptions for a
 * bundle and falls back to a recursive folder search. load builds on scan, refuses any result
 * other than exactly one description, and then instantiates it through the manager.
 */
#include "tools/host/PluginLoader.h"

#include "tools/host/HostJuceCompat.h"

PluginLoader::PluginLoader()
{
    quorvane::compat::addFormat(formats, std::make_unique<juce::VST3PluginFormat>());
}

juce::OwnedArray<juce::PluginDescription> PluginLoader::scan(const juce::File& bundle,
                                                             juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    if (!bundle.exists())
    {
        error = "no such bundle: " + bundle.getFullPathName();
        return found;
    }

    // Index 0 is the VST3 format the constructor added, and it is the only one.
    auto* format = formats.getFormat(0);
    format->findAllTypesForFile(found, bundle.getFullPathName());

    // A folder that holds bundles rather than being one: search it the way a DAW searches its
    // plug-in folders.
    if (found.isEmpty() && bundle.isDirectory())
        for (const auto& path : format->searchPathsForPlugins(
                 juce::FileSearchPath(bundle.getFullPathName()), true, false))
            format->findAllTypesForFile(found, path);

    if (found.isEmpty())
        error = "no VST3 plug-in found in " + bundle.getFullPathName();
    return found;
}

std::unique_ptr<juce::AudioPluginInstance>
PluginLoader::load(const juce::File& bundle, double sampleRate, int blockSize, juce::String& error,
                   juce::PluginDescription* descriptionOut)
{
    // An empty result already carries scan's error message.
    auto found = scan(bundle, error);
    if (found.isEmpty())
        return nullptr;
    if (found.size() > 1)
    {
        error = "the bundle offers " + juce::String(found.size()) + " plug-ins; expected one";
        return nullptr;
    }

    auto instance = formats.createPluginInstance(*found[0], sampleRate, blockSize, error);
    // createPluginInstance can fail without writing a message, so a generic one is filled in.
    if (instance == nullptr && error.isEmpty())
        error = "the plug-in could not be instantiated";
    // The description is copied out only when an instance exists.
    if (instance != nullptr && descriptionOut != nullptr)
        *descriptionOut = *found[0];
    return instance;
}
