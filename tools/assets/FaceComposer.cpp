/*
 * Renders a mock-up of the plugin face from image files on disk. loadFromDirectory fills an Assets
 * bundle, and compose draws it into one picture. compose stretches the background over the output
 * image, then scales the drawing context so every widget is placed in design coordinates from
 * FaceGeometry. Each control is drawn at a proportion taken from Values, in the editor's stacking
 * order, using small helpers for knob strips, two-thumb ranges and combo text. With
 * outlineControls set, a cyan outline of every control rectangle is drawn on top.
 */
#include "FaceComposer.h"

#include "FaceGeometry.h"

#include <cmath>

using namespace FaceGeometry;

FaceComposer::Assets FaceComposer::loadFromDirectory(const juce::File& dir)
{
    // A file that is missing or unreadable yields an invalid image rather than an error, so the
    // bundle can still be composed with gaps.
    const auto image = [&](const char* name)
    { return juce::ImageFileFormat::loadFrom(dir.getChildFile(name)); };

    Assets a;
    a.background = image("BackgroundPng");
    a.knobStripA = image("KnobStripAPng");
    a.knobStripC = image("KnobStripCPng");
    a.knobStripD = image("KnobStripDPng");
    a.levelStrip = image("LevelStripPng");
    a.saveButton = image("SaveButtonPng");
    a.deleteButton = image("DeleteButtonPng");
    a.previousButton = image("PreviousButtonPng");
    a.nextButton = image("NextButtonPng");
    a.powerButton = image("PowerButtonPng");
    a.compButton = image("CompButtonPng");
    a.sliderThumb = image("SliderThumbPng");
    a.horizontalTrack = image("HorizontalTrackPng");
    a.verticalTrack = image("VerticalTrackPng");

    juce::MemoryBlock font;
    // The typeface is created only when the file loads and is non-empty. Otherwise displayFont
    // stays null and drawComboText draws nothing.
    if (dir.getChildFile("ThinDisplayFont").loadFileAsData(font) && font.getSize() > 0)
        a.displayFont = juce::Typeface::createSystemTypefaceFor(font.getData(), font.getSize());

    return a;
}

void FaceComposer::drawKnob(juce::Graphics& g, const juce::Image& strip, int frameWidth,
                            int frameHeight, float proportion, juce::Rectangle<int> b)
{
    // Maps a proportion in 0..1 onto frames 0..63 of a vertically stacked strip, rounding up. For
    // example, 0.5 gives ceil(31.5) = 32, so the source rectangle starts at 32 * frameHeight.
    const int frame = int(std::ceil(double(proportion) * 63.0));
    g.drawImage(strip, b.getX(), b.getY(), b.getWidth(), b.getHeight(), 0, frame * frameHeight,
                frameWidth, frameHeight);
}

void FaceComposer::drawHorizontalRange(juce::Graphics& g, const Assets& assets,
                                       juce::Rectangle<int> bounds, float start, float end)
{
    // The two-thumb slider's own layout: insets of half and 0.6 of its height, the track reaching
    // 0.36 of the height past each thumb, the thumbs as squares as high as the slider.
    juce::Graphics::ScopedSaveState state(g);
    // The origin moves to the slider's corner, so all positions below are relative to it. The
    // saved state undoes this on return.
    g.setOrigin(bounds.getPosition());
    const int w = bounds.getWidth();
    const int h = bounds.getHeight();
    // Worked case for h = 20 and w = 200: a = 12 and b = 10, giving travel 178. A start of 0.1
    // gives minPos 27.8, an end of 1.0 gives maxPos 188, and k is 7.2.
    const int a = std::min(int(0.6 * h), w);
    const int b = std::min(int(0.5 * h), w - a);
    const int travel = w - a - b;
    const float minPos = float(b) + start * float(travel);
    const float maxPos = float(b) + end * float(travel);
    const double k = 0.36 * h;
    const juce::Rectangle<float> track(float(minPos - k), float((-7 - h) / 5),
                                       float((maxPos - (minPos - k)) + k), float(h));
    g.drawImage(assets.horizontalTrack, track, juce::RectanglePlacement::stretchToFit);
    const float s = float(h);
    g.drawImage(assets.sliderThumb, {minPos - 0.5f * s, 1.0f, s, s},
                juce::RectanglePlacement::stretchToFit);
    g.drawImage(assets.sliderThumb, {maxPos - 0.4f * s, 1.0f, s, s},
                juce::RectanglePlacement::stretchToFit);
}

void FaceComposer::drawVerticalRange(juce::Graphics& g, const Assets& assets,
                                     juce::Rectangle<int> bounds, double lowHz, double highHz)
{
    juce::Graphics::ScopedSaveState state(g);
    g.setOrigin(bounds.getPosition());
    const int w = bounds.getWidth();
    // The travel is the slider's height less one square thumb of side w, so a thumb at either end
    // stays inside the bounds.
    const int height = bounds.getHeight() - std::min(w, bounds.getHeight());
    // The proportion is inverted so that higher frequencies sit nearer the top. A proportion of 1
    // lands at y = 0, and a proportion of 0 lands at the bottom of the travel.
    const float minPos = float(height) * (1.0f - crossoverProportion(lowHz));
    const float maxPos = float(height) * (1.0f - crossoverProportion(highHz));
    const juce::Rectangle<float> track(float(height / 6.7), maxPos + float(height / 7),
                                       float(w / 8), minPos - maxPos);
    g.drawImage(assets.verticalTrack, track, juce::RectanglePlacement::stretchToFit);
    const float s = float(w);
    g.drawImage(assets.sliderThumb, {0.0f, minPos, s, s}, juce::RectanglePlacement::stretchToFit);
    g.drawImage(assets.sliderThumb, {0.0f, maxPos, s, s}, juce::RectanglePlacement::stretchToFit);
}

void FaceComposer::drawComboText(juce::Graphics& g, const Assets& assets, const juce::String& text,
                                 juce::Rectangle<int> bounds)
{
    // Without a loaded display font, the combo box shows only what the background provides.
    if (assets.displayFont == nullptr)
        return;

#if JUCE_MAJOR_VERSION >= 8
    // JUCE 8 builds fonts from FontOptions, while older versions set the height on the Font. Both
    // give a height of 0.75 of the box.
    juce::Font font {juce::FontOptions(assets.displayFont).withHeight(bounds.getHeight() * 0.75f)};
#else
    juce::Font font {assets.displayFont};
    font.setHeight(float(bounds.getHeight()) * 0.75f);
#endif
    g.setFont(font);
    g.setColour(juce::Colour(0xffc7bdd1));
    // The text is inset 6 pixels on each side and left-aligned, and the final true shortens
    // overlong names with an ellipsis.
    g.drawText(text, bounds.reduced(6, 0), juce::Justification::centredLeft, true);
}

juce::Image FaceComposer::compose(const Assets& assets, const Values& v, float scale,
                                  bool outlineControls)
{
    juce::Image face(juce::Image::ARGB, juce::roundToInt(float(canvasWidth) * scale),
                     juce::roundToInt(float(canvasHeight) * scale), true);
    juce::Graphics g(face);
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    // The background is drawn at the output size before the scale transform is added. Everything
    // after that is given in design coordinates and scaled by the transform.
    g.drawImage(assets.background, 0, 0, face.getWidth(), face.getHeight(), 0, 0,
                assets.background.getWidth(), assets.background.getHeight());
    g.addTransform(juce::AffineTransform::scale(scale));

    // A made-up pumping gain curve where the editor draws the live one.
    {
        juce::Path curve;
        const auto r = gainDisplay.toFloat();
        for (int x = 0; x < gainDisplay.getWidth(); ++x)
        {
            // The curve repeats every 46.75 pixels. In the first quarter of each period the gain
            // dips along a sine to 0.45. For the remaining three quarters it climbs back
            // quadratically, starting at 0.45 at phase 0.25, so the two pieces meet.
            const float phase = std::fmod(float(x) / 46.75f, 1.0f);
            const float gain = phase < 0.25f
                                   ? 1.0f - 0.55f * std::sin(phase * 6.2831853f)
                                   : 1.0f - 0.55f * std::pow(1.0f - (phase - 0.25f) / 0.75f, 2.0f);
            // A gain of 1 maps to the top edge, and lower gains map further down, over 0.99 of the
            // display's height.
            const juce::Point<float> p(r.getX() + float(x),
                                       r.getY() + (1.0f - gain) * r.getHeight() * 0.99f);
            if (x == 0)
                curve.startNewSubPath(p);
            else
                curve.lineTo(p);
        }
        g.setColour(juce::Colours::white);
        g.strokePath(curve, juce::PathStrokeType(4.0f));
    }

    // Stacking order of the editor: later children lie above earlier ones.
    if (v.syncRateShown)
        drawKnob(g, assets.knobStripA, knobA.frameWidth, knobA.frameHeight, v.rate, syncRateKnob);
    drawKnob(g, assets.knobStripD, faderD.frameWidth, faderD.frameHeight, v.comp, compSlider);
    drawKnob(g, assets.knobStripA, knobA.frameWidth, knobA.frameHeight, v.gain, gainKnob);
    if (!v.syncRateShown)
        drawKnob(g, assets.knobStripA, knobA.frameWidth, knobA.frameHeight, v.rate, rateKnob);
    drawKnob(g, assets.knobStripA, knobA.frameWidth, knobA.frameHeight, v.depth, depthKnob);
    drawKnob(g, assets.knobStripC, knobC.frameWidth, knobC.frameHeight, v.attackBias,
             attackBiasKnob);
    drawKnob(g, assets.knobStripC, knobC.frameWidth, knobC.frameHeight, v.releaseBias,
             releaseBiasKnob);
    drawComboText(g, assets, v.division, divisionBox);

    for (auto [strip, level] :
         {std::pair {leftLevelStrip(), v.levelLeft}, {rightLevelStrip(), v.levelRight}})
    {
        // Levels use a 64-frame strip with rounding rather than rounding up. For example, 0.7 * 63
        // = 44.1 selects frame 44, and the result is clamped so out-of-range levels stay on the
        // strip.
        const int frame = juce::jlimit(0, 63, juce::roundToInt(level * 63.0f));
        const int fh = assets.levelStrip.getHeight() / 64;
        g.drawImage(assets.levelStrip, strip.getX(), strip.getY(), strip.getWidth(),
                    strip.getHeight(), 0, frame * fh, assets.levelStrip.getWidth(), fh);
    }

    drawComboText(g, assets, v.presetName, presetBox);

    for (auto [image, bounds, down] : {std::tuple {assets.saveButton, saveButton, false},
                                       {assets.deleteButton, deleteButton, false},
                                       {assets.previousButton, previousButton, v.previousPressed},
                                       {assets.nextButton, nextButton, false}})
    {
        // The down flag chooses which 16-pixel band of the button picture is shown. Only the
        // previous button can appear pressed.
        g.drawImage(image, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() / 2,
                    0, down ? 16 : 0, 16, 16);
    }

    for (auto [image, bounds, on] : {std::tuple {assets.powerButton, powerButton, v.powerOn},
                                     {assets.compButton, compButton, v.compOn}})
    {
        // Each toggle picture holds two states stacked vertically. The lower half is shown when
        // the toggle is on.
        const int half = image.getHeight() / 2;
        g.drawImage(image, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 0,
                    on ? half : 0, image.getWidth(), half);
    }

    // The range sliders are drawn after the knobs and buttons, so their thumbs lie above anything
    // they overlap.
    drawHorizontalRange(g, assets, attackAngleSlider, v.attackAngleStart, v.attackAngleEnd);
    drawHorizontalRange(g, assets, releaseAngleSlider, v.releaseAngleStart, v.releaseAngleEnd);
    drawVerticalRange(g, assets, crossoverSlider, v.lowCrossoverHz, v.highCrossoverHz);

    if (outlineControls)
    {
        const juce::Rectangle<int> all[] = {
            presetBox,      saveButton,      deleteButton, previousButton,    nextButton,
            powerButton,    compButton,      compSlider,   attackAngleSlider, releaseAngleSlider,
            divisionBox,    crossoverSlider, depthKnob,    rateKnob,          gainKnob,
            attackBiasKnob, releaseBiasKnob, gainDisplay,  leftLevelStrip(),  rightLevelStrip()};
        g.setColour(juce::Colours::cyan.withAlpha(0.8f));
        // The 0.6 line thickness is in design units and grows with the scale transform.
        for (auto r : all)
            g.drawRect(r.toFloat(), 0.6f);
    }

    return face;
}
