#pragma once

#include "editor/CustomLookAndFeelA.h"
#include "editor/CustomLookAndFeelC.h"
#include "editor/CustomLookAndFeelD.h"
#include "editor/DoubleParameterSlider.h"
#include "editor/DoubleParameterSliderv.h"
#include "editor/Kelvotogglebutton.h"
#include "editor/MeterComponent.h"
#include "editor/PresetLookAndFeel.h"
#include "editor/TLookAndFeel.h"
#include "editor/VantoricSimpleButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class CorvexAudioProcessor;
class PresetManager;
struct GainHistory;

namespace quorvane
{
// The plug-in window: one fixed 401 x 854 design drawn over a background
// picture, every control bound to its parameter, the whole scaled by one ratio
// that is kept in a small settings file.
class CorvexAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::ComboBox::Listener,
                                   public juce::AudioProcessorValueTreeState::Listener
{
public:
    // The scrolling plot of the gain that the pumping applies to the middle band:
    // every tick it averages the gain history into one value per pixel column and
    // draws them as one line.
    class DynamicDisplay : public juce::Component, public juce::Timer
    {
    public:
        explicit DynamicDisplay(GainHistory* history);
        ~DynamicDisplay() override;

        void paint(juce::Graphics& g) override;
        void resized() override;
        void timerCallback() override;

        // Index 0 is the newest column.
        const std::vector<float>& getColumnValues() const noexcept { return columnValues; }

    private:
        GainHistory* gainHistory;
        int displayHeight = 0;
        int columnCount = 0;
        std::vector<float> columnValues;
        juce::Path curve;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DynamicDisplay)
    };

    static constexpr int designWidth = 401;
    static constexpr int designHeight = 854;

    explicit CorvexAudioProcessorEditor(CorvexAudioProcessor& processor);
    ~CorvexAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged(juce::ComboBox* comboBoxThatHasChanged) override;
    void parameterChanged(const juce::String& parameterID, float newValue) override;

    // Rebuilds the preset menu from the preset folder.
    void refreshPresetMenu();

    // The preset buttons' click handlers.
    void savePresetClicked();
    void deletePresetClicked();
    void previousPresetClicked();
    void nextPresetClicked();

    // Folder of the settings file that keeps the window's scale. An empty folder
    // (the default) means JUCE's usual places; tests point it at a temporary
    // folder so that they never touch a real user's or the machine's settings.
    // Affects editors constructed afterwards.
    static void setSettingsFolder(const juce::File& folder);
    static juce::File getSettingsFolder();

    // The children, in the order that decides their destruction: bindings go
    // before the controls they bind, the knobs before the look-and-feels they
    // use. Reachable for tests.
    juce::Image background;
    CorvexAudioProcessor& audioProcessor;
    PresetManager& presetManager;
    juce::ComboBox presetBox;
    juce::ComboBox timeRateSyncBox;
    CustomLookAndFeelA customLookAndFeelA;
    CustomLookAndFeelC customLookAndFeelC;
    CustomLookAndFeelD customLookAndFeelD;
    PresetLookAndFeel presetLookAndFeel;
    TLookAndFeel tLookAndFeel;
    VantoricSimpleButton saveButton {"Save Button"};
    VantoricSimpleButton deleteButton {"Delete Button"};
    VantoricSimpleButton previousPresetButton {"Previous Preset Button"};
    VantoricSimpleButton nextPresetButton {"Next Preset Button"};
    Kelvotogglebutton powerButton {"poweR Button"};
    Kelvotogglebutton compButton {"comp Button"};
    std::unique_ptr<juce::Slider> compSlider;
    std::unique_ptr<juce::Slider> rateKnob;
    std::unique_ptr<juce::Slider> syncRateKnob;
    std::unique_ptr<juce::Slider> depthKnob;
    std::unique_ptr<juce::Slider> gainSlider;
    std::unique_ptr<juce::Slider> attackBiasKnob;
    std::unique_ptr<juce::Slider> releaseBiasKnob;
    std::unique_ptr<DoubleParameterSlider> attackAngleSlider;
    std::unique_ptr<DoubleParameterSlider> releaseAngleSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> compSliderAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rateKnobAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> depthKnobAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> gainSliderAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attackBiasKnobAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> releaseBiasKnobAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> timeRateSyncAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> syncRateKnobAttachment;
    std::unique_ptr<DoubleParameterSliderv> crossoverSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerButtonAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> compButtonAttachment;
    MeterComponent levelMeter;
    DynamicDisplay dynamicDisplay;
    juce::ApplicationProperties appProperties;

private:
    // Hands changes of "FlushSyncOn" that arrive off the message thread (host
    // automation on the audio thread) to the message thread; the knobs then show
    // what the parameter holds, so the latest value wins. Posting is not free:
    // JUCE's triggerAsyncUpdate takes the message queue's lock and posts a message
    // when no update is pending yet. Destroyed first among the members, which
    // cancels a hand-over still on its way.
    class SyncSwitchHandOver : public juce::AsyncUpdater
    {
    public:
        explicit SyncSwitchHandOver(CorvexAudioProcessorEditor& owner) : editor(owner) {}
        ~SyncSwitchHandOver() override { cancelPendingUpdate(); }

        void post();
        void applyNow();

    private:
        void handleAsyncUpdate() override;

        CorvexAudioProcessorEditor& editor;
    };

    void showRateKnobFor(float flushSyncOnValue);
    float currentSyncValue() const;

    // The preset dialog whose modal loop is running, if any.
    juce::Component::SafePointer<juce::AlertWindow> openDialog;
    void setUpKnobs();
    void setUpTimeRateSyncBox();
    void setUpPresetBar();
    void setUpButtons();
    void attachKnobs();
    void setUpRangeSliders();
    void setUpWindow();

    SyncSwitchHandOver syncSwitchHandOver {*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CorvexAudioProcessorEditor)
};
} // namespace quorvane
