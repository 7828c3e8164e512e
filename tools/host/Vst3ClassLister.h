#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The classes that a VST3 module's factory declares, with their class IDs: what a host stores in
// a project to find the plug-in again. JUCE's plug-in description keeps only a hash of the ID.
class Vst3ClassLister
{
public:
    struct ClassInfo
    {
        juce::String category; // "Audio Module Class", "Component Controller Class", ...
        juce::String name;
        juce::String classId; // four groups of eight hex digits, "ABCDEF01 9182FAEB ..."
    };

    struct FactoryInfo
    {
        juce::String vendor;
        juce::String url;
        juce::String email;
        int flags = 0;
        std::vector<ClassInfo> classes;
    };

    // Reads the factory of the bundle's library. Call it while JUCE's VST3 host has the module
    // loaded (after scanning or instantiating): the library is then already initialised, and
    // opening it again only takes another reference to it.
    static bool list(const juce::File& bundle, FactoryInfo& info, juce::String& error);

    // The library inside a bundle for this machine, or the file itself when it is not a folder.
    static juce::File findLibrary(const juce::File& bundle);

    // Formats the 16 bytes of a class ID as the four 32-bit words it was declared with.
    static juce::String formatClassId(const char bytes[16]);
};
