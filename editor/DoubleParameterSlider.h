#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A horizontal two-thumb slider that edits a pair of parameters: the left thumb the first, the
// right thumb the second. It owns the look-and-feel that draws it from its track and thumb images.
class DoubleParameterSlider : public juce::Slider
{
public:
    class DoubleParameterLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        // Where the track and the two thumbs go for the drawing arguments that JUCE passes.
        struct Geometry
        {
            juce::Rectangle<float> track;
            juce::Rectangle<float> minThumb;
            juce::Rectangle<float> maxThumb;
        };

        DoubleParameterLookAndFeel();
        ~DoubleParameterLookAndFeel() override;

        void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                              float sliderPos, float minSliderPos, float maxSliderPos,
                              juce::Slider::SliderStyle style, juce::Slider& slider) override;
        void drawLinearSliderThumb(juce::Graphics& g, int x, int y, int width, int height,
                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                   juce::Slider::SliderStyle style, juce::Slider& slider) override;
        juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

        // The thumbs are as large as the slider is high; the insets keep them inside the
        // component at both ends of their travel.
        static juce::Rectangle<int> sliderBoundsFor(int componentWidth, int componentHeight);
        static Geometry geometryFor(int x, int y, int width, int height, float minSliderPos,
                                    float maxSliderPos);

        // The rows of a slider of the given height that the track and the thumbs can paint,
        // wherever the thumbs stand; empty when neither picture loaded.
        juce::Range<float> paintedRowsFor(int componentHeight) const;

        juce::Image trackImage;
        juce::Image thumbImage;

    private:
        // Rows of each picture that hold any paint, found once when the pictures load.
        juce::Range<int> trackPaintedRows;
        juce::Range<int> thumbPaintedRows;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DoubleParameterLookAndFeel)
    };

    DoubleParameterSlider(juce::AudioProcessorValueTreeState& apvts, juce::Range<double> range);
    ~DoubleParameterSlider() override;

    // Binds the left thumb to minParamID and the right thumb to maxParamID.
    void setParams(const juce::String& minParamID, const juce::String& maxParamID);

    // Takes the mouse only in the rows its track and thumbs paint: the slider's empty upper rows
    // lie over the lower edge of the bias knobs.
    bool hitTest(int x, int y) override;

private:
    juce::AudioProcessorValueTreeState& apvts;
    std::unique_ptr<juce::ParameterAttachment> minAttachment;
    std::unique_ptr<juce::ParameterAttachment> maxAttachment;
    DoubleParameterLookAndFeel sliderLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DoubleParameterSlider)
};
