#pragma once

#include "tools/host/Vst3ClassLister.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Describes a hosted plug-in as JSON lines, one object per line with a "type" of "plugin",
// "factory", "class", "bus" or "parameter", so that scripts can read it line by line.
//
// A "parameter" line gives, besides the texts and normalised values, the parameter in plain units
// for scripts that set and check values the way a user states them:
//   "kind"          "number", "toggle" or "choice"
//   "plainMin", "plainMax", "plainDefault", "plainValue"
//                   numbers: a number's own units, a toggle's or a choice's index
//   "plainStep"     the distance between neighbouring values (null for a continuous number)
// Normalised = (plain - plainMin) / (plainMax - plainMin) for every parameter of Dovel2, whose
// ranges are all linear.
class PluginInfoPrinter
{
public:
    static juce::StringArray describe(const juce::PluginDescription& description,
                                      juce::AudioPluginInstance& plugin,
                                      const Vst3ClassLister::FactoryInfo* factory);

    static juce::String describePlugin(const juce::PluginDescription& description,
                                       juce::AudioPluginInstance& plugin);
    static juce::StringArray describeBuses(juce::AudioPluginInstance& plugin);
    static juce::StringArray describeParameters(juce::AudioPluginInstance& plugin);
    static juce::StringArray describeFactory(const Vst3ClassLister::FactoryInfo& factory);

private:
    static juce::String toLine(juce::DynamicObject::Ptr object);
};
