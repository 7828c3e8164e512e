// libFuzzer's entry points for one fuzz target, chosen at compile time with DOVEL2_FUZZ_TARGET.

#include "fuzz/FuzzTargets.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The processor's parameter tree runs timers: JUCE's message manager must exist for the whole
    // run. It is never shut down, as libFuzzer may end the process from any point.
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused(juceInitialiser);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::DOVEL2_FUZZ_TARGET(data, size);
}
