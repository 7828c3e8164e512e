#pragma once

#include "engine/ParameterIDs.h"

#include <array>
#include <span>
#include <stdexcept>

// Every parameter of the plug-in in host order: its position here is its index in the processor
// and in every host. The processor's layout is built from this table alone, and tests and tools
// read it rather than writing the numbers out again. Changing an entry changes saved projects,
// presets and automation: the table is part of the plug-in's public face.
//
// All values are plain, as the engine reads them: dB, Hz, 0 or 1 for a switch, the index of a
// choice.
namespace ParameterTable
{
enum class Kind
{
    toggle, // juce::AudioParameterBool
    number, // juce::AudioParameterFloat
    choice  // juce::AudioParameterChoice
};

struct Parameter
{
    const juce::String& id; // also the name that hosts show
    Kind kind;
    float start;
    float end;
    float interval; // values snap to multiples of it, counted from start
    float defaultValue;
    float skew;
    std::span<const char* const> choices; // a choice's texts, index 0 first; empty otherwise
};

constexpr Parameter toggle(const juce::String& id, bool defaultOn)
{
    return {id, Kind::toggle, 0.0f, 1.0f, 1.0f, defaultOn ? 1.0f : 0.0f, 1.0f, {}};
}

// A linear range (skew 1).
constexpr Parameter number(const juce::String& id, float start, float end, float interval,
                           float defaultValue)
{
    return {id, Kind::number, start, end, interval, defaultValue, 1.0f, {}};
}

constexpr Parameter choice(const juce::String& id, std::span<const char* const> texts,
                           int defaultIndex)
{
    const auto lastIndex = static_cast<float>(texts.size() - 1);
    return {id, Kind::choice, 0.0f, lastIndex, 1.0f, static_cast<float>(defaultIndex), 1.0f, texts};
}

// clang-format off
inline constexpr std::array parameters {
    toggle(ParamID::FlushOn,                 true),
    toggle(ParamID::CompOn,                  false),
    toggle(ParamID::FlushSyncOn,             true),
    number(ParamID::FlushDepth,              0.0f,     1.0f,  0.01f,     0.5f),
    number(ParamID::FlushGain,             -12.0f,    12.0f,  0.1f,      0.0f),
    number(ParamID::FlushComp,              -5.0f,    48.0f,  0.1f,      0.0f),
    number(ParamID::FlushAtackBias,          0.0f,     2.0f,  0.01f,     0.5f),
    number(ParamID::FlushReleaseBias,        0.0f,     2.0f,  0.01f,     0.5f),
    number(ParamID::FlushAtackAngleStart,    0.0f,     1.0f,  0.01f,     0.1f),
    number(ParamID::FlushAtackAngleEnd,      0.0f,     1.0f,  0.01f,     1.0f),
    number(ParamID::FlushReleaseAngleStart,  0.0f,     1.0f,  0.01f,     0.1f),
    number(ParamID::FlushReleaseAngleEnd,    0.0f,     1.0f,  0.01f,     1.0f),
    number(ParamID::FlushRate,               0.01f,   20.0f,  0.01f,     5.0f),
    choice(ParamID::FlushRateSync,           tempoDivisionNames, 3),
    number(ParamID::LowMidCrossoverFreq,    20.0f, 20000.0f,  1.0f,     20.0f),
    number(ParamID::MidHighCrossoverFreq,   20.0f, 20000.0f,  1.0f,  20000.0f),
    choice(ParamID::TimeRateSync,            tempoDivisionNames, 3),
};
// clang-format on

// The entry of a parameter ID. An ID that names no parameter is a programming error, and throws.
inline const Parameter& find(const juce::String& id)
{
    for (const auto& parameter : parameters)
        if (parameter.id == id)
            return parameter;
    throw std::invalid_argument("no parameter " + id.toStdString());
}
} // namespace ParameterTable
