#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Geometry shared by the background and the widget pictures. The background carries every scale
// and label, so it has to know exactly where each film strip draws its knob once the editor has
// stretched a frame into the control's rectangle; keeping both sides on these numbers is what
// lines the printed scales up with the moving parts.
namespace FaceGeometry
{
constexpr int canvasWidth = 401;
constexpr int canvasHeight = 854;
constexpr int numFrames = 64;

// Control rectangles on the 401 x 854 canvas, as the editor lays them out.
inline const juce::Rectangle<int> presetBox {40, 33, 150, 20};
inline const juce::Rectangle<int> saveButton {281, 36, 16, 32};
inline const juce::Rectangle<int> deleteButton {306, 36, 16, 32};
inline const juce::Rectangle<int> previousButton {224, 36, 16, 32};
inline const juce::Rectangle<int> nextButton {246, 36, 16, 32};
inline const juce::Rectangle<int> powerButton {150, 762, 37, 34};
inline const juce::Rectangle<int> compButton {64, 380, 60, 54};
inline const juce::Rectangle<int> compSlider {122, 379, 187, 62};
inline const juce::Rectangle<int> attackAngleSlider {15, 287, 166, 62};
inline const juce::Rectangle<int> releaseAngleSlider {165, 287, 166, 62};
inline const juce::Rectangle<int> divisionBox {285, 136, 100, 33};
inline const juce::Rectangle<int> crossoverSlider {325, 210, 58, 221};
inline const juce::Rectangle<int> depthKnob {50, 465, 102, 94};
inline const juce::Rectangle<int> rateKnob {86, 430, 209, 209};
inline const juce::Rectangle<int> syncRateKnob {86, 435, 209, 209};
inline const juce::Rectangle<int> gainKnob {50, 598, 102, 94};
inline const juce::Rectangle<int> attackBiasKnob {27, 205, 117, 98};
inline const juce::Rectangle<int> releaseBiasKnob {176, 205, 117, 98};
inline const juce::Rectangle<int> gainDisplay {58, 87, 187, 89};
inline const juce::Rectangle<int> levelMeter {297, 50, 270, 120};

// The meter draws each channel's strip at a third of its rectangle, the right channel 9 rows
// lower than the left.
inline juce::Rectangle<int> leftLevelStrip()
{
    return {297, 50, 90, 40};
}
inline juce::Rectangle<int> rightLevelStrip()
{
    return {297, 59, 90, 40};
}

// A rotary value sweeps 300 degrees, from seven o'clock to five o'clock (angles clockwise from
// twelve o'clock, in radians).
constexpr float arcStart = -2.61799388f;
constexpr float arcEnd = 2.61799388f;

inline float arcAngle(float proportion)
{
    return arcStart + (arcEnd - arcStart) * proportion;
}

// One round knob design inside a film-strip frame.
struct RoundKnob
{
    int frameWidth;
    int frameHeight;
    float centreX;
    float centreY;
    float ringRadius; // centre line of the value ring
    float ringWidth;
    float bodyRadius;
};

// Strip A serves the 102 x 94 depth and gain knobs and the 209 x 209 rate knobs. The knob sits
// right of the frame's centre: in the rate knob's rectangle that moves it away from the depth and
// gain knobs that overlap its left part, leaving room for its scale between them.
constexpr RoundKnob knobA {357, 330, 246.0f, 165.0f, 86.0f, 18.0f, 62.0f};

// Strip C serves the two bias knobs (117 x 98), whose lower edge lies under the angle sliders:
// the knob keeps to the upper part of the frame.
constexpr RoundKnob knobC {330, 276, 165.0f, 128.0f, 98.0f, 20.0f, 72.0f};

// Strip D is the compressor's horizontal fader (187 x 62). Its lowest rows lie under the rate
// knob, so the fader keeps to the upper part of the frame.
struct Fader
{
    int frameWidth;
    int frameHeight;
    float trackLeft;  // centre of the cap at the minimum
    float trackRight; // centre of the cap at the maximum
    float trackY;
    float trackHeight;
    float capWidth;
    float capHeight;
};

constexpr Fader faderD {561, 186, 54.0f, 507.0f, 84.0f, 22.0f, 48.0f, 96.0f};

// The level strip: a horizontal bar in the middle rows of each frame.
struct LevelBar
{
    int frameWidth;
    int frameHeight;
    float barTop;
    float barBottom;
    float shortest; // bar length at frame 0
};

constexpr LevelBar levelBar {405, 120, 51.0f, 69.0f, 14.0f};

inline float levelBarLength(int frame)
{
    return levelBar.shortest +
           (float(levelBar.frameWidth) - levelBar.shortest) * float(frame) / float(numFrames - 1);
}

// Maps a point of a frame to the canvas when the frame is stretched into a control's rectangle.
inline juce::Point<float> frameToCanvas(juce::Point<float> p, int frameWidth, int frameHeight,
                                        juce::Rectangle<int> control)
{
    return {float(control.getX()) + p.x * float(control.getWidth()) / float(frameWidth),
            float(control.getY()) + p.y * float(control.getHeight()) / float(frameHeight)};
}

// Where a round knob's centre and radii land in a control's rectangle.
struct PlacedKnob
{
    juce::Point<float> centre;
    float scaleX;
    float scaleY;

    juce::Point<float> at(float angle, float radius) const
    {
        return {centre.x + radius * scaleX * std::sin(angle),
                centre.y - radius * scaleY * std::cos(angle)};
    }
};

inline PlacedKnob place(const RoundKnob& knob, juce::Rectangle<int> control)
{
    return {frameToCanvas({knob.centreX, knob.centreY}, knob.frameWidth, knob.frameHeight, control),
            float(control.getWidth()) / float(knob.frameWidth),
            float(control.getHeight()) / float(knob.frameHeight)};
}

// Two-thumb sliders. The horizontal ones centre their thumb squares (as high as the slider)
// one row below the slider's top; their thumbs travel between the slider's left inset
// (half its height) and its right inset (0.6 of its height).
inline float horizontalThumbCentreY(juce::Rectangle<int> slider)
{
    return float(slider.getY()) + 1.0f + float(slider.getHeight()) * 0.5f;
}

inline float horizontalTravelStart(juce::Rectangle<int> slider)
{
    return float(slider.getX() + int(0.5 * slider.getHeight()));
}

inline float horizontalTravelEnd(juce::Rectangle<int> slider)
{
    return float(slider.getRight() - int(0.6 * slider.getHeight()));
}

// The vertical slider keeps a square as wide as itself at the bottom for its lower thumb; a
// thumb's square hangs below its position.
inline float verticalThumbCentreY(float proportionFromBottom)
{
    const float travel = float(crossoverSlider.getHeight() - crossoverSlider.getWidth());
    return float(crossoverSlider.getY()) + travel * (1.0f - proportionFromBottom) +
           float(crossoverSlider.getWidth()) * 0.5f;
}

// The crossover slider spreads 20 Hz to 20 kHz with a skew of 0.4 towards the low end.
inline float crossoverProportion(double hz)
{
    return float(std::pow((hz - 20.0) / 19980.0, 0.4));
}

// The picture of a thumb: a disc in the middle of the square thumb image.
constexpr int thumbImageSize = 102;
constexpr float thumbDiscRadius = 19.0f;

// The horizontal track image is stretched over the slider's top rows from 7 + height / 5 above the
// slider; the row of the image that meets the thumbs' centre line.
inline float horizontalTrackCentreRow(int trackImageHeight, int sliderHeight)
{
    const float trackTop = float((-7 - sliderHeight) / 5);
    const float thumbCentre = 1.0f + float(sliderHeight) * 0.5f;
    return (thumbCentre - trackTop) * float(trackImageHeight) / float(sliderHeight);
}
} // namespace FaceGeometry
