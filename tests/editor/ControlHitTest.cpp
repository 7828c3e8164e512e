#include "EditorTestSupport.h"

#include "editor/CustomLookAndFeelA.h"
#include "editor/CustomLookAndFeelC.h"
#include "editor/CustomLookAndFeelD.h"
#include "editor/DoubleParameterSlider.h"
#include "engine/ParameterIDs.h"

#include "BinaryData.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace editortest;

namespace
{
using quorvane::knobstrip::DrawnArea;

// The largest alpha of every pixel over all frames of a strip: where any frame paints.
std::vector<juce::uint8> paintedOverAllFrames(const juce::Image& strip, int frameWidth,
                                              int frameHeight)
{
    std::vector<juce::uint8> alpha(static_cast<size_t>(frameWidth * frameHeight), 0);
    const juce::Image::BitmapData pixels(strip, juce::Image::BitmapData::readOnly);
    for (int frame = 0; frame < strip.getHeight() / frameHeight; ++frame)
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x)
            {
                auto& a = alpha[static_cast<size_t>(y * frameWidth + x)];
                a = std::max(a, pixels.getPixelColour(x, frame * frameHeight + y).getAlpha());
            }
    return alpha;
}

struct StripCase
{
    const char* name;
    const void* data;
    int size;
    const DrawnArea& area;
};

// The rows of a horizontal range slider that hold paint, from a snapshot of the slider.
juce::Range<int> paintedRows(const juce::Image& snapshot)
{
    int first = snapshot.getHeight();
    int last = -1;
    for (int y = 0; y < snapshot.getHeight(); ++y)
        for (int x = 0; x < snapshot.getWidth(); ++x)
            if (snapshot.getPixelAt(x, y).getAlpha() > 0)
            {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return {first, last + 1};
}
} // namespace

// A knob answers the mouse inside an area declared in its strip's frame; the pictures are drawn
// by the asset generator. Every painted pixel must lie inside the area (or a click on a visible
// part of the knob would miss it), and the area must not reach beyond the paint by more than a
// few pixels (or a knob would take clicks meant for the control below it).
TEST(KnobMouseAreaTest, CoversExactlyWhatTheStripPaints)
{
    using namespace quorvane;
    const StripCase strips[] = {
        {"rate, depth and gain", BinaryData::KnobStripAPng, BinaryData::KnobStripAPngSize,
         CustomLookAndFeelA::drawnArea},
        {"bias", BinaryData::KnobStripCPng, BinaryData::KnobStripCPngSize,
         CustomLookAndFeelC::drawnArea},
        {"threshold fader", BinaryData::KnobStripDPng, BinaryData::KnobStripDPngSize,
         CustomLookAndFeelD::drawnArea},
    };
    constexpr float slack = 3.0f;

    for (const auto& strip : strips)
    {
        SCOPED_TRACE(strip.name);
        const auto& area = strip.area;
        const auto image = juce::ImageCache::getFromMemory(strip.data, strip.size);
        ASSERT_EQ(image.getHeight(), 64 * area.frameHeight);
        const auto painted = paintedOverAllFrames(image, area.frameWidth, area.frameHeight);

        // Paint outside a slightly smaller area proves the area is not too large.
        DrawnArea shrunk = area;
        shrunk.left += slack;
        shrunk.top += slack;
        shrunk.right -= slack;
        shrunk.bottom -= slack;

        int outside = 0;
        int beyondShrunk = 0;
        juce::Rectangle<int> paintBounds;
        for (int y = 0; y < area.frameHeight; ++y)
            for (int x = 0; x < area.frameWidth; ++x)
            {
                if (painted[static_cast<size_t>(y * area.frameWidth + x)] == 0)
                    continue;
                const float cx = static_cast<float>(x) + 0.5f;
                const float cy = static_cast<float>(y) + 0.5f;
                if (!area.contains(cx, cy, area.frameWidth, area.frameHeight))
                    ++outside;
                if (!shrunk.contains(cx, cy, area.frameWidth, area.frameHeight))
                    ++beyondShrunk;
                paintBounds = paintBounds.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                                    : paintBounds.getUnion({x, y, 1, 1});
            }

        EXPECT_EQ(outside, 0) << "painted pixels outside the mouse area";
        EXPECT_GT(beyondShrunk, 0) << "mouse area larger than the paint";
        // The area sits on the paint: its sides come near the paint's. A round knob's ring is
        // open at the bottom, so its lowest paint lies well above the disc's bottom.
        EXPECT_LE(static_cast<float>(paintBounds.getX()) - area.left, slack);
        EXPECT_LE(static_cast<float>(paintBounds.getY()) - area.top, slack);
        EXPECT_LE(area.right - static_cast<float>(paintBounds.getRight()), slack);
        if (area.shape == DrawnArea::Shape::box)
        {
            EXPECT_LE(area.bottom - static_cast<float>(paintBounds.getBottom()), slack);
        }
    }
}

// The angle sliders answer only in the rows their track and thumbs paint, whatever the thumbs'
// values: their empty upper rows lie over the bias knobs.
TEST(AngleSliderMouseAreaTest, RowsAreThoseTheTrackAndThumbsPaint)
{
    CorvexAudioProcessor processor;
    DoubleParameterSlider slider(processor.apvts, {0.0, 1.0});
    slider.setBounds(0, 0, 166, 62);

    juce::Range<int> unionOfRows;
    for (const auto& [low, high] :
         {std::pair {0.0, 1.0}, std::pair {0.3, 0.7}, std::pair {0.5, 0.5}, std::pair {1.0, 1.0}})
    {
        slider.setMinAndMaxValues(low, high, juce::dontSendNotification);
        const auto rows = paintedRows(render(slider));
        ASSERT_FALSE(rows.isEmpty());
        unionOfRows = unionOfRows.isEmpty() ? rows : unionOfRows.getUnionWith(rows);
    }

    // A row of slack on either side for the rounding of the stretched images.
    for (int y = 0; y < 62; ++y)
    {
        if (unionOfRows.contains(y))
        {
            EXPECT_TRUE(slider.hitTest(80, y)) << "painted row " << y;
        }
        else if (y < unionOfRows.getStart() - 1 || y > unionOfRows.getEnd())
        {
            EXPECT_FALSE(slider.hitTest(80, y)) << "empty row " << y;
        }
    }
}

namespace
{
enum class Sync
{
    off,
    on,
    both
};

// A toggle answers a click (a drag that leaves it does not toggle it); every other control a drag.
enum class Gesture
{
    drag,
    click
};

struct HitCase
{
    float x; // design pixels
    float y;
    Sync sync;
    const char* changes; // the parameter that the gesture starting here changes; empty: none
    const char* why;
    Gesture gesture = Gesture::drag;
};

// Design points in the overlaps of the layout. The knobs stand at the middle of their ranges, the
// angle sliders at 0.3 and 0.7, the crossovers at 200 Hz and 5 kHz.
const HitCase hitCases[] = {
    {120, 615, Sync::both, "FlushGain", "top of the gain dial, under the rate rectangles"},
    {120, 625, Sync::both, "FlushGain", "upper half of the gain dial"},
    {120, 512, Sync::both, "FlushDepth", "depth dial, over the rate rectangles"},
    {230, 534, Sync::off, "FlushRate", "free rate dial"},
    {230, 540, Sync::on, "FlushRateSync", "synced rate dial"},
    {148, 470, Sync::both, "", "depth and rate rectangles, neither knob drawn"},
    {160, 600, Sync::both, "", "rate rectangle left of its dial, above the gain knob"},
    {200, 420, Sync::both, "FlushComp", "threshold fader, just above the rate rectangles"},
    {200, 436, Sync::both, "", "threshold and rate rectangles, neither drawn"},
    {123, 410, Sync::both, "CompOn", "comp button's edge over the threshold rectangle",
     Gesture::click},
    {85, 250, Sync::both, "FlushAtackBias", "attack bias dial"},
    {234, 250, Sync::both, "FlushReleaseBias", "release bias dial"},
    {68, 288, Sync::both, "FlushAtackBias", "bias ring's end, under the angle slider's top"},
    {75, 319, Sync::both, "FlushAtackAngleStart", "attack angle thumb"},
    {265, 319, Sync::both, "FlushReleaseAngleEnd", "release angle thumb"},
    {320, 319, Sync::both, "FlushReleaseAngleEnd", "release angle's own blank right end"},
    {328, 319, Sync::both, "LowMidCrossoverFreq", "crossover's left edge over the release slider"},
};

// Some value notifications of a slider reach their listeners through the message queue: runs
// every message posted so far.
void runPostedMessages()
{
    bool reached = false;
    juce::MessageManager::callAsync([&reached] { reached = true; });
    while (!reached)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
}

void setMiddleState(juce::AudioProcessorValueTreeState& apvts)
{
    for (const auto* id : {"FlushDepth", "FlushGain", "FlushRate", "FlushRateSync", "FlushComp",
                           "FlushAtackBias", "FlushReleaseBias"})
        apvts.getParameter(id)->setValueNotifyingHost(0.5f);
    setPlainValue(apvts, ParamID::FlushAtackAngleStart, 0.3f);
    setPlainValue(apvts, ParamID::FlushAtackAngleEnd, 0.7f);
    setPlainValue(apvts, ParamID::FlushReleaseAngleStart, 0.3f);
    setPlainValue(apvts, ParamID::FlushReleaseAngleEnd, 0.7f);
    setPlainValue(apvts, ParamID::LowMidCrossoverFreq, 200.0f);
    setPlainValue(apvts, ParamID::MidHighCrossoverFreq, 5000.0f);
    setPlainValue(apvts, ParamID::CompOn, 0.0f);
}

// Mouse events handed to the window as the windowing system would hand them: JUCE finds the
// component under the mouse by the same hit-testing as for a real pointer.
class WindowMouse
{
public:
    explicit WindowMouse(juce::ComponentPeer& windowPeer) : peer(windowPeer) {}

    void press(juce::Point<float> at) { send(at, juce::ModifierKeys::leftButtonModifier); }
    void drag(juce::Point<float> to) { send(to, juce::ModifierKeys::leftButtonModifier); }
    void release(juce::Point<float> at) { send(at, juce::ModifierKeys::noModifiers); }

    // Each gesture far apart in time, so that two presses on one spot never make a double-click.
    void pause() { time += 2000; }

private:
    void send(juce::Point<float> at, int buttons)
    {
        time += 20;
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at,
                              juce::ModifierKeys(buttons), juce::MouseInputSource::defaultPressure,
                              juce::MouseInputSource::defaultOrientation, time);
    }

    juce::ComponentPeer& peer;
    juce::int64 time = juce::Time::currentTimeMillis();
};

class ControlHitWindowTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs an X display: run through scripts/xvfb.sh";
        EditorFixture::SetUp();
        openEditor();
        editor->addToDesktop(juce::ComponentPeer::windowIsResizable);
        editor->setVisible(true);
        runMessageLoopFor(100);
        ASSERT_NE(editor->getPeer(), nullptr);
    }

    void TearDown() override
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
        EditorFixture::TearDown();
    }

    // Window sizes: the default scale 0.75, and a larger one with a ratio that is no simple
    // fraction.
    static constexpr int windowWidths[] = {300, 561};

    void setWindowWidth(int width)
    {
        editor->setSize(width, width * Editor::designHeight / Editor::designWidth);
        runMessageLoopFor(20);
    }

    juce::Point<float> windowPoint(float x, float y) const
    {
        const float ratio = static_cast<float>(editor->getWidth()) / Editor::designWidth;
        return {x * ratio, y * ratio};
    }

    // The sync switch is toggled through both states, since the synced knob appears only on a
    // change.
    void setSync(bool on)
    {
        setPlainValue(processor.apvts, ParamID::FlushSyncOn, on ? 0.0f : 1.0f);
        setPlainValue(processor.apvts, ParamID::FlushSyncOn, on ? 1.0f : 0.0f);
        ASSERT_EQ(editor->syncRateKnob->isVisible(), on);
        ASSERT_EQ(editor->rateKnob->isVisible(), !on);
    }

    std::set<std::string> parametersChangedBy(Gesture gesture, WindowMouse& mouse,
                                              juce::Point<float> start)
    {
        runPostedMessages();
        std::vector<float> before;
        for (auto* parameter : processor.getParameters())
            before.push_back(parameter->getValue());

        // Up and to the right: every control here grows that way, and none stands at its top.
        const float step = 20.0f * static_cast<float>(editor->getWidth()) / Editor::designWidth;
        const auto end = gesture == Gesture::drag ? start + juce::Point<float>(step, -step) : start;
        mouse.pause();
        mouse.press(start);
        mouse.drag((start + end) * 0.5f);
        mouse.drag(end);
        mouse.release(end);
        runPostedMessages();

        std::set<std::string> changed;
        const auto& parameters = processor.getParameters();
        for (int i = 0; i < parameters.size(); ++i)
            if (parameters[i]->getValue() != before[static_cast<size_t>(i)])
                changed.insert(dynamic_cast<juce::AudioProcessorParameterWithID*>(parameters[i])
                                   ->paramID.toStdString());
        return changed;
    }
};
} // namespace

TEST_F(ControlHitWindowTest, AGestureChangesTheParameterOfTheControlDrawnWhereItStarts)
{
    WindowMouse mouse(*editor->getPeer());

    for (const int width : windowWidths)
    {
        setWindowWidth(width);
        for (const auto& c : hitCases)
            for (const bool syncOn : {false, true})
            {
                if ((c.sync == Sync::off && syncOn) || (c.sync == Sync::on && !syncOn))
                    continue;
                SCOPED_TRACE(juce::String(c.x) + "," + juce::String(c.y) + " (" + c.why +
                             ") sync " + (syncOn ? "on" : "off") + ", window width " +
                             juce::String(width));

                setMiddleState(processor.apvts);
                setSync(syncOn);

                const std::set<std::string> expected =
                    *c.changes == 0 ? std::set<std::string> {} : std::set<std::string> {c.changes};
                EXPECT_EQ(parametersChangedBy(c.gesture, mouse, windowPoint(c.x, c.y)), expected);
            }
    }
}

// The level meter's rectangle lies over the right part of the division box but draws nothing
// there: a click there still opens the box's menu.
TEST_F(ControlHitWindowTest, DivisionBoxOpensItsMenuUnderTheMetersEmptyRectangle)
{
    WindowMouse mouse(*editor->getPeer());

    for (const int width : windowWidths)
    {
        SCOPED_TRACE(width);
        setWindowWidth(width);
        const auto point = windowPoint(375, 152);

        mouse.pause();
        mouse.press(point);
        mouse.release(point);
        runPostedMessages();

        EXPECT_TRUE(editor->timeRateSyncBox.isPopupActive());
        editor->timeRateSyncBox.hidePopup();
        juce::PopupMenu::dismissAllActiveMenus();
        runPostedMessages();
    }
}

// Under the free rate knob's rectangle the gain knob keeps the rest of its mouse behaviour: its
// value bubble while dragged, and a double-click back to its default.
TEST_F(ControlHitWindowTest, GainKnobUnderTheRateRectangleKeepsItsPopupAndDoubleClick)
{
    WindowMouse mouse(*editor->getPeer());
    setSync(false);
    setPlainValue(processor.apvts, ParamID::FlushGain, 6.0f);
    const auto point = windowPoint(120, 620);

    mouse.pause();
    mouse.press(point);
    mouse.drag(point + juce::Point<float>(0.0f, -10.0f));
    ASSERT_NE(editor->gainSlider->getCurrentPopupDisplay(), nullptr);
    EXPECT_EQ(editor->rateKnob->getCurrentPopupDisplay(), nullptr);
    mouse.release(point + juce::Point<float>(0.0f, -10.0f));
    runPostedMessages();
    EXPECT_GT(plainValue(processor.apvts, ParamID::FlushGain), 6.0f);

    mouse.pause();
    mouse.press(point);
    mouse.release(point);
    mouse.press(point);
    mouse.release(point);
    runPostedMessages();
    EXPECT_EQ(plainValue(processor.apvts, ParamID::FlushGain), 0.0f);
}
