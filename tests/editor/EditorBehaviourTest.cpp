/*
 * Tests how the editor's controls reflect and write the processor's parameters. HostLog records
 * begin/change/end events as a host would see them. VisibilityWatch counts visibility changes of a
 * component, including those that happen off the message thread. setFromAnotherThread sets a
 * parameter on a joined std::thread to mimic host automation. The cases cover opening without
 * touching parameters, the values and look-and-feels of the controls, double-click resets,
 * switches following their parameters, the sync switch swapping the rate knobs only on the message
 * thread, and editors opening and closing under running automation.
 */
#include "EditorTestSupport.h"

#include "engine/ParameterIDs.h"

#include <thread>

using namespace editortest;

namespace
{
// Records on which thread each visibility change of a component happens.
class VisibilityWatch : public juce::ComponentListener
{
public:
    explicit VisibilityWatch(juce::Component& componentToWatch) : component(componentToWatch)
    {
        // Registers in the constructor and unregisters in the destructor, so the watched component
        // must outlive the watch.
        component.addComponentListener(this);
    }
    ~VisibilityWatch() override { component.removeComponentListener(this); }

    void componentVisibilityChanged(juce::Component&) override
    {
        ++changes;
        // Counts changes made while the current thread is not the message thread; the sync test
        // expects none.
        if (!juce::MessageManager::existsAndIsCurrentThread())
            ++changesOffMessageThread;
    }

    int changes = 0;
    int changesOffMessageThread = 0;

private:
    juce::Component& component;
};

void setFromAnotherThread(juce::AudioProcessorValueTreeState& apvts, const juce::String& id,
                          float value)
{
    // The join means the parameter write and its listener calls are finished on return, while
    // anything they posted to the message thread has not yet run.
    std::thread host([&] { setPlainValue(apvts, id, value); });
    host.join();
}

class EditorBehaviourTest : public EditorFixture
{
};
} // namespace

TEST_F(EditorBehaviourTest, OpeningWritesNoParameterAndSendsNoGesture)
{
    // Start from values that the controls could be tempted to correct: a start angle above its
    // end, a crossover pair in the wrong order.
    setPlainValue(processor.apvts, ParamID::FlushAtackAngleStart, 0.9f);
    // These values are written before the log exists, so only what the editor does afterwards is
    // recorded.
    setPlainValue(processor.apvts, ParamID::FlushAtackAngleEnd, 0.2f);
    setPlainValue(processor.apvts, ParamID::LowMidCrossoverFreq, 5000.0f);
    setPlainValue(processor.apvts, ParamID::MidHighCrossoverFreq, 300.0f);
    setPlainValue(processor.apvts, ParamID::TimeRateSync, 6.0f);

    // Normalised values from before opening, compared exactly after the editor has come and gone.
    juce::Array<float> before;
    for (auto* parameter : processor.getParameters())
        before.add(parameter->getValue());

    HostLog log(processor);
    openEditor();
    // Runs the message loop so that any asynchronous update posted while opening or closing gets
    // its chance to write.
    runMessageLoopFor(100);
    editor.reset();
    runMessageLoopFor(50);

    // Google Test streams the message only on failure, so front() is reached only when events is
    // not empty.
    EXPECT_TRUE(log.events.empty()) << log.events.front();
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(processor.getParameters()[i]->getValue(), before[i]) << i;
}

TEST_F(EditorBehaviourTest, ControlsShowTheParametersAndUseTheirLooks)
{
    setPlainValue(processor.apvts, ParamID::TimeRateSync, 6.0f);
    openEditor();
    auto& e = *editor;

    // Plain value 6 selects item ID 7 with text "2", so item IDs run one above the choice index.
    EXPECT_EQ(e.timeRateSyncBox.getNumItems(), 9);
    EXPECT_EQ(e.timeRateSyncBox.getText(), "2");
    EXPECT_EQ(e.timeRateSyncBox.getSelectedId(), 7);
    // Both knobs show their defaults, which the double-click test also expects as reset values.
    EXPECT_DOUBLE_EQ(e.depthKnob->getValue(), 0.5);
    EXPECT_DOUBLE_EQ(e.syncRateKnob->getValue(), 3.0);

    const std::pair<juce::Slider*, juce::LookAndFeel*> looks[] = {
        {e.rateKnob.get(), &e.customLookAndFeelA},
        {e.syncRateKnob.get(), &e.customLookAndFeelA},
        {e.depthKnob.get(), &e.customLookAndFeelA},
        {e.gainSlider.get(), &e.customLookAndFeelA},
        {e.attackBiasKnob.get(), &e.customLookAndFeelC},
        {e.releaseBiasKnob.get(), &e.customLookAndFeelC},
        {e.compSlider.get(), &e.customLookAndFeelD},
    };
    // Each listed slider must use its expected look-and-feel and show no text box.
    for (const auto& [knob, look] : looks)
    {
        EXPECT_EQ(&knob->getLookAndFeel(), look) << knob->getName();
        EXPECT_EQ(knob->getTextBoxPosition(), juce::Slider::NoTextBox);
    }

    EXPECT_EQ(e.gainSlider->getTextFromValue(3.0), "3.0 dB");
    EXPECT_EQ(e.depthKnob->getMouseDragSensitivity(), 120);
    EXPECT_EQ(e.rateKnob->getMouseDragSensitivity(), 250);
    EXPECT_NEAR(e.attackAngleSlider->getMinValue(), 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(e.crossoverSlider->getMaxValue(), 20000.0);
    EXPECT_EQ(e.crossoverSlider->getTextFromValue(1000.0), "1000 Hz");
}

TEST_F(EditorBehaviourTest, DoubleClickSetsTheParameterDefault)
{
    setPlainValue(processor.apvts, ParamID::FlushGain, 7.5f);
    setPlainValue(processor.apvts, ParamID::FlushDepth, 0.9f);
    setPlainValue(processor.apvts, ParamID::FlushRateSync, 7.0f);
    openEditor();

    // A mouse event with a click count of 2, passed straight to the sliders' handlers so no real
    // mouse is needed.
    const juce::MouseEvent doubleClick(juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                                       0.0f, 0.0f, 0.0f, 0.0f, 0.0f, editor.get(), editor.get(),
                                       juce::Time::getCurrentTime(), {},
                                       juce::Time::getCurrentTime(), 2, false);

    // Attached after opening, so the log holds only the events caused by the double-clicks.
    HostLog log(processor);
    editor->gainSlider->mouseDoubleClick(doubleClick);
    editor->depthKnob->mouseDoubleClick(doubleClick);
    editor->syncRateKnob->mouseDoubleClick(doubleClick);

    EXPECT_FLOAT_EQ(plainValue(processor.apvts, ParamID::FlushGain), 0.0f);
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, ParamID::FlushDepth), 0.5f);
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, ParamID::FlushRateSync), 3.0f); // "1/4"
    // The three resets produce gestures, starting with a begin for the first slider and ending
    // with an end for the last.
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front(), "begin FlushGain");
    EXPECT_EQ(log.events.back(), "end FlushRateSync");
}

TEST_F(EditorBehaviourTest, SwitchesFollowTheirParametersAndWriteClicksBack)
{
    setPlainValue(processor.apvts, ParamID::CompOn, 0.0f);
    openEditor();
    // The power switch is on although only CompOn was set, so FlushOn starts at 1.
    EXPECT_TRUE(editor->powerButton.getToggleState());
    EXPECT_FALSE(editor->compButton.getToggleState());

    // Set on the message thread, the change reaches the switch without running the message loop.
    setPlainValue(processor.apvts, ParamID::FlushOn, 0.0f);
    EXPECT_FALSE(editor->powerButton.getToggleState());

    // Automation from another thread reaches the switch through the message thread.
    setFromAnotherThread(processor.apvts, ParamID::CompOn, 1.0f);
    // From another thread the change arrives only once the message loop runs, hence waitFor.
    EXPECT_TRUE(waitFor([this] { return editor->compButton.getToggleState(); }));

    HostLog log(processor);
    editor->powerButton.triggerClick();
    // The write from a click may arrive asynchronously, so the test waits for it before checking
    // the gesture.
    EXPECT_TRUE(waitFor([this] { return plainValue(processor.apvts, ParamID::FlushOn) == 1.0f; }));
    EXPECT_TRUE(editor->powerButton.getToggleState());
    // One click must produce exactly one begin, one change and one end for FlushOn, in that order.
    const std::vector<std::string> gesture {"begin FlushOn", "change FlushOn", "end FlushOn"};
    EXPECT_EQ(log.events, gesture);
}

TEST_F(EditorBehaviourTest, SyncSwitchSwapsTheRateKnobsOnTheMessageThreadOnly)
{
    // Default: sync on. Neither rate knob shows until the switch changes.
    openEditor();
    auto& rate = *editor->rateKnob;
    auto& syncRate = *editor->syncRateKnob;
    EXPECT_FALSE(rate.isVisible());
    EXPECT_FALSE(syncRate.isVisible());

    {
        VisibilityWatch rateWatch(rate);
        VisibilityWatch syncWatch(syncRate);

        setFromAnotherThread(processor.apvts, ParamID::FlushSyncOn, 0.0f);
        // Right after the other thread returns, the knob is still hidden because the swap waits
        // for the message thread.
        EXPECT_FALSE(rate.isVisible()); // handed over, not applied on the other thread
        EXPECT_TRUE(waitFor([&] { return rate.isVisible(); }));
        EXPECT_FALSE(syncRate.isVisible());

        setFromAnotherThread(processor.apvts, ParamID::FlushSyncOn, 1.0f);
        EXPECT_TRUE(waitFor([&] { return syncRate.isVisible(); }));
        EXPECT_FALSE(rate.isVisible());

        // On the message thread the swap happens at once.
        setPlainValue(processor.apvts, ParamID::FlushSyncOn, 0.0f);
        EXPECT_TRUE(rate.isVisible());
        EXPECT_FALSE(syncRate.isVisible());

        // Every visibility change, on both knobs, must have happened on the message thread.
        EXPECT_EQ(rateWatch.changesOffMessageThread + syncWatch.changesOffMessageThread, 0);
        // The rate knob was shown, hidden and shown again, so at least three changes.
        EXPECT_GE(rateWatch.changes, 3);
    }

    // A hand-over still on its way when the editor closes is dropped.
    setFromAnotherThread(processor.apvts, ParamID::FlushSyncOn, 1.0f);
    editor.reset();
    runMessageLoopFor(50);
}

TEST_F(EditorBehaviourTest, OpeningWithSyncOffShowsTheFreeRateKnob)
{
    setPlainValue(processor.apvts, ParamID::FlushSyncOn, 0.0f);
    openEditor();
    EXPECT_TRUE(editor->rateKnob->isVisible());
    EXPECT_FALSE(editor->syncRateKnob->isVisible());
}

// Automation of the switch keeps coming from another thread while editors open and close: no
// call may reach a destroyed editor (the sanitizer builds check this).
TEST_F(EditorBehaviourTest, AutomationWhileEditorsOpenAndClose)
{
    std::atomic<bool> running {true};
    // Toggles the sync switch every 200 microseconds for the whole test, so hand-overs keep
    // arriving while editors are built and torn down.
    std::thread automation(
        [&]
        {
            float value = 0.0f;
            while (running.load())
            {
                setPlainValue(processor.apvts, ParamID::FlushSyncOn, value);
                value = 1.0f - value;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });

    for (int i = 0; i < 5; ++i)
    {
        openEditor();
        runMessageLoopFor(20);
        editor.reset();
        runMessageLoopFor(5);
    }

    running = false;
    automation.join();
}
