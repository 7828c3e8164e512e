#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The host's arguments: a subcommand, positional arguments and "--name value" or "--name=value"
// options. Every option takes a value; options may repeat (the last one wins unless all are read).
class CommandLine
{
public:
    explicit CommandLine(const juce::StringArray& arguments);

    const juce::String& getSubcommand() const noexcept { return subcommand; }
    const juce::StringArray& getPositional() const noexcept { return positional; }

    // A message describing the first malformed argument, empty when all were well formed.
    const juce::String& getError() const noexcept { return error; }

    bool has(const juce::String& name) const;
    juce::String get(const juce::String& name, const juce::String& fallback = {}) const;
    juce::StringArray getAll(const juce::String& name) const;

    // A number option; nullopt with an error message when it is present but not a finite number.
    std::optional<double> getNumber(const juce::String& name, double fallback,
                                    juce::String& errorOut) const;

    // Names of options that are not in the given list, to catch typing mistakes.
    juce::StringArray findUnknownOptions(const juce::StringArray& knownNames) const;

private:
    juce::String subcommand;
    juce::StringArray positional;
    juce::StringArray optionNames;
    juce::StringArray optionValues;
    juce::String error;
};
