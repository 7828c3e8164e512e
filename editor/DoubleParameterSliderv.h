#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A vertical two-thumb slider that edits a pair of parameters: the lower thumb the first, the
// upper thumb the second. It owns the look-and-feel that draws it from its track and thumb images.
class DoubleParameterSliderv : public juce::Slider
{
public:
    class DoubleParameterLookAndFeelv : public juce::LookAndFeel_V4
    {
    public:
        // Where the track and the two thumbs go for the drawing arguments that JUCE passes.
        struct Geometry
        {
            juce::Rectangle<float> track;
            juce::Rectangle<float> minThumb;
            juce::Rectangle<float> maxThumb;
        };

        DoubleParameterLookAndFeelv();
        ~DoubleParameterLookAndFeelv() override;

        void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                              float sliderPos, float minSliderPos, float maxSliderPos,
                              juce::Slider::SliderStyle style, juce::Slider& slider) override;
        void drawLinearSliderThumb(juce::Graphics& g, int x, int y, int width, int height,
                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                   juce::Slider::SliderStyle style, juce::Slider& slider) override;
        juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

        // The thumbs are as large as the slider is wide and hang below their positions; the
        // bottom inset keeps the lowest thumb inside the component.
        static juce::Rectangle<int> sliderBoundsFor(int componentWidth, int componentHeight);
        static Geometry geometryFor(int x, int y, int width, int height, float minSliderPos,
                                    float maxSliderPos);

        juce::Image trackImage;
        juce::Image thumbImage;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DoubleParameterLookAndFeelv)
    };

    DoubleParameterSliderv(juce::AudioProcessorValueTreeState& apvts, juce::Range<double> range);
    ~DoubleParameterSliderv() override;

    // Binds the lower thumb to minParamID and the upper thumb to maxParamID.
    void setParams(const juce::String& minParamID, const juce::String& maxParamID);

private:
    juce::AudioProcessorValueTreeState& apvts;
    std::unique_ptr<juce::ParameterAttachment> minAttachment;
    std::unique_ptr<juce::ParameterAttachment> maxAttachment;
    DoubleParameterLookAndFeelv sliderLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DoubleParameterSliderv)
};
