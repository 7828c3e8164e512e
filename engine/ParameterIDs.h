#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The parameter IDs are stored in saved states and preset files and identify the parameters to the
// hosts (the VST3 wrapper hashes them into automation IDs): never change a value.
namespace ParamID
{
inline const juce::String FlushOn {"FlushOn"};
inline const juce::String CompOn {"CompOn"};
inline const juce::String FlushSyncOn {"FlushSyncOn"};
inline const juce::String FlushDepth {"FlushDepth"};
inline const juce::String FlushGain {"FlushGain"};
inline const juce::String FlushAtackBias {"FlushAtackBias"};
inline const juce::String FlushReleaseBias {"FlushReleaseBias"};
inline const juce::String FlushAtackAngleStart {"FlushAtackAngleStart"};
inline const juce::String FlushAtackAngleEnd {"FlushAtackAngleEnd"};
inline const juce::String FlushReleaseAngleStart {"FlushReleaseAngleStart"};
inline const juce::String FlushReleaseAngleEnd {"FlushReleaseAngleEnd"};
inline const juce::String FlushComp {"FlushComp"};
inline const juce::String FlushRate {"FlushRate"};
inline const juce::String FlushRateSync {"FlushRateSync"};
inline const juce::String TimeRateSync {"TimeRateSync"};
inline const juce::String LowMidCrossoverFreq {"LowMidCrossoverFreq"};
inline const juce::String MidHighCrossoverFreq {"MidHighCrossoverFreq"};
} // namespace ParamID

// The tempo divisions, in whole notes ("1/4" is a quarter note); the texts of both choice
// parameters. Usable at compile time, for the parameter table.
inline constexpr std::array<const char*, 9> tempoDivisionNames {"1/32", "1/16", "1/8", "1/4", "1/2",
                                                                "1",    "2",    "4",   "8"};
inline const juce::StringArray tempoDivisionChoices {tempoDivisionNames.data(),
                                                     static_cast<int>(tempoDivisionNames.size())};

// Length of one modulation cycle in quarter notes for each entry of tempoDivisionChoices.
inline constexpr std::array<float, 9> beatsPerCycle {0.125f, 0.25f, 0.5f,  1.0f, 2.0f,
                                                     4.0f,   8.0f,  16.0f, 32.0f};
static_assert(beatsPerCycle.size() == tempoDivisionNames.size());
