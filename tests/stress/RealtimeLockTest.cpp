// processBlock must never wait on a lock: a lock that the message thread holds (for a state
// restore, a preset load, a listener call) would stall the audio thread and drop out. This
// executable replaces the pthread lock entry points with counting versions that pass on to the C
// library, so that any lock taken on the audio path, directly or inside JUCE or the standard
// library, is seen. Counting is armed only on the calling thread and only around processBlock.

#include "common/ProcessorTestSupport.h"
#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <dlfcn.h>

namespace
{
// The C library's own function of the given name, found past this executable's replacement.
template <typename Function> Function* next(Function*& cached, const char* name)
{
    if (cached == nullptr)
        cached = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    return cached;
}

using MutexLock = int(pthread_mutex_t*);
using RwLock = int(pthread_rwlock_t*);
MutexLock* realMutexLock = nullptr;
RwLock* realReadLock = nullptr;
RwLock* realWriteLock = nullptr;

thread_local bool armed = false;
std::atomic<int> locksTaken {0};

void noteLock()
{
    if (armed)
        locksTaken.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

extern "C"
{
    int pthread_mutex_lock(pthread_mutex_t* mutex)
    {
        noteLock();
        return next(realMutexLock, "pthread_mutex_lock")(mutex);
    }

    int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
    {
        noteLock();
        return next(realReadLock, "pthread_rwlock_rdlock")(lock);
    }

    int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
    {
        noteLock();
        return next(realWriteLock, "pthread_rwlock_wrlock")(lock);
    }
}

namespace
{
struct Setting
{
    const char* name;
    double sampleRate;
    int maxBlock;
    int channels;
};

void PrintTo(const Setting& setting, std::ostream* out)
{
    *out << setting.name;
}

class NoLockInProcessBlock : public ::testing::TestWithParam<Setting>
{
};

// Runs one block with counting armed and returns the number of locks it took.
int locksInBlock(CorvexAudioProcessor& processor, juce::AudioBuffer<float>& buffer, int numSamples)
{
    juce::MidiBuffer midi;
    buffer.setSize(buffer.getNumChannels(), numSamples, false, false, true);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample(ch, i, 0.5f * std::sin(0.05f * (float)i + (float)ch));

    locksTaken.store(0);
    armed = true;
    processor.processBlock(buffer, midi);
    armed = false;
    return locksTaken.load();
}

TEST(LockCounter, SeesALockTakenOnTheArmedThread)
{
    juce::CriticalSection section;
    locksTaken.store(0);
    armed = true;
    {
        const juce::ScopedLock lock(section);
    }
    armed = false;
    EXPECT_EQ(locksTaken.load(), 1);
}

TEST_P(NoLockInProcessBlock, AcrossBlockSizesParameterChangesFadesAndSyncChanges)
{
    const auto setting = GetParam();
    const double sampleRate = setting.sampleRate;
    const int maxBlock = setting.maxBlock;

    CorvexAudioProcessor processor;
    const auto layout =
        setting.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add(layout);
    buses.outputBuses.add(layout);
    ASSERT_TRUE(processor.setBusesLayout(buses));

    testsupport::FakePlayHead playHead;
    processor.setPlayHead(&playHead);
    processor.setRateAndBufferSizeDetails(sampleRate, maxBlock);
    processor.prepareToPlay(sampleRate, maxBlock);

    juce::AudioBuffer<float> buffer(setting.channels, maxBlock);
    const int blockSizes[] {maxBlock, 1, maxBlock / 2 + 1, 17, maxBlock - 1, 64};

    // The first block after prepareToPlay may still settle; steady state starts after it.
    locksInBlock(processor, buffer, maxBlock);

    // Each step changes something between blocks (as the message thread would), then runs a few
    // blocks of varied sizes so that fades started by the change run through.
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes {
        {"nothing", [] {}},
        {"rate", [&] { testsupport::setPlainValue(processor.apvts, ParamID::FlushRate, 13.0f); }},
        {"free running",
         [&] { testsupport::setPlainValue(processor.apvts, ParamID::FlushSyncOn, 0.0f); }},
        {"rate again",
         [&] { testsupport::setPlainValue(processor.apvts, ParamID::FlushRate, 0.01f); }},
        {"synced",
         [&] { testsupport::setPlainValue(processor.apvts, ParamID::FlushSyncOn, 1.0f); }},
        {"division",
         [&] { testsupport::setPlainValue(processor.apvts, ParamID::TimeRateSync, 0.0f); }},
        {"division again",
         [&] { testsupport::setPlainValue(processor.apvts, ParamID::TimeRateSync, 8.0f); }},
        {"tempo", [&] { playHead.bpm.store(999.0); }},
        {"transport stops", [&] { playHead.playing.store(false); }},
        {"transport jumps",
         [&]
         {
             playHead.playing.store(true);
             playHead.ppq.store(12345.678);
         }},
        {"depth and shape",
         [&]
         {
             testsupport::setPlainValue(processor.apvts, ParamID::FlushDepth, 1.0f);
             testsupport::setPlainValue(processor.apvts, ParamID::FlushAtackBias, 2.0f);
             testsupport::setPlainValue(processor.apvts, ParamID::FlushReleaseAngleStart, 1.0f);
             testsupport::setPlainValue(processor.apvts, ParamID::FlushReleaseAngleEnd, 0.0f);
         }},
        {"crossovers",
         [&]
         {
             testsupport::setPlainValue(processor.apvts, ParamID::LowMidCrossoverFreq, 20000.0f);
             testsupport::setPlainValue(processor.apvts, ParamID::MidHighCrossoverFreq, 20.0f);
         }},
        {"compressor",
         [&]
         {
             testsupport::setPlainValue(processor.apvts, ParamID::CompOn, 1.0f);
             testsupport::setPlainValue(processor.apvts, ParamID::FlushComp, 48.0f);
         }},
        {"output gain",
         [&] { testsupport::setPlainValue(processor.apvts, ParamID::FlushGain, -12.0f); }},
        {"bypass", [&] { testsupport::setPlainValue(processor.apvts, ParamID::FlushOn, 0.0f); }},
        {"back on", [&] { testsupport::setPlainValue(processor.apvts, ParamID::FlushOn, 1.0f); }},
        {"state restore",
         [&]
         {
             juce::MemoryBlock state;
             processor.getStateInformation(state);
             processor.setStateInformation(state.getData(), (int)state.getSize());
         }},
    };

    for (const auto& change : changes)
    {
        change.apply();
        for (int round = 0; round < 4; ++round)
            for (const int numSamples : blockSizes)
            {
                const int locks =
                    locksInBlock(processor, buffer, std::clamp(numSamples, 1, maxBlock));
                ASSERT_EQ(locks, 0) << "after change \"" << change.what << "\", block of "
                                    << numSamples << " samples";
                ASSERT_TRUE(testsupport::allFinite(buffer, buffer.getNumSamples()));
                playHead.advance(buffer.getNumSamples(), sampleRate);
            }
    }

    // The host moves to another sample rate: after the first block, no locks again.
    const double newRate = sampleRate < 100000.0 ? sampleRate * 2.0 : sampleRate / 4.0;
    processor.prepareToPlay(newRate, maxBlock);
    locksInBlock(processor, buffer, maxBlock);
    for (int round = 0; round < 4; ++round)
        for (const int numSamples : blockSizes)
            ASSERT_EQ(locksInBlock(processor, buffer, std::clamp(numSamples, 1, maxBlock)), 0)
                << "at " << newRate << " Hz, block of " << numSamples << " samples";
    processor.setPlayHead(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Settings, NoLockInProcessBlock,
                         ::testing::Values(Setting {"Mono22k", 22050.0, 256, 1},
                                           Setting {"Stereo44k", 44100.0, 512, 2},
                                           Setting {"Stereo48kLargeBlocks", 48000.0, 4096, 2},
                                           Setting {"Mono96k", 96000.0, 1024, 1},
                                           Setting {"Stereo192k", 192000.0, 64, 2}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
