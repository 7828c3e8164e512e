#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz targets: each takes one input, feeds it to the engine the way a host or the user's disk
// would, and aborts when it finds the engine in a state that must not happen. libFuzzer calls them
// through FuzzEntry.cpp; the replay test runs them over the committed corpus in every build.
namespace fuzz
{
// The input is the blob a host hands to setStateInformation.
int stateInformation(const std::uint8_t* data, std::size_t size);

// The input is the content of a preset file in the preset folder, loaded by name.
int presetFile(const std::uint8_t* data, std::size_t size);
} // namespace fuzz
