#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The binding shared by the two-thumb sliders: each thumb follows its own parameter, and every
// user move hands both thumbs back to their parameters.
namespace rangeslider
{
// Binds the maximum thumb first, then the minimum thumb, each taking its parameter's value at
// once. A thumb that is set past the other pushes it along, so a stored minimum above the maximum
// leaves both thumbs at the minimum without writing either parameter. An ID that names no
// parameter leaves that thumb unbound.
inline void bindThumbs(juce::Slider& slider, juce::AudioProcessorValueTreeState& apvts,
                       const juce::String& minParamID, const juce::String& maxParamID,
                       std::unique_ptr<juce::ParameterAttachment>& minAttachment,
                       std::unique_ptr<juce::ParameterAttachment>& maxAttachment)
{
    if (auto* maxParameter = apvts.getParameter(maxParamID))
    {
        maxAttachment = std::make_unique<juce::ParameterAttachment>(
            *maxParameter,
            [&slider](float value) { slider.setMaxValue(value, juce::dontSendNotification, true); },
            nullptr);
        maxAttachment->sendInitialUpdate();
    }
    else
    {
        maxAttachment.reset();
    }

    if (auto* minParameter = apvts.getParameter(minParamID))
    {
        minAttachment = std::make_unique<juce::ParameterAttachment>(
            *minParameter,
            [&slider](float value) { slider.setMinValue(value, juce::dontSendNotification, true); },
            nullptr);
        minAttachment->sendInitialUpdate();
    }
    else
    {
        minAttachment.reset();
    }
}

// Writes both thumbs, minimum first, each as its own complete gesture; a parameter that already
// holds its thumb's value is left alone. Both values are read before either write, because the
// first write moves the thumbs through the attachment's callback.
inline void writeThumbs(const juce::Slider& slider,
                        std::unique_ptr<juce::ParameterAttachment>& minAttachment,
                        std::unique_ptr<juce::ParameterAttachment>& maxAttachment)
{
    const auto minValue = static_cast<float>(slider.getMinValue());
    const auto maxValue = static_cast<float>(slider.getMaxValue());

    if (minAttachment != nullptr)
        minAttachment->setValueAsCompleteGesture(minValue);
    if (maxAttachment != nullptr)
        maxAttachment->setValueAsCompleteGesture(maxValue);
}
} // namespace rangeslider
