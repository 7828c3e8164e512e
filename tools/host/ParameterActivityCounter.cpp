/*
 * Registers as a listener on every parameter for its own lifetime. It counts value changes and
 * gestures in atomics and records in one bitmask which of the first 64 indices changed.
 */
#include "tools/host/ParameterActivityCounter.h"

ParameterActivityCounter::ParameterActivityCounter(juce::AudioProcessor& processor)
    : parameters(processor.getParameters())
{
    for (auto* parameter : parameters)
        parameter->addListener(this);
}

ParameterActivityCounter::~ParameterActivityCounter()
{
    for (auto* parameter : parameters)
        parameter->removeListener(this);
}

juce::Array<int> ParameterActivityCounter::getChangedIndices() const
{
    juce::Array<int> indices;
    const auto mask = changedMask.load();
    for (int i = 0; i < 64; ++i)
        if ((mask >> i) & 1u)
            indices.add(i);
    return indices;
}

void ParameterActivityCounter::parameterValueChanged(int parameterIndex, float)
{
    ++valueChanges;
    // Every change is counted, but an index of 64 or above sets no bit.
    if (parameterIndex >= 0 && parameterIndex < 64)
        changedMask.fetch_or(juce::uint64 {1} << parameterIndex);
}

void ParameterActivityCounter::parameterGestureChanged(int, bool)
{
    ++gestures;
}
