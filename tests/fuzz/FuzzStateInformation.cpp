// Fuzz target: arbitrary bytes as a host's saved state.

#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzTargets.h"

#include <limits>

namespace
{
struct StateFixture
{
    StateFixture() { processor.prepareToPlay(48000.0, 64); }

    CorvexAudioProcessor processor;
    CorvexAudioProcessor reopened;
};

StateFixture& stateFixture()
{
    // Never destroyed: libFuzzer may leave the process from anywhere.
    static auto* instance = new StateFixture();
    return *instance;
}
} // namespace

int fuzz::stateInformation(const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t)std::numeric_limits<int>::max())
        return 0;

    auto& f = stateFixture();
    restoreDefaults(f.processor);

    f.processor.setStateInformation(data, (int)size);
    requireSoundParameters(f.processor, "after setStateInformation");

    // What was taken saves and restores to the same values.
    juce::MemoryBlock saved;
    f.processor.getStateInformation(saved);
    restoreDefaults(f.reopened);
    f.reopened.setStateInformation(saved.getData(), (int)saved.getSize());
    requireSameParameters(f.processor, f.reopened, "saved state restored");

    requireFiniteAudio(f.processor);
    return 0;
}
