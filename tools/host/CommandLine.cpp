/*
 * Splits the argument list in one pass. Words starting with "--" become name and value pairs kept
 * in two parallel arrays, the first other word is the subcommand, and the rest are positional.
 * Lookups search those arrays: get() takes the last occurrence, getAll() takes every occurrence in
 * order, and getNumber() requires the whole text to parse as a finite number.
 */
#include "tools/host/CommandLine.h"

#include <cmath>
#include <cstdlib>

CommandLine::CommandLine(const juce::StringArray& arguments)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        if (argument.startsWith("--"))
        {
            auto name = argument.substring(2);
            juce::String value;
            if (name.contains("="))
            {
                // Splits at the first '=', so "--set=Gain=-6" gives the name "set" and the value
                // "Gain=-6".
                value = name.fromFirstOccurrenceOf("=", false, false);
                name = name.upToFirstOccurrenceOf("=", false, false);
            }
            else if (i + 1 < arguments.size())
            {
                // The next word is taken as the value even if it starts with "--": "--bpm --ppq 4"
                // gives bpm the value "--ppq", and 4 becomes positional once a subcommand is set.
                value = arguments[++i];
            }
            else if (error.isEmpty())
            {
                error = "option --" + name + " needs a value";
            }
            // A name whose value is missing is still recorded, with an empty value, so has() sees
            // it; only the first such case sets error.
            optionNames.add(name);
            optionValues.add(value);
        }
        else if (subcommand.isEmpty())
        {
            subcommand = argument;
        }
        else
        {
            positional.add(argument);
        }
    }
}

bool CommandLine::has(const juce::String& name) const
{
    return optionNames.contains(name);
}

juce::String CommandLine::get(const juce::String& name, const juce::String& fallback) const
{
    // Scans backward so that the last repetition of an option wins.
    for (int i = optionNames.size(); --i >= 0;)
        if (optionNames[i] == name)
            return optionValues[i];
    return fallback;
}

juce::StringArray CommandLine::getAll(const juce::String& name) const
{
    juce::StringArray values;
    for (int i = 0; i < optionNames.size(); ++i)
        if (optionNames[i] == name)
            values.add(optionValues[i]);
    return values;
}

std::optional<double> CommandLine::getNumber(const juce::String& name, double fallback,
                                             juce::String& errorOut) const
{
    if (!has(name))
        return fallback;

    const auto text = get(name).trim();
    // getDoubleValue reads "12abc" as 12; a value with trailing rubbish is a typing mistake.
    const auto* start = text.toRawUTF8();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // strtod returns 0 for empty text, so empty text is rejected separately. An end pointer short
    // of the terminator means trailing text, and "inf" or "nan" parse but fail the finiteness
    // test.
    if (text.isEmpty() || end == nullptr || *end != '\0' || !std::isfinite(value))
    {
        errorOut = "option --" + name + " needs a number, got \"" + text + "\"";
        return std::nullopt;
    }
    return value;
}

juce::StringArray CommandLine::findUnknownOptions(const juce::StringArray& knownNames) const
{
    juce::StringArray unknown;
    // addIfNotAlreadyThere reports a repeated unknown option only once.
    for (const auto& name : optionNames)
        if (!knownNames.contains(name))
            unknown.addIfNotAlreadyThere(name);
    return unknown;
}
