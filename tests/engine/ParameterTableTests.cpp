/*
 * Holds the processor's published parameters to a hand-written reference table of 17 rows,
 * covering IDs, host order, JUCE parameter types, ranges, steps and defaults. It then checks that
 * the compiled `ParameterTable` carries the same numbers. It also checks how normalised values map
 * to plain values and snap to the step, the texts of the tempo-division choices and the
 * processor's fixed answers. The last tests cover which bus layouts are accepted and what state a
 * freshly built processor starts in. Each test builds its own processor, so no state carries over
 * between tests.
 */
#include "TestHost.h"

#include "engine/ParameterTable.h"

#include <gtest/gtest.h>

namespace
{
// Local kinds for the three JUCE parameter types; the second test maps them to
// `ParameterTable::Kind` as toggle, number and choice.
enum class Kind
{
    boolean,
    floating,
    choice
};

// Values are in plain units. Switch rows use 0 to 1 with step 1, and choice rows use the indices 0
// to 8 of the nine divisions, so a default of 3 means the fourth choice.
struct ParamRow
{
    const char* id;
    Kind kind;
    float start, end, interval, defaultValue;
};

// The published parameter set, in host order.
const ParamRow parameterTable[] = {
    {"FlushOn", Kind::boolean, 0, 1, 1, 1},
    {"CompOn", Kind::boolean, 0, 1, 1, 0},
    {"FlushSyncOn", Kind::boolean, 0, 1, 1, 1},
    {"FlushDepth", Kind::floating, 0, 1, 0.01f, 0.5f},
    {"FlushGain", Kind::floating, -12, 12, 0.1f, 0},
    {"FlushComp", Kind::floating, -5, 48, 0.1f, 0},
    {"FlushAtackBias", Kind::floating, 0, 2, 0.01f, 0.5f},
    {"FlushReleaseBias", Kind::floating, 0, 2, 0.01f, 0.5f},
    {"FlushAtackAngleStart", Kind::floating, 0, 1, 0.01f, 0.1f},
    {"FlushAtackAngleEnd", Kind::floating, 0, 1, 0.01f, 1.0f},
    {"FlushReleaseAngleStart", Kind::floating, 0, 1, 0.01f, 0.1f},
    {"FlushReleaseAngleEnd", Kind::floating, 0, 1, 0.01f, 1.0f},
    {"FlushRate", Kind::floating, 0.01f, 20, 0.01f, 5.0f},
    {"FlushRateSync", Kind::choice, 0, 8, 1, 3},
    {"LowMidCrossoverFreq", Kind::floating, 20, 20000, 1, 20},
    {"MidHighCrossoverFreq", Kind::floating, 20, 20000, 1, 20000},
    {"TimeRateSync", Kind::choice, 0, 8, 1, 3},
};

TEST(ParameterTable, SeventeenParametersInHostOrderWithTheirRangesAndDefaults)
{
    CorvexAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // Row i is compared with host parameter i, so the counts must match and the order of the table
    // is part of what is tested.
    ASSERT_EQ(parameters.size(), (int)std::size(parameterTable));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = parameterTable[i];
        SCOPED_TRACE(row.id);
        // The host list holds base parameter pointers; the cast fails, and the test stops, for any
        // parameter without a normalisable range.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*>(parameters[i]);
        ASSERT_NE(parameter, nullptr);

        EXPECT_EQ(parameter->getParameterID(), row.id);
        EXPECT_EQ(parameter->getVersionHint(), 0);
        // The display name is the ID itself, spelling included, and unit labels are empty.
        EXPECT_EQ(parameter->getName(100), row.id);
        EXPECT_EQ(parameter->getLabel(), "");
        EXPECT_TRUE(parameter->isAutomatable());
        EXPECT_FALSE(parameter->isMetaParameter());
        EXPECT_FALSE(parameter->isOrientationInverted());
        EXPECT_EQ(parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        // Looking a parameter up by ID in the state tree must return the very object the host
        // sees.
        EXPECT_EQ(processor.apvts.getParameter(row.id), parameter);

        switch (row.kind)
        {
        case Kind::boolean:
            EXPECT_NE(dynamic_cast<juce::AudioParameterBool*>(parameter), nullptr);
            break;
        case Kind::floating:
            EXPECT_NE(dynamic_cast<juce::AudioParameterFloat*>(parameter), nullptr);
            break;
        case Kind::choice:
            EXPECT_NE(dynamic_cast<juce::AudioParameterChoice*>(parameter), nullptr);
            break;
        }

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ(range.start, row.start);
        EXPECT_FLOAT_EQ(range.end, row.end);
        // Step and skew are compared only for float rows here; the compiled-table test checks the
        // plain ranges of switches and choices.
        if (row.kind == Kind::floating)
        {
            EXPECT_FLOAT_EQ(range.interval, row.interval);
            EXPECT_FLOAT_EQ(range.skew, 1.0f);
            EXPECT_FALSE(range.symmetricSkew);
        }

        // The default is compared in plain units. For example, FlushComp's normalised default
        // converts back to 0 within −5 to 48.
        EXPECT_FLOAT_EQ(parameter->convertFrom0to1(parameter->getDefaultValue()), row.defaultValue);
        // A fresh processor's current value must also equal the default.
        EXPECT_FLOAT_EQ(testsupport::plainValue(processor.apvts, row.id), row.defaultValue);
    }
}

// Tests and tools read the compiled table instead of the numbers above; this is where it is held
// to them, including the plain ranges of switches and choices that the layout does not use.
TEST(ParameterTable, CompiledTableHoldsThePublishedNumbers)
{
    ASSERT_EQ(ParameterTable::parameters.size(), std::size(parameterTable));
    for (size_t i = 0; i < std::size(parameterTable); ++i)
    {
        const auto& row = parameterTable[i];
        const auto& entry = ParameterTable::parameters[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(entry.id, row.id);
        // `find` must return the table entry itself, compared by address, and not a copy.
        EXPECT_EQ(&ParameterTable::find(row.id), &entry);
        const auto expectedKind = row.kind == Kind::boolean    ? ParameterTable::Kind::toggle
                                  : row.kind == Kind::floating ? ParameterTable::Kind::number
                                                               : ParameterTable::Kind::choice;
        EXPECT_EQ(entry.kind, expectedKind);
        EXPECT_EQ(entry.start, row.start);
        EXPECT_EQ(entry.end, row.end);
        EXPECT_EQ(entry.interval, row.interval);
        EXPECT_EQ(entry.defaultValue, row.defaultValue);
        EXPECT_EQ(entry.skew, 1.0f);
        // Only choice rows carry choice texts, nine of them.
        EXPECT_EQ(entry.choices.size(), row.kind == Kind::choice ? 9u : 0u);
    }
    // An ID missing from the table makes `find` throw instead of returning an entry.
    EXPECT_THROW(ParameterTable::find("FlushOff"), std::invalid_argument);
}

TEST(ParameterTable, NormalisedValuesMapLinearlyAndSnapToTheInterval)
{
    CorvexAudioProcessor processor;
    auto plainAt = [&](const char* id, float normalised)
    { return processor.apvts.getParameter(id)->convertFrom0to1(normalised); };

    EXPECT_FLOAT_EQ(plainAt("FlushGain", 0.5f), 0.0f);
    // Halfway between −5 and 48 is −5 + 0.5 × 53 = 21.5.
    EXPECT_FLOAT_EQ(plainAt("FlushComp", 0.5f), 21.5f);
    EXPECT_FLOAT_EQ(plainAt("FlushRate", 0.0f), 0.01f);
    EXPECT_FLOAT_EQ(plainAt("FlushRate", 1.0f), 20.0f);
    EXPECT_FLOAT_EQ(plainAt("LowMidCrossoverFreq", 0.25f), 20.0f + 0.25f * 19980.0f);

    // Every float parameter is linear: a quarter of the way is a quarter of the range (snapped).
    for (const auto& row : parameterTable)
    {
        if (row.kind != Kind::floating)
            continue;
        SCOPED_TRACE(row.id);
        // For example, LowMidCrossoverFreq: 20 + 0.25 × 19980 = 5015, already on its step of 1;
        // FlushGain: −12 + 6 = −6.
        const float exact = row.start + 0.25f * (row.end - row.start);
        const float snapped =
            row.start + std::round((exact - row.start) / row.interval) * row.interval;
        // The tolerance scales with each range, so wide frequency ranges and narrow 0 to 1 ranges
        // get the same relative slack.
        EXPECT_NEAR(plainAt(row.id, 0.25f), snapped, 1.0e-4f * (row.end - row.start));
    }

    struct SnapCase
    {
        const char* id;
        float requested, expected;
    };
    // Requests snap to the nearest step: 3.14159 on a 0.1 step gives 3.1, −11.96 gives −12.0, and
    // 999.6 on a step of 1 gives 1000.
    const SnapCase snaps[] = {
        {"FlushGain", 3.14159f, 3.1f},
        {"FlushGain", -11.96f, -12.0f},
        {"LowMidCrossoverFreq", 1234.4f, 1234.0f},
        {"MidHighCrossoverFreq", 999.6f, 1000.0f},
        {"FlushDepth", 0.333f, 0.33f},
        {"FlushAtackBias", 1.237f, 1.24f},
        {"FlushReleaseAngleEnd", 0.456f, 0.46f},
        {"FlushComp", 47.96f, 48.0f},
    };
    for (const auto& snap : snaps)
    {
        SCOPED_TRACE(snap.id);
        testsupport::setPlainValue(processor.apvts, snap.id, snap.requested);
        EXPECT_NEAR(testsupport::plainValue(processor.apvts, snap.id), snap.expected, 1.0e-4f);
    }

    // Out-of-range requests end at the range's ends.
    testsupport::setPlainValue(processor.apvts, "FlushRate", 100.0f);
    // A request of 100 lies beyond FlushRate's range and is held at its end, 20.
    EXPECT_FLOAT_EQ(testsupport::plainValue(processor.apvts, "FlushRate"), 20.0f);
}

TEST(ParameterTable, ChoicesShowTheTempoDivisions)
{
    const juce::StringArray expected {"1/32", "1/16", "1/8", "1/4", "1/2", "1", "2", "4", "8"};
    // Each division's length in quarter notes, so "1/4" is 1 and "8" is 32.
    const float quarterNotes[] = {0.125f, 0.25f, 0.5f, 1, 2, 4, 8, 16, 32};
    EXPECT_EQ(tempoDivisionChoices, expected);
    ASSERT_EQ(beatsPerCycle.size(), 9u);
    for (size_t i = 0; i < beatsPerCycle.size(); ++i)
        EXPECT_EQ(beatsPerCycle[i], quarterNotes[i]);

    CorvexAudioProcessor processor;
    for (const char* id : {"FlushRateSync", "TimeRateSync"})
    {
        SCOPED_TRACE(id);
        auto* choice = dynamic_cast<juce::AudioParameterChoice*>(processor.apvts.getParameter(id));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->choices, expected);
        const auto& asParameter = static_cast<const juce::AudioProcessorParameter&>(*choice);
        // One step per choice, nine in all.
        EXPECT_EQ(asParameter.getNumSteps(), 9);
        EXPECT_EQ(choice->getIndex(), 3);
        // Default index 3 must show as "1/4", matching the table's default of 3.
        EXPECT_EQ(choice->getCurrentValueAsText(), "1/4");
        for (int i = 0; i < 9; ++i)
        {
            // Nine choices spread over 0 to 1 sit at i/8, so 0.375 is choice 3, "1/4".
            EXPECT_EQ(asParameter.getText(i / 8.0f, 100), expected[i]);
            EXPECT_FLOAT_EQ(choice->convertTo0to1((float)i), i / 8.0f);
        }
    }

    auto* flushOn = processor.apvts.getParameter("FlushOn");
    // A switch has two steps, shown as "On" at 1 and "Off" at 0.
    EXPECT_EQ(flushOn->getNumSteps(), 2);
    EXPECT_EQ(flushOn->getText(1.0f, 100), "On");
    EXPECT_EQ(flushOn->getText(0.0f, 100), "Off");
}

TEST(ProcessorShell, AnswersTheFixedQuestions)
{
    CorvexAudioProcessor processor;
    EXPECT_EQ(processor.getName(), "Dovel2");
    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    // There is a single program: asking for program 3 leaves the current program at 0, and every
    // program name is empty.
    processor.setCurrentProgram(3);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "");
    EXPECT_EQ(processor.getProgramName(5), "");
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_TRUE(processor.hasEditor());
    EXPECT_EQ(processor.getLatencySamples(), 0);
    EXPECT_EQ(processor.getBypassParameter(), nullptr);
    EXPECT_FALSE(processor.supportsDoublePrecisionProcessing());

    ASSERT_EQ(processor.getBusCount(true), 1);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getBus(true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ(processor.getBus(false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE(processor.getBus(true, 0)->isEnabledByDefault());
    EXPECT_TRUE(processor.getBus(false, 0)->isEnabledByDefault());
}

// A layout is accepted only when input and output are the same set and that set is mono or stereo.
TEST(ProcessorShell, AcceptsMonoToMonoAndStereoToStereoOnly)
{
    using Set = juce::AudioChannelSet;
    struct LayoutCase
    {
        Set in, out;
        bool accepted;
    };
    const LayoutCase cases[] = {
        {Set::mono(), Set::mono(), true},
        {Set::stereo(), Set::stereo(), true},
        {Set::mono(), Set::stereo(), false},
        {Set::stereo(), Set::mono(), false},
        {Set::disabled(), Set::stereo(), false},
        {Set::disabled(), Set::mono(), false},
        {Set::stereo(), Set::disabled(), false},
        {Set::createLCR(), Set::createLCR(), false},
        {Set::quadraphonic(), Set::quadraphonic(), false},
    };

    CorvexAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.in.getDescription() + " -> " + c.out.getDescription()).toStdString());
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.in);
        layout.outputBuses.add(c.out);
        EXPECT_EQ(processor.isBusesLayoutSupported(layout), c.accepted);
    }

    // No output bus at all.
    juce::AudioProcessor::BusesLayout noOutput;
    noOutput.inputBuses.add(Set::stereo());
    // A layout with an input bus but no output bus is rejected.
    EXPECT_FALSE(processor.isBusesLayoutSupported(noOutput));
}

TEST(ProcessorShell, FreshProcessorStartsAtRestWithDefaults)
{
    CorvexAudioProcessor processor;
    // Both level meters start at 0 before any audio is processed.
    EXPECT_EQ(processor.levelLeft.read(), 0.0f);
    EXPECT_EQ(processor.levelRight.read(), 0.0f);
    ASSERT_NE(processor.presetManager, nullptr);
    // The preset name property exists from the start and is empty, and the preset manager's
    // current preset agrees with it.
    EXPECT_TRUE(processor.apvts.state.hasProperty("presetName"));
    EXPECT_EQ(processor.apvts.state.getProperty("presetName").toString(), "");
    EXPECT_EQ(processor.presetManager->currentPreset.toString(), "");
    EXPECT_EQ(processor.apvts.state.getType().toString(), "Dovel2");
    // The state tree is created with no undo manager.
    EXPECT_EQ(processor.apvts.undoManager, nullptr);
}
} // namespace
