/*
 * Lists a hosted processor's parameters, recovering each one's ID string where possible, and sets
 * them from plain text through the plug-in's own conversions. setPlain, used directly or through
 * applyAssignment, finds the key, range-checks numbers against the texts at normalised 0 and 1,
 * converts with getValueForText, and reads the result back before the host hears the new value.
 */
#include "tools/host/HostedParameters.h"

#include <cmath>
#include <cstdlib>

namespace
{
// JUCE's VST3 wrapper numbers a parameter by the hash of its ID string with the top bit cleared,
// because some hosts cannot handle negative parameter numbers.
juce::String vst3NumberForId(const juce::String& idString)
{
    // A negative hashCode keeps its bit pattern and loses bit 31, so the number always lies in 0
    // .. 2147483647 and prints without a sign.
    const auto hash = static_cast<juce::uint32>(idString.hashCode()) & 0x7fffffffu;
    return juce::String(hash);
}
} // namespace

HostedParameters::HostedParameters(juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        Entry entry;
        entry.parameter = parameter;
        entry.name = parameter->getName(1024);

        // Parameters without a host ID fall back to their index as text.
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter))
            entry.hostId = withId->getParameterID();
        else
            entry.hostId = juce::String(parameter->getParameterIndex());

        // The name becomes the ID only when it hashes to exactly the reported number.
        entry.id = entry.hostId == vst3NumberForId(entry.name) ? entry.name : entry.hostId;
        entries.push_back(entry);
    }
}

const HostedParameters::Entry* HostedParameters::find(const juce::String& key) const
{
    // Member pointers make the outer loop the order of preference: an id match on any entry beats
    // an earlier entry that matches only by hostId or name.
    for (auto member : {&Entry::id, &Entry::hostId, &Entry::name})
        for (const auto& entry : entries)
            if (entry.*member == key)
                return &entry;
    return nullptr;
}

std::optional<double> HostedParameters::parseNumber(const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto* start = trimmed.toRawUTF8();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // "1/4" stops at '/', which leaves end short of the terminator, and "inf" parses but is not
    // finite; both give nullopt.
    if (end == start || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

juce::String HostedParameters::getPlainText(const juce::AudioProcessorParameter& parameter,
                                            float normalised)
{
    return parameter.getText(normalised, 1024);
}

std::optional<double>
HostedParameters::getPlainNumber(const juce::AudioProcessorParameter& parameter, float normalised)
{
    return parseNumber(getPlainText(parameter, normalised));
}

bool HostedParameters::setPlain(const juce::String& key, const juce::String& plainValue,
                                juce::String& error) const
{
    const auto* entry = find(key);
    if (entry == nullptr)
    {
        error = "no parameter \"" + key + "\"";
        return false;
    }

    auto& parameter = *entry->parameter;
    if (const auto requested = parseNumber(plainValue))
    {
        const auto low = getPlainNumber(parameter, 0.0f);
        const auto high = getPlainNumber(parameter, 1.0f);
        // min and max allow for a plug-in that writes a larger number at 0 than at 1. With ends
        // "-60" and "0", a request of "-70" is refused. Text requests and parameters with
        // non-numeric ends skip this check.
        if (low && high &&
            (*requested < std::min(*low, *high) || *requested > std::max(*low, *high)))
        {
            error = entry->id + "=" + plainValue + " lies outside " + juce::String(*low) + " .. " +
                    juce::String(*high);
            return false;
        }
    }

    const float normalised = parameter.getValueForText(plainValue.trim());
    if (!std::isfinite(normalised) || normalised < 0.0f || normalised > 1.0f)
    {
        error = "the plug-in does not understand " + entry->id + "=" + plainValue;
        return false;
    }

    // A text that the plug-in does not recognise comes back as some fallback value (a choice reads
    // as its first entry); read the text back to catch that.
    const auto readBack = getPlainText(parameter, normalised);
    const auto requestedNumber = parseNumber(plainValue);
    const auto readBackNumber = parseNumber(readBack);
    // Any numeric request passes when the read-back is also numeric. Otherwise the texts must
    // match, ignoring case, or a two-step parameter with a text read-back must be given a toggle
    // word.
    const bool sameNumber = requestedNumber && readBackNumber;
    const bool sameText = readBack.trim().equalsIgnoreCase(plainValue.trim());
    static const juce::StringArray toggleWords {"0",    "1",     "on",  "off",
                                                "true", "false", "yes", "no"};
    const bool isToggle = parameter.getNumSteps() == 2 && !readBackNumber &&
                          toggleWords.contains(plainValue.trim().toLowerCase());
    if (!sameNumber && !sameText && !isToggle)
    {
        error = "the plug-in reads " + entry->id + "=" + plainValue + " as \"" + readBack + "\"";
        return false;
    }

    parameter.setValueNotifyingHost(normalised);
    return true;
}

bool HostedParameters::applyAssignment(const juce::String& assignment, juce::String& error) const
{
    if (!assignment.contains("="))
    {
        error = "--set needs ID=VALUE, got \"" + assignment + "\"";
        return false;
    }
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c".
    return setPlain(assignment.upToFirstOccurrenceOf("=", false, false).trim(),
                    assignment.fromFirstOccurrenceOf("=", false, false), error);
}
