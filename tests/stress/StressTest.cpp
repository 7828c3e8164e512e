// The audio thread runs without pause while the message thread does everything a user and a host
// do at once: moves every parameter, restores states, saves and loads presets, moves the transport,
// and keeps an editor open whose meter and gain display read what the audio thread publishes.
// Under ThreadSanitizer any unsynchronised access between the two threads is reported and fails
// the run; in every build the audio must stay finite.

#include "common/ProcessorTestSupport.h"
#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

struct AudioThreadResult
{
    std::atomic<long> blocks {0};
    std::atomic<long> nonFiniteBlocks {0};
};

// Runs processBlock back to back with ever-changing block sizes up to the prepared maximum, on a
// finite input, until told to stop.
void runAudio(CorvexAudioProcessor& processor, testsupport::FakePlayHead& playHead,
              double sampleRate, int maxBlock, const std::atomic<bool>& stop,
              AudioThreadResult& result)
{
    constexpr int blockSizes[] {512, 1, 37, 256, 480, 64, 2, 333};
    juce::AudioBuffer<float> buffer(2, maxBlock);
    juce::MidiBuffer midi;
    double phase = 0.0;
    size_t next = 0;

    while (!stop.load())
    {
        const int numSamples = std::min(maxBlock, blockSizes[next++ % std::size(blockSizes)]);
        buffer.setSize(2, numSamples, false, false, true);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = static_cast<float>(0.8 * std::sin(phase));
            phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / sampleRate;
            buffer.setSample(0, i, x);
            buffer.setSample(1, i, -x);
        }

        processor.processBlock(buffer, midi);
        playHead.advance(numSamples, sampleRate);

        if (!testsupport::allFinite(buffer, numSamples))
            result.nonFiniteBlocks.fetch_add(1);
        result.blocks.fetch_add(1);
    }
}

class ConcurrentUse : public ::testing::TestWithParam<double>
{
};

TEST_P(ConcurrentUse, AudioThreadAndMessageThreadShareTheProcessorSafely)
{
    const double sampleRate = GetParam();
    constexpr int maxBlock = 512;

    CorvexAudioProcessor processor;
    testsupport::FakePlayHead playHead;
    processor.setPlayHead(&playHead);
    processor.setPlayConfigDetails(2, 2, sampleRate, maxBlock);
    processor.prepareToPlay(sampleRate, maxBlock);

    // A few states to restore: the current one, and one with every parameter moved.
    juce::MemoryBlock initialState;
    processor.getStateInformation(initialState);
    juce::Random random(4242);
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost(random.nextFloat());
    juce::MemoryBlock movedState;
    processor.getStateInformation(movedState);

    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    // A host tells the processor before it deletes the editor, as the plug-in wrappers do;
    // otherwise the processor keeps pointing at the deleted editor (JUCE 8 does not clear it).
    const auto closeEditor = [&]
    {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    };

    std::atomic<bool> stop {false};
    AudioThreadResult audio;
    std::thread audioThread(runAudio, std::ref(processor), std::ref(playHead), sampleRate, maxBlock,
                            std::cref(stop), std::ref(audio));

    const auto& parameters = processor.getParameters();
    const auto deadline = Clock::now() + std::chrono::milliseconds(1500);
    int step = 0, statesRestored = 0, presetsSaved = 0, presetsLoaded = 0, snapshots = 0;

    while (Clock::now() < deadline)
    {
        ++step;

        // Every parameter, as a host's automation or a dragged control would move it.
        for (auto* parameter : parameters)
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost(random.nextFloat());
            parameter->endChangeGesture();
        }

        if (step % 3 == 0)
        {
            const auto& state = step % 2 == 0 ? movedState : initialState;
            processor.setStateInformation(state.getData(), (int)state.getSize());
            juce::MemoryBlock saved;
            processor.getStateInformation(saved);
            ++statesRestored;
        }

        if (step % 4 == 0)
        {
            processor.presetManager->savePreset("Stress " + juce::String(step % 5));
            ++presetsSaved;
        }
        if (step % 4 == 2)
        {
            processor.presetManager->loadPreset("Stress " + juce::String(random.nextInt(5)));
            PresetManager::getAllPresets();
            ++presetsLoaded;
        }

        if (step % 5 == 0)
        {
            playHead.bpm.store(20.0 + random.nextDouble() * 979.0);
            playHead.playing.store(random.nextBool());
            if (random.nextInt(4) == 0)
                playHead.ppq.store(random.nextDouble() * 1000.0);
        }

        // The editor's timers read the meter levels and the gain history; a snapshot paints
        // every component as a window would.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
        if (step % 10 == 0 && !editor->getLocalBounds().isEmpty())
        {
            editor->createComponentSnapshot(editor->getLocalBounds());
            ++snapshots;
        }

        // Closing and reopening the window while audio runs.
        if (step % 40 == 0)
        {
            closeEditor();
            editor.reset(processor.createEditorIfNeeded());
        }
    }

    stop.store(true);
    audioThread.join();
    closeEditor();

    std::printf("%.0f Hz: %ld audio blocks, %d message-thread rounds, %d states restored, "
                "%d presets saved, %d loaded, %d editor snapshots\n",
                sampleRate, audio.blocks.load(), step, statesRestored, presetsSaved, presetsLoaded,
                snapshots);
    EXPECT_EQ(audio.nonFiniteBlocks.load(), 0);
    EXPECT_GT(audio.blocks.load(), 100);
    EXPECT_GT(statesRestored, 3);
    EXPECT_GT(presetsSaved, 3);
    EXPECT_GT(presetsLoaded, 3);
    EXPECT_TRUE(testsupport::unsoundParameters(processor).isEmpty());
    processor.setPlayHead(nullptr);
}

INSTANTIATE_TEST_SUITE_P(SampleRates, ConcurrentUse, ::testing::Values(44100.0, 96000.0));
} // namespace
