/*
 * Turns a hosted plug-in into one JSON line per object. describe emits the plug-in line, the
 * optional VST3 factory and class lines, one line per bus (inputs before outputs) and one per
 * parameter. Parameter lines combine the IDs and plain texts from HostedParameters with a
 * PlainView that classifies each parameter as number, toggle or choice and gives its range and
 * step in plain units.
 */
#include "tools/host/PluginInfoPrinter.h"

#include "tools/host/HostedParameters.h"

#include <cmath>
#include <functional>

namespace
{
juce::var numberOrNull(std::optional<double> value)
{
    // An empty var is written as null in the JSON.
    return value ? juce::var(*value) : juce::var();
}

// Decimal places of a number as the plug-in writes it: "0.01" has 2, "-12.0" has 1, "20" none.
int decimalPlaces(const juce::String& text)
{
    return text.containsChar('.') ? text.fromLastOccurrenceOf(".", false, false).length() : 0;
}

// A parameter seen from the host, in plain units: what kind it is, its range, its default and the
// distance between neighbouring values. A parameter whose values read as numbers is a "number"
// in those units; any other is a "toggle" (two states) or a "choice", counted by its index.
struct PlainView
{
    juce::String kind;
    double min = 0.0;
    double max = 0.0;
    std::optional<double> step; // none for a continuous number
    // Maps a normalised value to the plain value in the units that kind implies.
    std::function<double(float)> plainOf;
};

PlainView plainViewOf(const juce::AudioProcessorParameter& parameter)
{
    const auto steps = parameter.getNumSteps();
    // A step count at the default marks a continuous parameter, so only counts from 2 up to just
    // below that default count as stepped.
    const bool stepped = steps > 1 && steps < juce::AudioProcessor::getDefaultNumParameterSteps();
    const auto low = HostedParameters::getPlainNumber(parameter, 0.0f);
    const auto high = HostedParameters::getPlainNumber(parameter, 1.0f);

    PlainView view;
    // Both ends must read as numbers for the parameter to count as a number; one numeric end is
    // not enough.
    if (low && high)
    {
        view.kind = "number";
        view.min = *low;
        view.max = *high;
        if (stepped)
        {
            // At the precision the plug-in writes its values, which hides the float rounding of
            // the step count.
            const auto places =
                std::max(decimalPlaces(HostedParameters::getPlainText(parameter, 0.0f)),
                         decimalPlaces(HostedParameters::getPlainText(parameter, 1.0f)));
            const auto scale = std::pow(10.0, places);
            // With ends "-12.0" and "12.0" and 49 steps, places is 1 and the step is 24 / 48 =
            // 0.5. With "0.00" .. "1.00" and 5 steps, it is 0.25.
            view.step = std::round((*high - *low) / (steps - 1) * scale) / scale;
        }
        // The lambda captures the parameter by reference, so the view is usable only while that
        // parameter lives, as it does throughout describeParameters.
        view.plainOf = [&parameter](float normalised)
        { return HostedParameters::getPlainNumber(parameter, normalised).value_or(0.0); };
        return view;
    }

    // A continuous non-numeric parameter is treated as a two-state toggle.
    const auto count = stepped ? steps : 2;
    view.kind = count == 2 ? "toggle" : "choice";
    view.max = count - 1;
    view.step = 1.0;
    // Choice values are indices: with 4 entries, normalised 0.67 gives round(2.01) = 2. min stays
    // 0.
    view.plainOf = [count](float normalised)
    { return std::round(static_cast<double>(normalised) * (count - 1)); };
    return view;
}
} // namespace

juce::String PluginInfoPrinter::toLine(juce::DynamicObject::Ptr object)
{
    // The second argument puts the whole object on one line, which keeps the output to one line
    // per object.
    return juce::JSON::toString(juce::var(object.get()), true);
}

juce::StringArray PluginInfoPrinter::describe(const juce::PluginDescription& description,
                                              juce::AudioPluginInstance& plugin,
                                              const Vst3ClassLister::FactoryInfo* factory)
{
    juce::StringArray lines;
    lines.add(describePlugin(description, plugin));
    // Factory lines appear only when the caller has VST3 factory details.
    if (factory != nullptr)
        lines.addArray(describeFactory(*factory));
    lines.addArray(describeBuses(plugin));
    lines.addArray(describeParameters(plugin));
    return lines;
}

juce::String PluginInfoPrinter::describePlugin(const juce::PluginDescription& description,
                                               juce::AudioPluginInstance& plugin)
{
    // Mixes the scanned description (name, vendor, format, file) with live state read from the
    // loaded instance (MIDI, editor, latency, tail, programs and parameter count).
    juce::DynamicObject::Ptr object(new juce::DynamicObject());
    object->setProperty("type", "plugin");
    object->setProperty("name", description.name);
    object->setProperty("vendor", description.manufacturerName);
    object->setProperty("version", description.version);
    object->setProperty("category", description.category);
    object->setProperty("format", description.pluginFormatName);
    object->setProperty("file", description.fileOrIdentifier);
    object->setProperty("isInstrument", description.isInstrument);
    object->setProperty("acceptsMidi", plugin.acceptsMidi());
    object->setProperty("producesMidi", plugin.producesMidi());
    object->setProperty("hasEditor", plugin.hasEditor());
    object->setProperty("latencySamples", plugin.getLatencySamples());
    object->setProperty("tailSeconds", plugin.getTailLengthSeconds());
    object->setProperty("programs", plugin.getNumPrograms());
    object->setProperty("parameters", plugin.getParameters().size());
    return toLine(object);
}

juce::StringArray PluginInfoPrinter::describeFactory(const Vst3ClassLister::FactoryInfo& factory)
{
    juce::StringArray lines;
    juce::DynamicObject::Ptr object(new juce::DynamicObject());
    object->setProperty("type", "factory");
    object->setProperty("vendor", factory.vendor);
    object->setProperty("url", factory.url);
    object->setProperty("email", factory.email);
    object->setProperty("flags", factory.flags);
    lines.add(toLine(object));

    // Writes one line for each class the factory lists, after the factory's own line.
    for (const auto& classInfo : factory.classes)
    {
        juce::DynamicObject::Ptr line(new juce::DynamicObject());
        line->setProperty("type", "class");
        line->setProperty("category", classInfo.category);
        line->setProperty("name", classInfo.name);
        line->setProperty("classId", classInfo.classId);
        lines.add(toLine(line));
    }
    return lines;
}

juce::StringArray PluginInfoPrinter::describeBuses(juce::AudioPluginInstance& plugin)
{
    juce::StringArray lines;
    // Lists all input buses before any output bus, with each direction counting its index from 0.
    for (const bool isInput : {true, false})
    {
        for (int index = 0; index < plugin.getBusCount(isInput); ++index)
        {
            const auto* bus = plugin.getBus(isInput, index);
            const auto layout = bus->getCurrentLayout();
            juce::DynamicObject::Ptr object(new juce::DynamicObject());
            object->setProperty("type", "bus");
            object->setProperty("direction", isInput ? "input" : "output");
            object->setProperty("index", index);
            object->setProperty("name", bus->getName());
            object->setProperty("layout", layout.getDescription());
            object->setProperty("speakers", layout.getSpeakerArrangementAsString());
            object->setProperty("channels", layout.size());
            object->setProperty("enabled", bus->isEnabled());
            // Bus 0 in each direction is reported as the main bus.
            object->setProperty("main", index == 0);
            lines.add(toLine(object));
        }
    }
    return lines;
}

juce::StringArray PluginInfoPrinter::describeParameters(juce::AudioPluginInstance& plugin)
{
    juce::StringArray lines;
    HostedParameters parameters(plugin);
    // The index follows the processor's parameter order, which HostedParameters keeps.
    int index = 0;
    for (const auto& entry : parameters.getEntries())
    {
        const auto& parameter = *entry.parameter;
        // The default and current values are read once as normalised floats and reused for every
        // text and number below.
        const float defaultValue = parameter.getDefaultValue();
        const float value = parameter.getValue();

        juce::DynamicObject::Ptr object(new juce::DynamicObject());
        object->setProperty("type", "parameter");
        object->setProperty("index", index++);
        object->setProperty("id", entry.id);
        object->setProperty("hostId", entry.hostId);
        object->setProperty("name", entry.name);
        object->setProperty("label", parameter.getLabel());
        // Plain values as the plug-in writes them, and as numbers where the whole range is written
        // as numbers (a choice whose last entry happens to read "8" is no number).
        const auto low = HostedParameters::getPlainNumber(parameter, 0.0f);
        const auto high = HostedParameters::getPlainNumber(parameter, 1.0f);
        const bool numeric = low.has_value() && high.has_value();
        // Gives null for every value of a non-numeric parameter, and null for any single value
        // whose text doesn't parse, even when both ends do.
        auto number = [&](float normalised)
        {
            return numeric ? numberOrNull(HostedParameters::getPlainNumber(parameter, normalised))
                           : juce::var();
        };
        object->setProperty("default", number(defaultValue));
        object->setProperty("defaultText", HostedParameters::getPlainText(parameter, defaultValue));
        object->setProperty("min", number(0.0f));
        object->setProperty("minText", HostedParameters::getPlainText(parameter, 0.0f));
        object->setProperty("max", number(1.0f));
        object->setProperty("maxText", HostedParameters::getPlainText(parameter, 1.0f));
        object->setProperty("value", number(value));
        object->setProperty("valueText", HostedParameters::getPlainText(parameter, value));
        // The normalised values are written as the host holds them, in 0 .. 1, beside the plain
        // ones.
        object->setProperty("defaultNormalised", defaultValue);
        object->setProperty("valueNormalised", value);
        object->setProperty("steps", parameter.getNumSteps());
        object->setProperty("discrete", parameter.isDiscrete());
        object->setProperty("automatable", parameter.isAutomatable());

        // The plain fields are always numbers: a choice's default and value become indices, and a
        // number parameter whose text fails to parse reads as 0.
        const auto plain = plainViewOf(parameter);
        object->setProperty("kind", plain.kind);
        object->setProperty("plainMin", plain.min);
        object->setProperty("plainMax", plain.max);
        object->setProperty("plainStep", numberOrNull(plain.step));
        object->setProperty("plainDefault", plain.plainOf(defaultValue));
        object->setProperty("plainValue", plain.plainOf(value));
        lines.add(toLine(object));
    }
    return lines;
}
