/*
 * Paints the editor's fixed background, everything that never moves, into one ARGB image sized to
 * the canvas. paint runs the section painters in a fixed order, and each layer draws over the ones
 * before it: ground, panels, grain, then each section's wells, scales and labels. Positions come
 * from the FaceGeometry rectangles and helpers (place, arcAngle, verticalThumbCentreY and others),
 * so the printed scales line up with the controls the editor lays over them. The section painters
 * share a few primitives: panel for raised plates, well for sunken slots, text for anchored
 * labels, and roundScale and horizontalSliderScale for tick rings and bars.
 */
#include "BackgroundPainter.h"

#include "Glow.h"
#include "Palette.h"

using namespace FaceGeometry;

namespace
{
// Colours and text sizes shared by every section, so titles, scales and minor ticks look the same
// across the face.
const juce::Colour labelColour = Palette::lavender;
const juce::Colour scaleColour = Palette::lavenderDim.withAlpha(0.85f);
const juce::Colour tickColour = Palette::lavenderDim.withAlpha(0.55f);
constexpr float titleHeight = 11.0f;
constexpr float scaleHeight = 9.0f;

// The knob scales sit just outside each knob's value ring.
float ringOuter(const RoundKnob& knob)
{
    // The ring is stroked on ringRadius, so its outer edge lies half the stroke width further out.
    // For example, a radius of 40 and a width of 6 give 43. The result is in the same units as
    // ringRadius.
    return knob.ringRadius + knob.ringWidth * 0.5f;
}
} // namespace

// Keeps the fonts for text and paintFooter, which ask it for label and display faces at given
// sizes and tracking.
BackgroundPainter::BackgroundPainter(const FaceFonts& f) : fonts(f) {}

juce::Image BackgroundPainter::paint() const
{
    // The image starts cleared to transparent; paintGround then fills every pixel, so no
    // transparency is left.
    juce::Image image(juce::Image::ARGB, canvasWidth, canvasHeight, true);
    juce::Graphics g(image);
    // The order matters: the grain lands on the ground and panels but under every scale, well and
    // label drawn after it.
    paintGround(g);
    paintPanels(g);
    paintGrain(g);
    paintPresetBar(g);
    paintDisplaySection(g);
    paintShapeSection(g);
    paintCrossover(g);
    paintCompSection(g);
    paintModulationSection(g);
    paintFooter(g);
    return image;
}

void BackgroundPainter::panel(juce::Graphics& g, juce::Rectangle<float> area) const
{
    // A soft shadow is drawn first, 2 px lower and 1 px larger, with a corner 1 px wider, so it
    // shows only below and around the plate.
    const float corner = 8.0f;
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    g.fillRoundedRectangle(area.translated(0.0f, 2.0f).expanded(1.0f), corner + 1.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff201c27), 0.0f, area.getY(),
                                           juce::Colour(0xff16131b), 0.0f, area.getBottom(),
                                           false));
    g.fillRoundedRectangle(area, corner);
    g.setColour(Palette::plate.withAlpha(0.55f));
    // The outline is inset by half a pixel so the 1 px stroke falls on whole pixels inside the
    // plate.
    g.drawRoundedRectangle(area.reduced(0.5f), corner, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.05f));
    // A faint highlight one row below the top edge, kept between the rounded corners so it does
    // not run past their curves.
    g.drawHorizontalLine(int(area.getY()) + 1, area.getX() + corner, area.getRight() - corner);
}

void BackgroundPainter::well(juce::Graphics& g, juce::Rectangle<float> area, float corner) const
{
    // A flat fill, then an outline that runs from black at the top to the panel edge colour at the
    // bottom, so the slot looks sunken.
    g.setColour(Palette::well);
    g.fillRoundedRectangle(area, corner);
    g.setGradientFill(juce::ColourGradient(juce::Colours::black, 0.0f, area.getY(),
                                           Palette::panelEdge, 0.0f, area.getBottom(), false));
    g.drawRoundedRectangle(area.reduced(0.5f), corner, 1.0f);
}

void BackgroundPainter::text(juce::Graphics& g, const juce::String& s, juce::Point<float> anchor,
                             float height, juce::Colour colour, juce::Justification just,
                             float tracking) const
{
    // The box is a fixed 300 px wide and 1.6 times the text height. With left justification the
    // anchor is its left edge, with right the right edge, and otherwise its centre. Example:
    // right-justified at (384, 44) with height 8.5 gives a box from x 84 to 384 and from y 37.2,
    // 13.6 high.
    const float w = 300.0f;
    const float h = height * 1.6f;
    juce::Rectangle<float> box(w, h);

    if (just.testFlags(juce::Justification::left))
        box.setPosition(anchor.x, anchor.y - h * 0.5f);
    else if (just.testFlags(juce::Justification::right))
        box.setPosition(anchor.x - w, anchor.y - h * 0.5f);
    else
        box.setCentre(anchor);

    g.setColour(colour);
    g.setFont(fonts.labelFont(height, tracking));
    // Any vertical flag from the caller is dropped and replaced with vertical centring, so
    // anchor.y is always the middle of the text line.
    const auto flags = just.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred;
    g.drawText(s, box, juce::Justification(flags), false);
}

void BackgroundPainter::roundScale(juce::Graphics& g, const PlacedKnob& knob, float outerRadius,
                                   int ticks, float tickLength) const
{
    for (int i = 0; i < ticks; ++i)
    {
        // Each tick's fraction is i / (ticks - 1), so the first tick sits at the arc start and the
        // last at its end, and ticks must be at least 2. Majors are the two ends and, only when
        // ticks is odd, the middle tick. With 11 ticks that is i = 0, 5 and 10.
        const float angle = arcAngle(float(i) / float(ticks - 1));
        const bool major = i == 0 || i == ticks - 1 || i * 2 == ticks - 1;
        // The 2 px gap and the tick length are divided by knob.scaleX, the same conversion the
        // callers use for label radii, before they are added to outerRadius.
        const float r0 = outerRadius + 2.0f / knob.scaleX;
        const float r1 = r0 + (major ? tickLength * 1.6f : tickLength) / knob.scaleX;
        g.setColour(major ? scaleColour : tickColour);
        g.drawLine(juce::Line<float>(knob.at(angle, r0), knob.at(angle, r1)), major ? 1.6f : 1.2f);
    }
}

void BackgroundPainter::paintGround(juce::Graphics& g) const
{
    // A vertical gradient over the full canvas height, lighter at the top and deep at the bottom.
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff19151e), 0.0f, 0.0f,
                                           Palette::groundDeep, 0.0f, float(canvasHeight), false));
    g.fillAll();

    // A faint purple light behind the modulation section gives the face some depth.
    juce::ColourGradient glow(Palette::plate.withAlpha(0.35f), 224.0f, 540.0f,
                              Palette::plate.withAlpha(0.0f), 224.0f + 230.0f, 540.0f, true);
    // The radial gradient is centred at (224, 540) and fades to clear 230 px out. Only rows 300 to
    // 819 are filled, so its top and bottom are cut by the rectangle.
    g.setGradientFill(glow);
    g.fillRect(0, 300, canvasWidth, 520);

    // Top strip with the maker's name.
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    // A 24 px dark strip across the top, with a 1 px accent line on its last row, 23.
    g.fillRect(0, 0, canvasWidth, 24);
    g.setColour(Palette::accent);
    g.fillRect(0, 23, canvasWidth, 1);
    // Both strip labels sit on y 12, the strip's middle, one anchored at the left edge and one at
    // the right.
    text(g, "QUORVANE", {16.0f, 12.0f}, 8.5f, Palette::textMuted, juce::Justification::left, 0.35f);
    text(g, "MULTIBAND PUMP", {385.0f, 12.0f}, 8.5f, Palette::textMuted, juce::Justification::right,
         0.25f);
}

// Each rectangle gets the same shadowed, gradient-filled plate; the ground shows in the gaps
// between them.
void BackgroundPainter::paintPanels(juce::Graphics& g) const
{
    // Header (presets, gain display, meter, division), curve shape, crossover, compressor,
    // modulation and footer.
    for (auto area : {juce::Rectangle<float> {10.0f, 28.0f, 382.0f, 154.0f},
                      juce::Rectangle<float> {10.0f, 186.0f, 308.0f, 180.0f},
                      juce::Rectangle<float> {322.0f, 186.0f, 70.0f, 250.0f},
                      juce::Rectangle<float> {10.0f, 370.0f, 308.0f, 64.0f},
                      juce::Rectangle<float> {10.0f, 440.0f, 382.0f, 262.0f},
                      juce::Rectangle<float> {10.0f, 722.0f, 382.0f, 114.0f}})
        panel(g, area);
}

void BackgroundPainter::paintGrain(juce::Graphics& g) const
{
    // A faint, fixed grain over grounds and panels takes the flat, plastic look off the large
    // dark areas. The generator is seeded, so the grain is the same on every run.
    juce::Random random(0x0d0e1a2);

    // One 1x1 rectangle per pixel. r lies in [-1, 1): positive values lighten, negative ones
    // darken, and alpha grows with |r| up to 0.035. Because the generator is seeded, the pattern
    // depends only on the canvas size.
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x)
        {
            const float r = random.nextFloat() * 2.0f - 1.0f;
            g.setColour((r > 0.0f ? juce::Colours::white : juce::Colours::black)
                            .withAlpha(std::abs(r) * 0.035f));
            g.fillRect(x, y, 1, 1);
        }
}

void BackgroundPainter::paintPresetBar(juce::Graphics& g) const
{
    g.setColour(Palette::panelEdge);
    // A divider across the header, under the preset row.
    g.fillRect(18, 60, 366, 1);

    // The preset menu draws itself; the slot frames it.
    well(g, presetBox.toFloat().expanded(2.0f, 2.0f), 4.0f);

    // Round pads behind the icon buttons, which draw only their 16 x 16 upper halves.
    for (auto r : {previousButton, nextButton, saveButton, deleteButton})
    {
        // The pad's centre is the button's top-left plus 8, the middle of its 16 x 16 upper half.
        // The pad is 20 px across, so it shows a 2 px rim around the icon.
        const juce::Point<float> c(float(r.getX()) + 8.0f, float(r.getY()) + 8.0f);
        g.setColour(Palette::well);
        g.fillEllipse(juce::Rectangle<float>(20.0f, 20.0f).withCentre(c));
        g.setColour(Palette::panelEdge);
        g.drawEllipse(juce::Rectangle<float>(20.0f, 20.0f).withCentre(c), 1.0f);
    }

    g.setColour(Palette::panelEdge);
    // A short vertical divider in the preset row.
    g.fillRect(271, 34, 1, 19);
    text(g, "PRESETS", {384.0f, 44.0f}, 8.5f, Palette::textMuted, juce::Justification::right, 0.2f);
}

void BackgroundPainter::paintDisplaySection(juce::Graphics& g) const
{
    // The gain display: a dark screen with a grid. The editor draws the gain line over it, with
    // full gain on the top edge.
    const auto screen = gainDisplay.toFloat();
    // The well is 3 px larger than the screen all round and frames it; the screen colour is then
    // filled over its inside.
    well(g, screen.expanded(3.0f), 5.0f);
    g.setColour(juce::Colour(0xff0e0b12));
    g.fillRect(screen);

    for (float gain : {0.25f, 0.5f, 0.75f})
    {
        // The gain axis runs top-down: y = top + (1 - gain) * height * 0.99. For a 100 px screen,
        // gain 0.5 lands 49.5 px down and gain 0 at 99, just inside the bottom edge. The 0.5 line
        // is drawn brighter than the quarter lines.
        const float y = screen.getY() + (1.0f - gain) * screen.getHeight() * 0.99f;
        g.setColour(Palette::plate.withAlpha(gain == 0.5f ? 0.7f : 0.45f));
        g.drawHorizontalLine(int(y), screen.getX(), screen.getRight());
    }

    for (int i = 1; i < 8; ++i)
    {
        // Seven vertical lines split the width into eighths.
        const float x = screen.getX() + screen.getWidth() * float(i) / 8.0f;
        g.setColour(Palette::plate.withAlpha(0.3f));
        g.drawVerticalLine(int(x), screen.getY(), screen.getBottom());
    }

    // A wash that fades from the top edge to the middle of the screen.
    g.setGradientFill(juce::ColourGradient(Palette::plate.withAlpha(0.25f), 0.0f, screen.getY(),
                                           Palette::plate.withAlpha(0.0f), 0.0f,
                                           screen.getCentreY(), false));
    g.fillRect(screen);

    text(g, "PUMP", {58.0f, 76.0f}, titleHeight, labelColour, juce::Justification::left, 0.12f);

    // The labels use the same mapping as the grid lines, but y is clamped 4 px inside the screen
    // so the "1" and "0" labels do not hang over the edges.
    for (auto [gain, label] : {std::pair {1.0f, "1"}, {0.5f, ".5"}, {0.0f, "0"}})
    {
        const float y = screen.getY() + (1.0f - gain) * screen.getHeight() * 0.99f;
        text(g, label, {52.0f, juce::jlimit(screen.getY() + 4.0f, screen.getBottom() - 4.0f, y)},
             scaleHeight, scaleColour, juce::Justification::right, 0.0f);
    }

    // The level meter: two troughs behind the bars, a dB scale below them.
    const auto left = leftLevelStrip().toFloat();
    // The bar geometry is given in level-bar frame units; these ratios scale it to the on-screen
    // strip.
    const float scaleY = left.getHeight() / float(levelBar.frameHeight);
    const float scaleX = left.getWidth() / float(levelBar.frameWidth);
    const float barTop = left.getY() + levelBar.barTop * scaleY;
    const float barHeight = (levelBar.barBottom - levelBar.barTop) * scaleY;
    // The right channel's trough sits 9 px below the left one, and one well encloses both with a 3
    // px margin.
    const float rightBarTop = barTop + 9.0f;
    well(g,
         {left.getX() - 3.0f, barTop - 3.0f, left.getWidth() + 6.0f,
          rightBarTop + barHeight - barTop + 6.0f},
         4.0f);
    g.setColour(juce::Colour(0xff1d1823));
    g.fillRect(juce::Rectangle<float>(left.getX(), barTop, left.getWidth(), barHeight));
    g.fillRect(juce::Rectangle<float>(left.getX(), rightBarTop, left.getWidth(), barHeight));
    text(g, "L", {left.getX() - 6.0f, barTop + barHeight * 0.5f}, 8.5f, scaleColour,
         juce::Justification::right, 0.0f);
    text(g, "R", {left.getX() - 6.0f, rightBarTop + barHeight * 0.5f}, 8.5f, scaleColour,
         juce::Justification::right, 0.0f);

    // The dB ticks start 5 px below the right trough.
    const float tickTop = rightBarTop + barHeight + 5.0f;
    for (auto [db, label] :
         {std::pair {-24.0f, "-24"}, {-12.0f, "-12"}, {-6.0f, "-6"}, {0.0f, "0"}})
    {
        // dB to linear amplitude: -6 dB gives about 0.501, -12 about 0.251, -24 about 0.063 and 0
        // gives 1. Rounding level * (numFrames - 1) picks the frame whose bar length sets x, so
        // the ticks meet the bar's ends. For example, with 101 frames, -6 dB is frame 50.
        const float level = std::pow(10.0f, db / 20.0f);
        const int frame = juce::roundToInt(level * float(numFrames - 1));
        const float x = left.getX() + levelBarLength(frame) * scaleX;
        g.setColour(scaleColour);
        g.fillRect(juce::Rectangle<float>(x - 0.6f, tickTop, 1.2f, 3.0f));
        text(g, label, {x, tickTop + 9.0f}, 8.0f, scaleColour, juce::Justification::centred, 0.0f);
    }
    text(g, "OUTPUT dB", {left.getX(), tickTop + 21.0f}, 8.5f, Palette::textMuted,
         juce::Justification::left, 0.2f);

    // The division menu draws itself; a slot and its title frame it.
    well(g, divisionBox.toFloat().expanded(2.0f), 5.0f);
    // The title sits 8 px above the menu box, on its left edge.
    text(g, "DIVISION", {float(divisionBox.getX()), float(divisionBox.getY()) - 8.0f}, titleHeight,
         labelColour, juce::Justification::left, 0.12f);
}

void BackgroundPainter::horizontalSliderScale(juce::Graphics& g, juce::Rectangle<int> slider) const
{
    // The trough spans the thumb's travel plus 6 px at each end, centred on the thumb's line.
    const float y = horizontalThumbCentreY(slider);
    const float x0 = horizontalTravelStart(slider);
    const float x1 = horizontalTravelEnd(slider);

    well(g, {x0 - 6.0f, y - 4.0f, x1 - x0 + 12.0f, 8.0f}, 4.0f);

    // Five ticks at quarters of the travel, 15 px below the line. The two end ticks are longer and
    // brighter.
    for (int i = 0; i <= 4; ++i)
    {
        const float x = x0 + (x1 - x0) * float(i) / 4.0f;
        const bool major = i == 0 || i == 4;
        g.setColour(major ? scaleColour : tickColour);
        g.fillRect(juce::Rectangle<float>(x - 0.6f, y + 15.0f, 1.2f, major ? 5.0f : 3.0f));
    }

    // The end labels sit 25 px below the line, centred under the end ticks.
    text(g, "0", {x0, y + 25.0f}, scaleHeight, scaleColour, juce::Justification::centred, 0.0f);
    text(g, "1", {x1, y + 25.0f}, scaleHeight, scaleColour, juce::Justification::centred, 0.0f);
}

void BackgroundPainter::paintShapeSection(juce::Graphics& g) const
{

    g.setColour(Palette::panelEdge);
    // A divider between the two bias knobs.
    g.fillRect(160, 194, 1, 86);

    for (auto [rect, title] :
         {std::pair {attackBiasKnob, "ATTACK BIAS"}, {releaseBiasKnob, "RELEASE BIAS"}})
    {
        // Eleven ticks give majors at both ends and the middle. The "0" and "2" labels sit 12 px
        // beyond the ring at the arc's ends.
        const auto knob = place(knobC, rect);
        roundScale(g, knob, ringOuter(knobC), 11, 3.0f);
        const float r = ringOuter(knobC) + 12.0f / knob.scaleX;
        text(g, "0", knob.at(arcStart, r), scaleHeight, scaleColour, juce::Justification::centred,
             0.0f);
        text(g, "2", knob.at(arcEnd, r), scaleHeight, scaleColour, juce::Justification::centred,
             0.0f);
        text(g, title, {knob.centre.x, 197.0f}, titleHeight, labelColour,
             juce::Justification::centred, 0.12f);
    }

    for (auto [rect, title] :
         {std::pair {attackAngleSlider, "ATTACK ANGLE"}, {releaseAngleSlider, "RELEASE ANGLE"}})
    {
        // The title is centred on the middle of the slider's travel, on a fixed row.
        horizontalSliderScale(g, rect);
        const float cx = (horizontalTravelStart(rect) + horizontalTravelEnd(rect)) * 0.5f;
        text(g, title, {cx, 355.0f}, titleHeight, labelColour, juce::Justification::centred, 0.12f);
    }
}

void BackgroundPainter::paintCrossover(juce::Graphics& g) const
{
    text(g, "CROSSOVER", {357.0f, 197.0f}, 8.5f, labelColour, juce::Justification::centred, 0.08f);

    const float x = 353.5f;
    // Proportion 1 maps to the top thumb position and 0 to the bottom. The trough reaches 6 px
    // past each end.
    const float top = verticalThumbCentreY(1.0f);
    const float bottom = verticalThumbCentreY(0.0f);
    well(g, {x - 4.0f, top - 6.0f, 8.0f, bottom - top + 12.0f}, 4.0f);

    const std::pair<double, const char*> marks[] = {
        {20.0, "20"},   {50.0, nullptr}, {100.0, "100"}, {200.0, nullptr}, {500.0, nullptr},
        {1000.0, "1k"}, {2000.0, "2k"},  {5000.0, "5k"}, {10000.0, "10k"}, {20000.0, "20k"}};

    for (auto [hz, label] : marks)
    {
        // crossoverProportion places each frequency on the slider's travel. Labelled marks get a 4
        // px tick and text; the others get a 2.5 px tick in the dimmer colour.
        const float y = verticalThumbCentreY(crossoverProportion(hz));
        g.setColour(label != nullptr ? scaleColour : tickColour);
        g.fillRect(juce::Rectangle<float>(366.5f, y - 0.6f, label != nullptr ? 4.0f : 2.5f, 1.2f));

        if (label != nullptr)
            text(g, label, {372.5f, y}, 8.5f, scaleColour, juce::Justification::left, 0.0f);
    }

    // The unit label sits 14 px below the lowest thumb position.
    text(g, "Hz", {372.5f, bottom + 14.0f}, 8.5f, Palette::textMuted, juce::Justification::left,
         0.0f);
}

void BackgroundPainter::paintCompSection(juce::Graphics& g) const
{

    // The switch is labelled on its own key; the fader's ends show the threshold it sets.
    well(g, compButton.toFloat().reduced(4.0f, 5.0f), 8.0f);

    // Maps a point in the fader's frame coordinates onto the canvas through compSlider's
    // rectangle, so the labels follow the fader's track ends.
    const auto fromFrame = [](float fx, float fy) {
        return frameToCanvas({fx, fy}, faderD.frameWidth, faderD.frameHeight, compSlider);
    };
    const auto leftEnd = fromFrame(faderD.trackLeft, faderD.trackY);
    const auto rightEnd = fromFrame(faderD.trackRight, faderD.trackY);
    text(g, "THRESHOLD", {leftEnd.x - 4.0f, 384.0f}, titleHeight, labelColour,
         juce::Justification::left, 0.12f);
    text(g, "+5", {leftEnd.x, 428.0f}, scaleHeight, scaleColour, juce::Justification::centred,
         0.0f);
    text(g, "-48 dB", {rightEnd.x + 6.0f, 428.0f}, scaleHeight, scaleColour,
         juce::Justification::right, 0.0f);

    // The label is split over two rows, 10 px apart.
    text(g, "MID", {37.0f, 397.0f}, 8.5f, Palette::textMuted, juce::Justification::centred, 0.2f);
    text(g, "BAND", {37.0f, 407.0f}, 8.5f, Palette::textMuted, juce::Justification::centred, 0.2f);
}

void BackgroundPainter::paintModulationSection(juce::Graphics& g) const
{

    // The rate knob shows either the free rate or the tempo division, and the two rectangles
    // differ by five rows: the scale sits between the two.
    auto rate = place(knobA, rateKnob);
    // The scale is placed halfway between the two knob centres. Its well is the ring's outer
    // diameter, scaled per axis, plus 8 px. Its corner size is far beyond half its side, so its
    // ends are fully round.
    const auto sync = place(knobA, syncRateKnob);
    rate.centre.y = (rate.centre.y + sync.centre.y) * 0.5f;
    well(g,
         juce::Rectangle<float>(2.0f * ringOuter(knobA) * rate.scaleX + 8.0f,
                                2.0f * ringOuter(knobA) * rate.scaleY + 8.0f)
             .withCentre(rate.centre),
         200.0f);
    // Nine ticks, one per division label below, with majors at the first, middle and last.
    roundScale(g, rate, ringOuter(knobA), 9, 3.5f);

    // While the cycle follows the host tempo the editor can leave both rate knobs hidden; the well
    // then says why. A shown knob's body covers this text.
    text(g, "TEMPO", rate.centre.translated(0.0f, -5.0f), 8.5f, Palette::textMuted,
         juce::Justification::centred, 0.25f);
    // The two words sit on either side of the centre, 11 px apart.
    text(g, "SYNC", rate.centre.translated(0.0f, 6.0f), 8.5f, Palette::textMuted,
         juce::Justification::centred, 0.25f);

    const char* divisions[] = {"1/32", "1/16", "1/8", "1/4", "1/2", "1", "2", "4", "8"};
    for (int i = 0; i < 9; ++i)
    {
        // Division i sits at arc fraction i / 8, 13 px beyond the ring. Where |sin(angle)| < 0.3
        // the label is centred. Otherwise negative sin gives right justification and positive
        // gives left. Right-justified labels then shift 4 px to the right and left-justified ones
        // 4 px to the left.
        const float angle = arcAngle(float(i) / 8.0f);
        const auto p = rate.at(angle, ringOuter(knobA) + 13.0f / rate.scaleX);
        const auto just = std::abs(std::sin(angle)) < 0.3f ? juce::Justification::centred
                          : std::sin(angle) < 0.0f         ? juce::Justification::right
                                                           : juce::Justification::left;
        const float nudge = just == juce::Justification::right  ? 4.0f
                            : just == juce::Justification::left ? -4.0f
                                                                : 0.0f;
        text(g, divisions[i], {p.x + nudge, p.y}, scaleHeight, scaleColour, just, 0.0f);
    }
    // The title goes 10 px below the arc's end point.
    text(g, "RATE", {rate.centre.x, rate.at(arcEnd, ringOuter(knobA)).y + 10.0f}, 12.0f,
         labelColour, juce::Justification::centred, 0.18f);

    for (auto [rect, title, low, high] :
         {std::tuple {depthKnob, "DEPTH", "0", "1"}, {gainKnob, "GAIN", "-12", "+12"}})
    {
        // Eleven ticks per knob. The end labels sit 10 px beyond the ring, moved 2 px outward and
        // 2 px down, and the title goes 13 px below the low label.
        const auto knob = place(knobA, rect);
        roundScale(g, knob, ringOuter(knobA), 11, 2.5f);
        const float r = ringOuter(knobA) + 10.0f / knob.scaleX;
        const auto lowAt = knob.at(arcStart, r);
        const auto highAt = knob.at(arcEnd, r);
        text(g, low, lowAt.translated(-2.0f, 2.0f), scaleHeight, scaleColour,
             juce::Justification::centred, 0.0f);
        text(g, high, highAt.translated(2.0f, 2.0f), scaleHeight, scaleColour,
             juce::Justification::centred, 0.0f);
        text(g, title, {knob.centre.x, lowAt.y + 13.0f}, titleHeight, labelColour,
             juce::Justification::centred, 0.12f);
    }

    // What the rate knob covers in each mode.
    text(g, "FREE", {384.0f, 470.0f}, 8.5f, Palette::textMuted, juce::Justification::right, 0.2f);
    // Each mode's name and range are right-aligned at x 384, in two pairs of rows.
    text(g, "0.01 - 20 Hz", {384.0f, 480.0f}, 8.5f, scaleColour, juce::Justification::right, 0.0f);
    text(g, "SYNC", {384.0f, 496.0f}, 8.5f, Palette::textMuted, juce::Justification::right, 0.2f);
    text(g, "1/32 - 8 BARS", {384.0f, 506.0f}, 8.5f, scaleColour, juce::Justification::right, 0.0f);
}

void BackgroundPainter::paintFooter(juce::Graphics& g) const
{

    // The power key's well is 3 px larger than the button all round, and its title goes 13 px
    // below it.
    well(g, powerButton.toFloat().expanded(3.0f), 9.0f);
    text(g, "POWER", {float(powerButton.getCentreX()), float(powerButton.getBottom()) + 13.0f},
         titleHeight, labelColour, juce::Justification::centred, 0.14f);

    // An emblem of what the plug-in does: a gain that ducks and swells with the beat.
    {
        juce::Path wave;
        const float x0 = 30.0f;
        const float w = 96.0f;
        const float top = 766.0f;
        const float depth = 26.0f;
        // 97 points across 96 px trace three cycles, since phase is i / 32 wrapped to [0, 1). duck
        // rises linearly to 1 over the first 12% of a cycle, then falls as a power of 2.2. Larger
        // duck lies lower. At phase 0.12, y = 792. At phase 0.56, (0.5)^2.2 ≈ 0.218, so y ≈ 771.7.
        // At each wrap the curve jumps back to the top.
        for (int i = 0; i <= 96; ++i)
        {
            const float phase = std::fmod(float(i) / 32.0f, 1.0f);
            const float duck =
                phase < 0.12f ? phase / 0.12f : std::pow(1.0f - (phase - 0.12f) / 0.88f, 2.2f);
            const juce::Point<float> p(x0 + w * float(i) / 96.0f, top + depth * duck);
            if (i == 0)
                wave.startNewSubPath(p);
            else
                wave.lineTo(p);
        }
        // The glow is drawn first and the brighter core stroke over it, so the line stays sharp on
        // its halo.
        Glow::strokeGlow(g, wave, 2.5f, Palette::accent, 4, 1.5f, 0.10f);
        g.setColour(Palette::accentHot);
        g.strokePath(wave, juce::PathStrokeType(2.5f, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
        text(g, "BAND PUMP", {x0 + w * 0.5f, 807.0f}, 8.5f, Palette::textMuted,
             juce::Justification::centred, 0.3f);
    }

    // The product name in its own display face.
    g.setColour(Palette::white);
    g.setFont(fonts.displayFont(46.0f, 0.04f));
    // The name is right-aligned in a box ending at x 385. The accent bar and the text below share
    // that right edge.
    g.drawText("DOVEL2", juce::Rectangle<float>(205.0f, 744.0f, 180.0f, 50.0f),
               juce::Justification::centredRight, false);
    g.setColour(Palette::accent);
    g.fillRect(juce::Rectangle<float>(290.0f, 798.0f, 95.0f, 2.0f));
    text(g, "VERSION 1.1", {385.0f, 811.0f}, 8.5f, Palette::textMuted, juce::Justification::right,
         0.3f);
}
