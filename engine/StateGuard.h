#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace juce
{
class AudioProcessorValueTreeState;
}

// Checks on state that comes from outside (a host's saved project, a preset file) before it may
// replace the parameter tree.
struct StateGuard
{
    // Parses an XML document, refusing text nested deeper than any state of ours could be, which
    // would otherwise exhaust the stack of the recursive parser.
    static std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text);

    // Removes every "value" of a child element that does not read as a finite number, so that its
    // parameter takes its default instead of a value that is not a number.
    static void sanitiseParameterValues(juce::ValueTree& state);

    // Adds a PARAM element holding the current value for every parameter that the state leaves
    // out. The parameter tree would otherwise reset such a parameter to its default when it
    // adopts the state, while a state that does not mention a parameter must leave it alone.
    static void keepMissingParameters(juce::ValueTree& state,
                                      juce::AudioProcessorValueTreeState& apvts);

    // Replaces the parameter tree's state with the one an XML text holds, after the checks
    // above; a text that does not parse changes nothing. Returns whether the state was replaced.
    static bool restoreState(const juce::String& xmlText,
                             juce::AudioProcessorValueTreeState& apvts);

    // Whether the state, written out as a save would write it, parses back as the same tree.
    static bool readsBackUnchanged(const juce::ValueTree& state);

    static constexpr int maxNestingDepth = 64;
};
