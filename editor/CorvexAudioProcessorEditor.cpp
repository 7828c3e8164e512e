/*
 * Builds the plug-in window and keeps it tied to the processor's parameter tree. The constructor
 * creates the knobs, combo boxes, meter, display, image buttons and range sliders, attaches them
 * to their parameters, and last restores the stored window scale. Every child is laid out in the
 * design's own coordinates: resized gives each one its design bounds plus one uniform scale
 * transform, and writes that scale to the shared settings file that setUpWindow reads at the next
 * opening. The sync switch decides which of the two rate knobs shows; its changes arrive through a
 * parameter listener and are applied at once on the message thread or handed over asynchronously
 * from any other thread. The destructor removes the listener and detaches any open preset dialog
 * and every look-and-feel before the editor's members go.
 */
#include "editor/CorvexAudioProcessorEditor.h"

#include "editor/DialKnob.h"

#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"
#include "engine/ParameterTable.h"

#include "BinaryData.h"

#include <cmath>

namespace quorvane
{
namespace
{
// Scale used when the settings hold no value or saneSizeRatio rejects the stored one.
constexpr double defaultSizeRatio = 0.75;
// These four limits, in pixels, bound both user resizing through the constrainer and the size that
// setUpWindow computes.
constexpr int minimumWidth = 133;
constexpr int minimumHeight = 284;
constexpr int maximumWidth = 802;
constexpr int maximumHeight = 1708;
// Drag distance passed to setMouseDragSensitivity on every resize, for the knobs laid out through
// placeKnob.
constexpr int knobDragSensitivity = 120;
const juce::String sizeRatioKey {"sizeRatio"};

// A function-local static shared by every editor in the process; an empty File means no override.
juce::File& settingsFolderOverride()
{
    static juce::File folder;
    return folder;
}

// The stored scale is applied with setSize, which the size limits do not guard:
// a hand-edited or damaged settings file must neither give a window without
// area (and a scale with no inverse) nor one far beyond the screen.
double saneSizeRatio(double stored)
{
    // NaN, infinities, zero and negative values fall back to the default.
    if (!std::isfinite(stored) || stored <= 0.0)
        return defaultSizeRatio;

    // The lower bound is the scale at which the design height meets minimumHeight, and the upper
    // bound is the scale at which the design width meets maximumWidth.
    return juce::jlimit(
        static_cast<double>(minimumHeight) / CorvexAudioProcessorEditor::designHeight,
        static_cast<double>(maximumWidth) / CorvexAudioProcessorEditor::designWidth, stored);
}

// A range slider's track spans the plain range of its parameters.
juce::Range<double> plainRangeOf(const juce::String& id)
{
    const auto& parameter = ParameterTable::find(id);
    return {parameter.start, parameter.end};
}

void setImageFromMemory(juce::Image& target, const void* data, int size)
{
    // JUCE's ImageCache decodes the data once and hands back the cached image on later calls with
    // the same data.
    target = juce::ImageCache::getFromMemory(data, size);
}
} // namespace

void CorvexAudioProcessorEditor::setSettingsFolder(const juce::File& folder)
{
    // Takes effect for editors built afterwards, since setUpWindow reads it while an editor is
    // constructed.
    settingsFolderOverride() = folder;
}

juce::File CorvexAudioProcessorEditor::getSettingsFolder()
{
    return settingsFolderOverride();
}

// levelMeter and dynamicDisplay keep pointers into the processor, so the processor must outlive
// the editor.
CorvexAudioProcessorEditor::CorvexAudioProcessorEditor(CorvexAudioProcessor& processor)
    : juce::AudioProcessorEditor(processor), audioProcessor(processor),
      presetManager(*processor.presetManager),
      levelMeter(&processor.levelLeft, &processor.levelRight),
      dynamicDisplay(&processor.pumper.gainHistory)
{
    addAndMakeVisible(dynamicDisplay);
    // setUpKnobs and setUpTimeRateSyncBox must run before attachKnobs, which dereferences the knob
    // pointers and needs the combo items to exist.
    setUpKnobs();
    setUpTimeRateSyncBox();
    addAndMakeVisible(levelMeter);
    setUpPresetBar();
    setUpButtons();
    attachKnobs();
    setUpRangeSliders();

    auto& apvts = audioProcessor.apvts;
    // The two switches are driven by their parameters through attachments and have no onClick of
    // their own.
    powerButtonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment>(
        apvts, ParamID::FlushOn, powerButton);
    compButtonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment>(
        apvts, ParamID::CompOn, compButton);

    // Only a later change of the switch shows the synced knob; at opening it
    // stays hidden.
    apvts.addParameterListener(ParamID::FlushSyncOn, this);
    // getValue is normalised, so any nonzero value counts as on.
    if (auto* syncOn = apvts.getParameter(ParamID::FlushSyncOn))
        rateKnob->setVisible(syncOn->getValue() == 0.0f);

    // Runs last because its setSize calls resized, which dereferences every child pointer and
    // places every child.
    setUpWindow();
}

CorvexAudioProcessorEditor::~CorvexAudioProcessorEditor()
{
    // Removed first, so no parameter change can reach an editor that is being destroyed.
    audioProcessor.apvts.removeParameterListener(ParamID::FlushSyncOn, this);

    // A preset dialog still open (the host closes the window during its modal
    // loop) lets go of the look-and-feel that is about to go, and its loop ends.
    if (openDialog != nullptr)
    {
        openDialog->setLookAndFeel(nullptr);
        openDialog->exitModalState(0);
    }

    // Every look-and-feel is detached before any of them goes.
    for (auto* knob : {compSlider.get(), rateKnob.get(), syncRateKnob.get(), depthKnob.get(),
                       gainSlider.get(), attackBiasKnob.get(), releaseBiasKnob.get()})
        knob->setLookAndFeel(nullptr);
    // The combo boxes and range sliders are detached the same way as the knobs.
    timeRateSyncBox.setLookAndFeel(nullptr);
    presetBox.setLookAndFeel(nullptr);
    attackAngleSlider->setLookAndFeel(nullptr);
    releaseAngleSlider->setLookAndFeel(nullptr);
    crossoverSlider->setLookAndFeel(nullptr);

    presetBox.removeListener(this);
}

void CorvexAudioProcessorEditor::setUpKnobs()
{
    struct KnobSetup
    {
        // A reference to the owning member, so the loop below creates the member itself.
        std::unique_ptr<juce::Slider>& knob;
        const char* name;
        juce::Slider::SliderStyle style;
        juce::LookAndFeel* look;
        const knobstrip::DrawnArea& drawnArea;
        bool startsHidden;
        bool handCursor;
        bool popup;
        // An empty string means no suffix.
        const char* suffix;
    };

    const auto rotaryVertical = juce::Slider::RotaryVerticalDrag;
    const auto& dialA = CustomLookAndFeelA::drawnArea;
    const auto& dialC = CustomLookAndFeelC::drawnArea;
    const auto& faderD = CustomLookAndFeelD::drawnArea;
    // Children added later sit in front of earlier ones, so this order also decides which knob is
    // hit first where drawn areas overlap.
    const KnobSetup knobs[] = {
        {syncRateKnob, "syncRateKnob", rotaryVertical, &customLookAndFeelA, dialA, true, true,
         false, ""},
        {compSlider, "compSlider", juce::Slider::RotaryHorizontalDrag, &customLookAndFeelD, faderD,
         false, true, true, ""},
        {gainSlider, "gainSlider", rotaryVertical, &customLookAndFeelA, dialA, false, true, true,
         " dB"},
        {rateKnob, "rateKnob", rotaryVertical, &customLookAndFeelA, dialA, true, false, true, ""},
        {depthKnob, "depthKnob", rotaryVertical, &customLookAndFeelA, dialA, false, true, true, ""},
        {attackBiasKnob, "attackBiasKnob", rotaryVertical, &customLookAndFeelC, dialC, false, true,
         true, ""},
        {releaseBiasKnob, "releaseBiasKnob", rotaryVertical, &customLookAndFeelC, dialC, false,
         true, true, ""},
    };

    for (const auto& setup : knobs)
    {
        // Overlapping rectangles: each knob answers only where its strip draws.
        setup.knob = std::make_unique<DialKnob>(setup.name, setup.drawnArea);
        auto& knob = *setup.knob;

        // Hidden knobs still become children, so showRateKnobFor can reveal them later.
        if (setup.startsHidden)
            addChildComponent(knob);
        else
            addAndMakeVisible(knob);

        knob.setSliderStyle(setup.style);
        knob.setTextBoxStyle(juce::Slider::NoTextBox, false, 100, 100);
        knob.setLookAndFeel(setup.look);
        if (setup.handCursor)
            knob.setMouseCursor(juce::MouseCursor::PointingHandCursor);
        // The value popup is shown inside the editor while dragging, not on hover, and disappears
        // after 2000 ms.
        if (setup.popup)
            knob.setPopupDisplayEnabled(true, false, this, 2000);
        if (*setup.suffix != 0)
            knob.setTextValueSuffix(setup.suffix);
    }
}

void CorvexAudioProcessorEditor::setUpTimeRateSyncBox()
{
    // The attachment maps choice index i to the item at position i, so the items
    // must exist, in the parameter's order, before it is made.
    for (int i = 0; i < tempoDivisionChoices.size(); ++i)
        timeRateSyncBox.addItem(tempoDivisionChoices[i], i + 1);

    addAndMakeVisible(timeRateSyncBox);
    timeRateSyncBox.setLookAndFeel(&tLookAndFeel);
}

void CorvexAudioProcessorEditor::setUpPresetBar()
{
    addAndMakeVisible(presetBox);
    presetBox.setLookAndFeel(&presetLookAndFeel);
    presetBox.setTextWhenNothingSelected("Default");
    presetBox.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // The editor listens to the box's changes; the listener is removed in the destructor.
    presetBox.addListener(this);
    refreshPresetMenu();
    // Shows the current preset without loading anything.
    presetBox.setText(presetManager.currentPreset.toString(), juce::dontSendNotification);
}

void CorvexAudioProcessorEditor::setUpButtons()
{
    setImageFromMemory(saveButton.buttonImage, BinaryData::SaveButtonPng,
                       BinaryData::SaveButtonPngSize);
    saveButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // The button callbacks capture this, and because the buttons are members a callback cannot run
    // after the editor is gone.
    saveButton.onClick = [this] { savePresetClicked(); };
    addAndMakeVisible(saveButton);

    setImageFromMemory(deleteButton.buttonImage, BinaryData::DeleteButtonPng,
                       BinaryData::DeleteButtonPngSize);
    deleteButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    deleteButton.onClick = [this] { deletePresetClicked(); };
    addAndMakeVisible(deleteButton);

    setImageFromMemory(previousPresetButton.buttonImage, BinaryData::PreviousButtonPng,
                       BinaryData::PreviousButtonPngSize);
    previousPresetButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    previousPresetButton.onClick = [this] { previousPresetClicked(); };
    addAndMakeVisible(previousPresetButton);

    setImageFromMemory(nextPresetButton.buttonImage, BinaryData::NextButtonPng,
                       BinaryData::NextButtonPngSize);
    nextPresetButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    nextPresetButton.onClick = [this] { nextPresetClicked(); };
    addAndMakeVisible(nextPresetButton);

    setImageFromMemory(powerButton.buttonImage, BinaryData::PowerButtonPng,
                       BinaryData::PowerButtonPngSize);
    powerButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible(powerButton);

    setImageFromMemory(compButton.buttonImage, BinaryData::CompButtonPng,
                       BinaryData::CompButtonPngSize);
    compButton.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible(compButton);
}

void CorvexAudioProcessorEditor::attachKnobs()
{
    // Made after the controls' own settings, so the parameters decide range,
    // value text and double-click value. None of them writes its parameter.
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    auto& apvts = audioProcessor.apvts;

    // syncRateKnob follows FlushRateSync and rateKnob follows FlushRate; showRateKnobFor chooses
    // which one is seen.
    syncRateKnobAttachment =
        std::make_unique<SliderAttachment>(apvts, ParamID::FlushRateSync, *syncRateKnob);
    timeRateSyncAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment>(
            apvts, ParamID::TimeRateSync, timeRateSyncBox);

    compSliderAttachment =
        std::make_unique<SliderAttachment>(apvts, ParamID::FlushComp, *compSlider);
    rateKnobAttachment = std::make_unique<SliderAttachment>(apvts, ParamID::FlushRate, *rateKnob);
    depthKnobAttachment =
        std::make_unique<SliderAttachment>(apvts, ParamID::FlushDepth, *depthKnob);
    gainSliderAttachment =
        std::make_unique<SliderAttachment>(apvts, ParamID::FlushGain, *gainSlider);
    attackBiasKnobAttachment =
        std::make_unique<SliderAttachment>(apvts, ParamID::FlushAtackBias, *attackBiasKnob);
    releaseBiasKnobAttachment =
        std::make_unique<SliderAttachment>(apvts, ParamID::FlushReleaseBias, *releaseBiasKnob);
}

void CorvexAudioProcessorEditor::setUpRangeSliders()
{
    auto& apvts = audioProcessor.apvts;

    auto setUpAngleSlider = [this, &apvts](std::unique_ptr<DoubleParameterSlider>& slider,
                                           const juce::String& startID, const juce::String& endID)
    {
        // The track takes the start parameter's plain range; setParams then binds both ends.
        slider = std::make_unique<DoubleParameterSlider>(apvts, plainRangeOf(startID));
        addAndMakeVisible(*slider);
        slider->setParams(startID, endID);
        slider->setMouseCursor(juce::MouseCursor::PointingHandCursor);
        slider->setPopupDisplayEnabled(true, false, this, 2000);
        slider->setNumDecimalPlacesToDisplay(1);
    };
    setUpAngleSlider(attackAngleSlider, ParamID::FlushAtackAngleStart, ParamID::FlushAtackAngleEnd);
    setUpAngleSlider(releaseAngleSlider, ParamID::FlushReleaseAngleStart,
                     ParamID::FlushReleaseAngleEnd);

    // The crossover slider takes its track range from the low-mid crossover parameter.
    crossoverSlider =
        std::make_unique<DoubleParameterSliderv>(apvts, plainRangeOf(ParamID::LowMidCrossoverFreq));
    addAndMakeVisible(*crossoverSlider);
    crossoverSlider->setParams(ParamID::LowMidCrossoverFreq, ParamID::MidHighCrossoverFreq);
    // Gives the low frequencies more of the track: 1 kHz sits about 30 % of the
    // way up.
    crossoverSlider->setSkewFactor(0.4, false);
    crossoverSlider->setNumDecimalPlacesToDisplay(0);
    crossoverSlider->setTextValueSuffix(" Hz");
    crossoverSlider->setMouseCursor(juce::MouseCursor::PointingHandCursor);
    crossoverSlider->setPopupDisplayEnabled(true, false, this, 2000);
}

void CorvexAudioProcessorEditor::setUpWindow()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Dovel2";
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    // These settings are common to all users and are read and written through getCommonSettings.
    options.commonToAllUsers = true;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Writes are saved 3000 ms after the last change, so a drag that resizes many times saves
    // once.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // An absolute folder name replaces JUCE's folder for both the all-users and
    // the user's file.
    if (settingsFolderOverride() != juce::File())
        options.folderName = settingsFolderOverride().getFullPathName();
    appProperties.setStorageParameters(options);

    auto* constrainer = getConstrainer();
    // A fixed aspect ratio makes width and height scale together, so one scale factor fits both.
    constrainer->setFixedAspectRatio(static_cast<double>(designWidth) / designHeight);
    constrainer->setSizeLimits(minimumWidth, minimumHeight, maximumWidth, maximumHeight);

    double ratio = defaultSizeRatio;
    // getCommonSettings can return null; the default is used then, and also when the key is
    // absent.
    if (auto* settings = appProperties.getCommonSettings(true))
        ratio = settings->getDoubleValue(sizeRatioKey, defaultSizeRatio);
    ratio = saneSizeRatio(ratio);

    // Resizable by the host and through a corner resizer at the bottom right.
    setResizable(true, true);

    // Clamped again after the scale limits: a width that works out to 900 pixels, for example,
    // becomes 802.
    const int width =
        juce::jlimit(minimumWidth, maximumWidth, static_cast<int>(designWidth * ratio));
    const int height =
        juce::jlimit(minimumHeight, maximumHeight, static_cast<int>(designHeight * ratio));
    // setSize calls resized, which stores the scale of the final width back in the settings.
    setSize(width, height);
}

void CorvexAudioProcessorEditor::paint(juce::Graphics& g)
{
    // Fetched on every paint; after the first decode ImageCache hands back the cached image.
    background =
        juce::ImageCache::getFromMemory(BinaryData::BackgroundPng, BinaryData::BackgroundPngSize);
    // Nothing is drawn when there is no decodable image.
    if (background.isNull())
        return;

    // The whole image is stretched to the editor's current size.
    g.drawImage(background, 0, 0, getWidth(), getHeight(), 0, 0, background.getWidth(),
                background.getHeight(), false);
}

void CorvexAudioProcessorEditor::resized()
{
    // Layout coordinates are in a 401-pixel-wide space: a width of 802 gives scale 2.0, and a
    // width of 300 gives about 0.748.
    const float ratio = static_cast<float>(getWidth()) / 401.0f;

    // Stored on every resize, including the one from setUpWindow; the delayed save collapses these
    // writes into one.
    if (auto* settings = appProperties.getCommonSettings(true))
        settings->setValue(sizeRatioKey, static_cast<double>(ratio));

    const auto scale = juce::AffineTransform::scale(ratio);
    // Bounds are given in layout units and the transform scales them: at scale 2.0, x 40 lands at
    // 80 pixels.
    auto place = [&scale](juce::Component& child, int x, int y, int width, int height)
    {
        child.setBounds(x, y, width, height);
        child.setTransform(scale);
    };
    auto placeKnob = [&place](juce::Slider& knob, int x, int y, int width, int height)
    {
        place(knob, x, y, width, height);
        knob.setMouseDragSensitivity(knobDragSensitivity);
    };

    place(presetBox, 40, 33, 150, 20);
    place(saveButton, 281, 36, 16, 32);
    place(deleteButton, 306, 36, 16, 32);
    place(previousPresetButton, 224, 36, 16, 32);
    place(nextPresetButton, 246, 36, 16, 32);
    place(powerButton, 150, 762, 37, 34);
    place(compButton, 64, 380, 60, 54);
    place(*compSlider, 122, 379, 187, 62);
    place(*attackAngleSlider, 15, 287, 166, 62);
    place(*releaseAngleSlider, 165, 287, 166, 62);
    place(timeRateSyncBox, 285, 136, 100, 33);
    place(*crossoverSlider, 325, 210, 58, 221);
    placeKnob(*depthKnob, 50, 465, 102, 94);
    // rateKnob and syncRateKnob share nearly the same square; showRateKnobFor leaves exactly one
    // of them visible.
    place(*rateKnob, 86, 430, 209, 209);
    place(*syncRateKnob, 86, 435, 209, 209);
    placeKnob(*gainSlider, 50, 598, 102, 94);
    placeKnob(*attackBiasKnob, 27, 205, 117, 98);
    placeKnob(*releaseBiasKnob, 176, 205, 117, 98);
    place(dynamicDisplay, 58, 87, 187, 89);
    place(levelMeter, 297, 50, 270, 120);
}

// May be called on any thread that changes the parameter; the passed value is ignored and read
// afresh later.
void CorvexAudioProcessorEditor::parameterChanged(const juce::String&, float)
{
    // On the message thread the knobs change at once; from any other thread an update is posted to
    // the message thread.
    if (juce::MessageManager::existsAndIsCurrentThread())
        syncSwitchHandOver.applyNow();
    else
        syncSwitchHandOver.post();
}

void CorvexAudioProcessorEditor::showRateKnobFor(float flushSyncOnValue)
{
    // The raw value is the plain switch value: 0 shows the free rate knob, and anything else shows
    // the synced one.
    rateKnob->setVisible(flushSyncOnValue == 0.0f);
    syncRateKnob->setVisible(flushSyncOnValue != 0.0f);
}

void CorvexAudioProcessorEditor::SyncSwitchHandOver::post()
{
    // Several posts made before the message thread gets to them end in one handleAsyncUpdate.
    triggerAsyncUpdate();
}

void CorvexAudioProcessorEditor::SyncSwitchHandOver::applyNow()
{
    // A posted update that is still pending is dropped, since the value read next already covers
    // it.
    cancelPendingUpdate();
    editor.showRateKnobFor(editor.currentSyncValue());
}

// The knobs show what the parameter holds now: a value from another thread that
// arrives while the message thread applies its own can never leave the older of
// the two on screen.
void CorvexAudioProcessorEditor::SyncSwitchHandOver::handleAsyncUpdate()
{
    editor.showRateKnobFor(editor.currentSyncValue());
}

float CorvexAudioProcessorEditor::currentSyncValue() const
{
    // The raw parameter value is an atomic, so this read gives the latest plain value from any
    // thread.
    return audioProcessor.apvts.getRawParameterValue(ParamID::FlushSyncOn)->load();
}
} // namespace quorvane
