/*
 * Renders each film strip as one tall image of 64 frames, with frame 0 at the top. The three
 * public builders each hand a frame painter to strip. Strip clips and shifts the graphics context
 * to one frame at a time and passes the painter the frame index and its proportion. Each painter
 * then draws in frame coordinates taken from the FaceGeometry structs. The knob's value angle
 * comes from arcAngle, the same mapping the background's scales rely on.
 */
#include "KnobStripPainter.h"

#include "Glow.h"
#include "Palette.h"

const KnobStripPainter::BodyStyle KnobStripPainter::graphiteBody {
    juce::Colour(0xff4a474f), juce::Colour(0xff141317), juce::Colour(0xff24222a)};

const KnobStripPainter::BodyStyle KnobStripPainter::purpleBody {
    juce::Colour(0xff6a4a85), juce::Colour(0xff1c1324), juce::Colour(0xff34243f)};

juce::Image KnobStripPainter::strip(int frameWidth, int frameHeight, const FramePainter& paintFrame)
{
    // The image starts cleared to transparent, so anything a frame does not draw stays empty; for
    // knobA it is 357 x 21120 pixels (330 rows x 64 frames).
    juce::Image image(juce::Image::ARGB, frameWidth, frameHeight * FaceGeometry::numFrames, true);
    juce::Graphics g(image);

    for (int frame = 0; frame < FaceGeometry::numFrames; ++frame)
    {
        // Restoring the state after each frame is needed because setOrigin moves relative to the
        // current origin, so the offsets would pile up. The clips would also intersect, leaving
        // nothing drawable after frame 0.
        juce::Graphics::ScopedSaveState state(g);
        // The clip is set before the origin moves, so it is in image coordinates; it keeps wide
        // glows and shadows out of the neighbouring frames.
        g.reduceClipRegion(0, frame * frameHeight, frameWidth, frameHeight);
        g.setOrigin(0, frame * frameHeight);
        // Dividing by 63 makes frame 0 exactly 0 and frame 63 exactly 1; frame 32, for example,
        // gets 32 / 63 ≈ 0.508.
        paintFrame(g, frame, float(frame) / float(FaceGeometry::numFrames - 1));
    }

    return image;
}

juce::Image KnobStripPainter::roundKnobStrip(const FaceGeometry::RoundKnob& knob,
                                             const BodyStyle& style)
{
    // These lambdas run only inside strip, before this function returns, so capturing knob and
    // style by reference stays valid.
    return strip(knob.frameWidth, knob.frameHeight,
                 [&](juce::Graphics& g, int, float p) { paintRoundKnob(g, knob, style, p); });
}

juce::Image KnobStripPainter::faderStrip(const FaceGeometry::Fader& fader)
{
    return strip(fader.frameWidth, fader.frameHeight,
                 [&](juce::Graphics& g, int, float p) { paintFader(g, fader, p); });
}

juce::Image KnobStripPainter::levelStrip(const FaceGeometry::LevelBar& bar)
{
    // The level painter ignores the proportion and works from the frame index, which is what
    // levelBarLength takes.
    return strip(bar.frameWidth, bar.frameHeight,
                 [&](juce::Graphics& g, int frame, float) { paintLevel(g, bar, frame); });
}

void KnobStripPainter::paintRoundKnob(juce::Graphics& g, const FaceGeometry::RoundKnob& knob,
                                      const BodyStyle& style, float proportion)
{
    using namespace FaceGeometry;
    const float cx = knob.centreX;
    const float cy = knob.centreY;
    const float ringR = knob.ringRadius;
    const float ringW = knob.ringWidth;
    const float bodyR = knob.bodyRadius;
    // A proportion of 0.508 gives -2.618 + 5.236 x 0.508 ≈ 0.042 rad, just right of twelve
    // o'clock.
    const float valueAngle = arcAngle(proportion);

    // The value ring lies in a dark groove, so an unlit ring still reads as a scale.
    juce::Path fullArc;
    fullArc.addCentredArc(cx, cy, ringR, ringR, 0.0f, arcStart, arcEnd, true);
    g.setColour(Palette::well);
    // The groove is 8 px wider than the ring, so a 4 px dark margin shows on each side of it.
    g.strokePath(fullArc, juce::PathStrokeType(ringW + 8.0f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
    g.setColour(juce::Colour(0xff2a2431));
    g.strokePath(fullArc, juce::PathStrokeType(ringW, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));

    // At frame 0 the value arc would run from arcStart to itself and draw nothing, so that frame
    // gets the stub instead.
    if (proportion > 0.0f)
    {
        juce::Path valueArc;
        valueArc.addCentredArc(cx, cy, ringR, ringR, 0.0f, arcStart, valueAngle, true);
        // The four glow layers go down before the solid arc so the arc covers their inner part;
        // each layer is 2 x 0.2 ringW wider than the next.
        Glow::strokeGlow(g, valueArc, ringW, Palette::accent, 4, ringW * 0.2f, 0.12f);
        // The gradient runs from the lower-left to the upper-right corner of the ring's box, so
        // the arc turns hotter as it climbs away from its start.
        g.setGradientFill(juce::ColourGradient(Palette::accent, cx - ringR, cy + ringR,
                                               Palette::accentHot, cx + ringR, cy - ringR, false));
        g.strokePath(valueArc, juce::PathStrokeType(ringW, juce::PathStrokeType::curved,
                                                    juce::PathStrokeType::rounded));
        g.setColour(juce::Colour(0x66ffd0e0));
        g.strokePath(valueArc, juce::PathStrokeType(ringW * 0.28f, juce::PathStrokeType::curved,
                                                    juce::PathStrokeType::rounded));
    }
    else
    {
        // At the minimum a dim stub marks where the ring starts.
        const juce::Point<float> start(cx + ringR * std::sin(arcStart),
                                       cy - ringR * std::cos(arcStart));
        // sin and -cos of arcStart are -0.5 and 0.866, so for knobA (centre 246, 165, ring radius
        // 86) the stub lands at about (203, 239.5), at seven o'clock.
        g.setColour(Palette::accent.withAlpha(0.55f));
        g.fillEllipse(juce::Rectangle<float>(ringW, ringW).withCentre(start));
    }

    // Soft shadow under the body.
    for (int i = 6; i >= 1; --i)
    {
        // Six black discs at 9% alpha, largest first and shifted down by 8% of the body radius;
        // near the body more of them overlap, so the shadow darkens inwards.
        const float grow = float(i) * bodyR * 0.035f;
        g.setColour(juce::Colours::black.withAlpha(0.09f));
        g.fillEllipse(juce::Rectangle<float>(2.0f * (bodyR + grow), 2.0f * (bodyR + grow))
                          .withCentre({cx, cy + bodyR * 0.08f}));
    }

    const auto body = juce::Rectangle<float>(2.0f * bodyR, 2.0f * bodyR).withCentre({cx, cy});
    g.setGradientFill(
        juce::ColourGradient(style.top, cx, cy - bodyR, style.bottom, cx, cy + bodyR, false));
    g.fillEllipse(body);

    // A bevelled rim: light from above.
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff8d8696), cx, cy - bodyR,
                                           juce::Colour(0xff0d0c10), cx, cy + bodyR, false));
    // Shrinking the ellipse by 0.03 bodyR and stroking it 0.06 bodyR wide puts the stroke's outer
    // edge exactly on the body's edge.
    g.drawEllipse(body.reduced(bodyR * 0.03f), bodyR * 0.06f);

    const float capR = bodyR * 0.80f;
    const auto cap = juce::Rectangle<float>(2.0f * capR, 2.0f * capR).withCentre({cx, cy});
    // The cap's gradient goes from dark at the top to bright at the bottom, the reverse of the
    // body and the rim.
    g.setGradientFill(juce::ColourGradient(style.cap.darker(0.35f), cx, cy - capR,
                                           style.cap.brighter(0.25f), cx, cy + capR, false));
    g.fillEllipse(cap);

    // The pointer: a bold white bar from near the centre to the rim, readable at a quarter size.
    const float s = std::sin(valueAngle);
    const float c = std::cos(valueAngle);
    // For knobA, a bodyR of 62 gives a pointer from 18.6 px to about 53.3 px from the centre and
    // 8.7 px wide, so it runs past the cap's 49.6 px edge onto the body.
    const juce::Line<float> pointer(cx + s * bodyR * 0.30f, cy - c * bodyR * 0.30f,
                                    cx + s * bodyR * 0.86f, cy - c * bodyR * 0.86f);
    juce::Path pointerPath;
    pointerPath.addLineSegment(pointer, 0.0f);
    Glow::strokeGlow(g, pointerPath, bodyR * 0.14f, Palette::accentHot, 3, bodyR * 0.05f, 0.12f);
    g.setColour(Palette::white);
    g.strokePath(pointerPath, juce::PathStrokeType(bodyR * 0.14f, juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));
}

void KnobStripPainter::paintFader(juce::Graphics& g, const FaceGeometry::Fader& fader,
                                  float proportion)
{
    const float y = fader.trackY;
    const float h = fader.trackHeight;
    const float left = fader.trackLeft;
    const float right = fader.trackRight;
    // faderD's track runs from 54 to 507, so a proportion of 0.5 puts the cap centre at 280.5.
    const float capX = left + (right - left) * proportion;

    // Groove over the whole travel.
    const auto groove =
        juce::Rectangle<float>(left - h, y - h * 0.5f - 4.0f, right - left + 2.0f * h, h + 8.0f);
    g.setColour(Palette::well);
    g.fillRoundedRectangle(groove, groove.getHeight() * 0.5f);
    g.setColour(juce::Colour(0xff2a2431));
    g.fillRoundedRectangle(groove.reduced(4.0f), (groove.getHeight() - 8.0f) * 0.5f);

    // The lit part grows from the left end to the cap.
    const auto lit =
        juce::Rectangle<float>(left - h * 0.5f, y - h * 0.5f, capX - left + h * 0.5f, h);
    juce::Path litPath;
    litPath.addRoundedRectangle(lit, h * 0.5f);
    Glow::fillGlow(g, litPath, Palette::accent, 5, 4.0f, 0.10f);
    g.setGradientFill(
        juce::ColourGradient(Palette::plateLight, left, y, Palette::accentHot, right, y, false));
    g.fillPath(litPath);
    g.setColour(juce::Colour(0x55ffd0e0));
    g.fillRoundedRectangle(
        lit.withHeight(h * 0.3f).translated(0.0f, h * 0.12f).reduced(h * 0.3f, 0.0f), h * 0.15f);

    // The cap: a dark block with a white index line.
    const auto cap = juce::Rectangle<float>(fader.capWidth, fader.capHeight).withCentre({capX, y});
    // Five shadow layers, each 2 px larger than the last and all 5 px lower than the cap, are
    // drawn first so the cap covers their middle.
    for (int i = 5; i >= 1; --i)
    {
        g.setColour(juce::Colours::black.withAlpha(0.12f));
        g.fillRoundedRectangle(cap.expanded(float(i) * 2.0f).translated(0.0f, 5.0f), 12.0f);
    }
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff56525c), capX, cap.getY(),
                                           juce::Colour(0xff17161b), capX, cap.getBottom(), false));
    g.fillRoundedRectangle(cap, 10.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff9a93a3), capX, cap.getY(),
                                           juce::Colour(0xff0d0c10), capX, cap.getBottom(), false));
    g.drawRoundedRectangle(cap.reduced(1.5f), 9.0f, 3.0f);

    // Grip ridges above and below the index line.
    g.setColour(juce::Colour(0x40000000));
    // The ridges sit in pairs 22 and 30 px from the centre line, inside the 48 px that faderD's 96
    // px cap reaches each way.
    for (float dy : {-30.0f, -22.0f, 22.0f, 30.0f})
        g.fillRect(juce::Rectangle<float>(fader.capWidth * 0.56f, 3.0f).withCentre({capX, y + dy}));

    g.setColour(Palette::white);
    g.fillRoundedRectangle(
        juce::Rectangle<float>(fader.capWidth * 0.72f, 8.0f).withCentre({capX, y}), 3.0f);
}

void KnobStripPainter::paintLevel(juce::Graphics& g, const FaceGeometry::LevelBar& bar, int frame)
{
    // Frame 0 gives 14 px and frame 63 the full 405 px width; frame 31 gives 14 + 391 x 31 / 63 ≈
    // 206.4 px.
    const float length = FaceGeometry::levelBarLength(frame);
    const float h = bar.barBottom - bar.barTop;
    const auto core = juce::Rectangle<float>(0.0f, bar.barTop, length, h);

    juce::Path barPath;
    barPath.addRoundedRectangle(core, h * 0.5f);
    Glow::fillGlow(g, barPath, Palette::accent, 6, 2.0f, 0.09f);

    // As with the fader, the gradient spans the whole frame width. A longer bar therefore shows
    // more of the hot end instead of stretching the colours.
    g.setGradientFill(juce::ColourGradient(Palette::plateLight, 0.0f, 0.0f, Palette::accentHot,
                                           float(bar.frameWidth), 0.0f, false));
    g.fillPath(barPath);
    g.setColour(juce::Colour(0x70ffe4ee));
    g.fillRoundedRectangle(
        core.withHeight(h * 0.3f).translated(0.0f, h * 0.15f).reduced(h * 0.35f, 0.0f), h * 0.15f);
}
