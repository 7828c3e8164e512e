/*
 * Draws the pictures for the buttons, the slider thumb and the slider tracks. Each button picture
 * stacks two states, with the normal or off state on top and the pressed or on state below. The
 * power and compressor states match their controls' 37 x 34 and 60 x 54 rectangles, and a preset
 * button's 16 x 32 picture holds two 16 x 16 states. One per-state routine draws both halves,
 * either from a given area or after the origin moves. The thumb and horizontal track take their
 * sizes from FaceGeometry so they line up with the background.
 */
#include "WidgetPainter.h"

#include "FaceGeometry.h"
#include "Glow.h"
#include "Palette.h"

namespace
{
// Curved joins and rounded ends, shared by every stroked outline here.
juce::PathStrokeType roundStroke(float width)
{
    return {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}
} // namespace

juce::Image WidgetPainter::presetButton(PresetIcon icon)
{
    juce::Image image(juce::Image::ARGB, 16, 32, true);
    juce::Graphics g(image);
    paintPresetIcon(g, icon, false);
    // Moving the origin 16 rows down lets the same icon coordinates, all between 0 and 16, draw
    // the pressed state in the lower half. Nothing is drawn after this, so no state needs
    // restoring.
    g.setOrigin(0, 16);
    paintPresetIcon(g, icon, true);
    return image;
}

void WidgetPainter::paintPresetIcon(juce::Graphics& g, PresetIcon icon, bool pressed)
{
    // Pressed: the icon lights up on a small accent pad.
    if (pressed)
    {
        g.setColour(Palette::accent.withAlpha(0.85f));
        // The pad spans 0.5 to 15.5 on both axes, inside the 16 x 16 state.
        g.fillRoundedRectangle(0.5f, 0.5f, 15.0f, 15.0f, 3.5f);
    }

    const juce::Colour ink = pressed ? Palette::white : Palette::lavender;
    g.setColour(ink);
    juce::Path p;

    switch (icon)
    {
    case PresetIcon::previous:
        // Each triangle is filled and then stroked 1 px wide with round joins, which rounds its
        // points; previous has its tip at x 4 pointing left, next has its tip at x 12 pointing
        // right.
        p.addTriangle(11.0f, 3.5f, 11.0f, 12.5f, 4.0f, 8.0f);
        g.fillPath(p);
        g.strokePath(p, roundStroke(1.0f));
        break;
    case PresetIcon::next:
        p.addTriangle(5.0f, 3.5f, 5.0f, 12.5f, 12.0f, 8.0f);
        g.fillPath(p);
        g.strokePath(p, roundStroke(1.0f));
        break;
    case PresetIcon::save:
    {
        // A floppy disk: outline with a clipped corner, shutter and label.
        p.startNewSubPath(3.0f, 3.0f);
        p.lineTo(10.5f, 3.0f);
        p.lineTo(13.0f, 5.5f);
        p.lineTo(13.0f, 13.0f);
        p.lineTo(3.0f, 13.0f);
        p.closeSubPath();
        g.strokePath(p, roundStroke(1.6f));
        // The shutter starts on the outline's top edge at y 3, so it joins the stroked outline.
        g.fillRect(5.5f, 3.0f, 4.5f, 3.5f);
        g.fillRoundedRectangle(5.0f, 9.0f, 6.0f, 4.0f, 0.8f);
        break;
    }
    case PresetIcon::remove:
        // Two separate sub-paths make the cross, so the strokes meet only where the lines cross at
        // (8, 8).
        p.startNewSubPath(4.5f, 4.5f);
        p.lineTo(11.5f, 11.5f);
        p.startNewSubPath(11.5f, 4.5f);
        p.lineTo(4.5f, 11.5f);
        g.strokePath(p, roundStroke(2.2f));
        break;
    }
}

juce::Image WidgetPainter::powerButton()
{
    juce::Image image(juce::Image::ARGB, 37, 68, true);
    juce::Graphics g(image);
    paintPowerState(g, {0.0f, 0.0f, 37.0f, 34.0f}, false);
    paintPowerState(g, {0.0f, 34.0f, 37.0f, 34.0f}, true);
    return image;
}

void WidgetPainter::paintPowerState(juce::Graphics& g, juce::Rectangle<float> area, bool on)
{
    // The key is inset 3 px at the sides and 2.5 px top and bottom, 31 x 29 in a 37 x 34 state;
    // its shadow is the key grown 1 px and moved 1 px down.
    const auto key = area.reduced(3.0f, 2.5f);
    const float r = 7.0f;

    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRoundedRectangle(key.translated(0.0f, 1.0f).expanded(1.0f), r + 1.0f);
    g.setGradientFill(juce::ColourGradient(on ? juce::Colour(0xff3a2846) : juce::Colour(0xff34323a),
                                           key.getCentreX(), key.getY(), juce::Colour(0xff121116),
                                           key.getCentreX(), key.getBottom(), false));
    g.fillRoundedRectangle(key, r);
    g.setColour(on ? Palette::accent : juce::Colour(0xff5c5766));
    // Reducing by 0.75 and stroking 1.5 wide keeps the outline's outer edge on the key's edge.
    g.drawRoundedRectangle(key.reduced(0.75f), r, 1.5f);

    // The power symbol: an open ring with a bar.
    const auto c = key.getCentre();
    const float rr = 7.0f;
    juce::Path sym;
    // The arc runs clockwise from 0.75 rad to 2π - 0.75 rad, measured from twelve o'clock, leaving
    // a 1.5 rad gap at the top. The ring is centred 0.5 px low, so its top would lie 6.5 px above
    // the key centre. The bar, from 8 px to 1 px above the centre, passes through that gap.
    sym.addCentredArc(c.x, c.y + 0.5f, rr, rr, 0.0f, 0.75f,
                      2.0f * juce::MathConstants<float>::pi - 0.75f, true);
    sym.startNewSubPath(c.x, c.y - rr - 1.0f);
    sym.lineTo(c.x, c.y - 1.0f);

    if (on)
    {
        // Only the on state glows; the glow goes down first so the white stroke lands on top of
        // it.
        Glow::strokeGlow(g, sym, 2.4f, Palette::accentHot, 4, 1.2f, 0.16f);
        g.setColour(Palette::white);
    }
    else
    {
        g.setColour(Palette::textMuted);
    }

    g.strokePath(sym, roundStroke(2.4f));
}

juce::Image WidgetPainter::compButton(const FaceFonts& fonts)
{
    juce::Image image(juce::Image::ARGB, 60, 108, true);
    juce::Graphics g(image);
    paintCompState(g, fonts, {0.0f, 0.0f, 60.0f, 54.0f}, false);
    paintCompState(g, fonts, {0.0f, 54.0f, 60.0f, 54.0f}, true);
    return image;
}

void WidgetPainter::paintCompState(juce::Graphics& g, const FaceFonts& fonts,
                                   juce::Rectangle<float> area, bool on)
{
    // The key is inset 6 px at the sides and 7 px top and bottom, 48 x 40 in a 60 x 54 state.
    const auto key = area.reduced(6.0f, 7.0f);
    const float r = 6.0f;

    // Three shadow layers, largest first, each grown 1 px more and all 2 px down, darken towards
    // the key's edge where they overlap.
    for (int i = 3; i >= 1; --i)
    {
        g.setColour(juce::Colours::black.withAlpha(0.18f));
        g.fillRoundedRectangle(key.expanded(float(i)).translated(0.0f, 2.0f), r + float(i));
    }

    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff45424c), key.getCentreX(), key.getY(),
                                           juce::Colour(0xff16151a), key.getCentreX(),
                                           key.getBottom(), false));
    g.fillRoundedRectangle(key, r);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff8d8696), key.getCentreX(), key.getY(),
                                           juce::Colour(0xff0d0c10), key.getCentreX(),
                                           key.getBottom(), false));
    g.drawRoundedRectangle(key.reduced(0.75f), r, 1.5f);

    // An LED bar across the top of the key.
    const auto led = juce::Rectangle<float>(key.getWidth() * 0.5f, 4.0f)
                         .withCentre({key.getCentreX(), key.getY() + 9.0f});
    if (on)
    {
        juce::Path ledPath;
        ledPath.addRoundedRectangle(led, 2.0f);
        Glow::fillGlow(g, ledPath, Palette::accentHot, 4, 1.3f, 0.18f);
        g.setColour(Palette::accentHot);
        g.fillPath(ledPath);
        g.setColour(juce::Colour(0xffffc4da));
        // A lighter inner strip, 3 px shorter at each end and 1.3 px thinner top and bottom, forms
        // the lit LED's bright core.
        g.fillRoundedRectangle(led.reduced(3.0f, 1.3f), 1.0f);
    }
    else
    {
        g.setColour(juce::Colour(0xff3b1426));
        g.fillRoundedRectangle(led, 2.0f);
    }

    g.setColour(on ? Palette::white : Palette::lavenderDim);
    g.setFont(fonts.labelFont(11.0f, 0.08f));
    // The text box leaves 14 px above for the LED and 4 px below, 22 px tall; drawText is told not
    // to shorten the word with an ellipsis.
    g.drawText("COMP", key.withTrimmedTop(14.0f).withTrimmedBottom(4.0f).toNearestInt(),
               juce::Justification::centred, false);
}

juce::Image WidgetPainter::sliderThumb()
{
    const int size = FaceGeometry::thumbImageSize;
    const float c = float(size) * 0.5f;
    // A disc 38 px across in a 102 px square leaves room for the shadow, whose largest layer is 56
    // px across.
    const float r = FaceGeometry::thumbDiscRadius;
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);

    for (int i = 6; i >= 1; --i)
    {
        g.setColour(juce::Colours::black.withAlpha(0.11f));
        // Each shadow disc is 3 px wider than the last and sits 3 px below the centre.
        g.fillEllipse(juce::Rectangle<float>(2.0f * r + float(i) * 3.0f, 2.0f * r + float(i) * 3.0f)
                          .withCentre({c, c + 3.0f}));
    }

    const auto disc = juce::Rectangle<float>(2.0f * r, 2.0f * r).withCentre({c, c});
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff2eef6), c, c - r,
                                           juce::Colour(0xff8e8299), c, c + r, false));
    g.fillEllipse(disc);
    g.setColour(juce::Colour(0xff2a2431));
    g.drawEllipse(disc.reduced(1.0f), 2.0f);

    // The inner well is inset 0.42 r (about 8 px) per side, about 22 px across; the accent dot
    // loses 22% of that width per side, leaving about 12 px.
    const auto inner = disc.reduced(r * 0.42f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff1c1722), c, c - r * 0.5f,
                                           juce::Colour(0xff3b3044), c, c + r * 0.5f, false));
    g.fillEllipse(inner);
    g.setColour(Palette::accentHot);
    g.fillEllipse(inner.reduced(inner.getWidth() * 0.22f));
    return image;
}

juce::Image WidgetPainter::horizontalTrack()
{
    const int w = 171;
    const int h = 94;
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);

    // The selected range: a translucent accent band along the thumbs' centre line.
    const float cy = FaceGeometry::horizontalTrackCentreRow(h, 62);
    const float half = 12.0f;
    // The band is inset 3 px at each end and 24 px tall; a corner radius of half its height makes
    // its ends fully round.
    const auto band = juce::Rectangle<float>(3.0f, cy - half, float(w) - 6.0f, 2.0f * half);

    juce::Path bandPath;
    bandPath.addRoundedRectangle(band, half);
    Glow::fillGlow(g, bandPath, Palette::accent, 3, 1.0f, 0.12f);
    g.setGradientFill(juce::ColourGradient(Palette::accent.withAlpha(0.85f), 0.0f, cy - half,
                                           Palette::plate.withAlpha(0.85f), 0.0f, cy + half,
                                           false));
    g.fillPath(bandPath);
    g.setColour(Palette::accentHot.withAlpha(0.9f));
    // The bright centre line is shorter than the band by one band height, 141 of 165 px, so it
    // stops where the rounded ends begin.
    g.fillRoundedRectangle(band.withSizeKeepingCentre(band.getWidth() - 2.0f * half, 5.0f), 2.5f);
    return image;
}

juce::Image WidgetPainter::verticalTrack()
{
    // A glowing line, opaque in the middle and translucent at its edges; no pixel is fully
    // transparent.
    const int w = 11;
    const int h = 171;
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    // One alpha per column, symmetric about column 5; columns 4 to 6 also switch to the hotter
    // accent.
    const float alpha[w] = {0.22f, 0.35f, 0.55f, 0.8f, 1.0f, 1.0f, 1.0f, 0.8f, 0.55f, 0.35f, 0.22f};

    for (int x = 0; x < w; ++x)
    {
        const bool core = x >= 4 && x <= 6;
        g.setColour((core ? Palette::accentHot : Palette::accent).withAlpha(alpha[x]));
        // Each column is a 1 px wide rectangle over all 171 rows, so the line looks the same along
        // its whole length.
        g.fillRect(x, 0, 1, h);
    }

    return image;
}
