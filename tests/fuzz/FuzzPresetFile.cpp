// Fuzz target: arbitrary bytes as a preset file in the user's preset folder.

#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzTargets.h"

namespace
{
struct PresetFileFixture
{
    PresetFileFixture()
    {
        processor.prepareToPlay(48000.0, 64);
        keep.presetManager->savePreset("Keep");
        keepBytes = keepFile().loadFileAsString();
    }

    static juce::File keepFile()
    {
        return PresetManager::defaultDirectory.getChildFile("Keep" + PresetManager::extension);
    }

    CorvexAudioProcessor processor;
    CorvexAudioProcessor reopened;
    CorvexAudioProcessor keep;
    juce::String keepBytes;
};

PresetFileFixture& presetFileFixture()
{
    // Never destroyed: libFuzzer may leave the process from anywhere.
    static auto* instance = new PresetFileFixture();
    return *instance;
}
} // namespace

int fuzz::presetFile(const std::uint8_t* data, std::size_t size)
{
    auto& f = presetFileFixture();
    restoreDefaults(f.processor);

    const auto file =
        PresetManager::defaultDirectory.getChildFile("Fuzz" + PresetManager::extension);
    if (!file.replaceWithData(data, size))
        fail("could not write the preset file");

    f.processor.presetManager->loadPreset("Fuzz");
    requireSoundParameters(f.processor, "after loadPreset");

    // What was loaded saves under another name and loads back to the same values.
    f.processor.presetManager->savePreset("Fuzz copy");
    restoreDefaults(f.reopened);
    f.reopened.presetManager->loadPreset("Fuzz copy");
    requireSameParameters(f.processor, f.reopened, "preset saved and loaded again");

    if (PresetFileFixture::keepFile().loadFileAsString() != f.keepBytes)
        fail("another preset changed");

    requireFiniteAudio(f.processor);
    return 0;
}
