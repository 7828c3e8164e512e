#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

// The parameters of a hosted plug-in under the names its author gave them.
//
// JUCE's VST3 host reports a parameter's ID as the number the VST3 wrapper made of it; a JUCE
// plug-in derives that number by hashing its own ID string. A parameter whose name hashes to its
// number therefore has that name as its ID string, which is the ID that presets, states and users
// know.
class HostedParameters
{
public:
    struct Entry
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        juce::String id;     // the plug-in's ID string where it could be recovered, else the number
        juce::String hostId; // the ID as the host reports it (the VST3 parameter number)
        juce::String name;
    };

    explicit HostedParameters(juce::AudioProcessor& processor);

    const std::vector<Entry>& getEntries() const noexcept { return entries; }

    // By ID string, host ID or name, in that order of preference.
    const Entry* find(const juce::String& key) const;

    // The plug-in's own text for a normalised value, and that text as a number when it is one
    // ("-6.0" is, "1/4" and "On" are not).
    static juce::String getPlainText(const juce::AudioProcessorParameter& parameter,
                                     float normalised);
    static std::optional<double> getPlainNumber(const juce::AudioProcessorParameter& parameter,
                                                float normalised);

    // Sets a parameter from a plain value written as the plug-in writes it ("-6" dB, "1/4", "On"),
    // converted by the plug-in's own text parsing and normalisation. A number outside the
    // parameter's range is refused rather than silently clamped.
    bool setPlain(const juce::String& key, const juce::String& plainValue,
                  juce::String& error) const;

    // "ID=VALUE" as given on the command line.
    bool applyAssignment(const juce::String& assignment, juce::String& error) const;

    static std::optional<double> parseNumber(const juce::String& text);

private:
    std::vector<Entry> entries;
};
