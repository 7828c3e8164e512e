/*
 * Renders a buffer through a plug-in offline. chooseLayout tries to match the main buses to the
 * source's channel count. render copies the source into a working buffer, prepares the plug-in
 * with a manual play head and processes fixed-size blocks while moving the transport. It then
 * releases the plug-in and replaces the buffer with the plug-in's outputs.
 */
#include "tools/host/OfflineRenderer.h"

#include "tools/host/ManualPlayHead.h"

int OfflineRenderer::chooseLayout(juce::AudioPluginInstance& plugin, int wantedChannels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet(wantedChannels);
    auto layout = plugin.getBusesLayout();
    // A plug-in without a main input or output bus keeps its current layout, and so does an empty
    // source, whose canonical set is disabled.
    if (!layout.inputBuses.isEmpty() && !layout.outputBuses.isEmpty() && !set.isDisabled())
    {
        layout.inputBuses.getReference(0) = set;
        layout.outputBuses.getReference(0) = set;
        if (plugin.checkBusesLayoutSupported(layout))
            plugin.setBusesLayout(layout);
    }
    return plugin.getMainBusNumOutputChannels();
}

bool OfflineRenderer::render(juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio,
                             const Settings& settings, juce::String& error)
{
    if (settings.sampleRate <= 0.0 || settings.blockSize <= 0 || settings.bpm <= 0.0)
    {
        error = "the sample rate, block size and tempo must be positive";
        return false;
    }

    const int numSamples = audio.getNumSamples();
    const int sourceChannels = audio.getNumChannels();
    chooseLayout(plugin, sourceChannels);
    const int inputs = plugin.getTotalNumInputChannels();
    const int outputs = plugin.getTotalNumOutputChannels();
    if (outputs <= 0)
    {
        error = "the plug-in has no output channels";
        return false;
    }

    // One buffer holds the plug-in's channels for the whole render; a mono source feeds every
    // input.
    juce::AudioBuffer<float> work(std::max(inputs, outputs), numSamples);
    work.clear();
    if (sourceChannels > 0)
        for (int ch = 0; ch < inputs; ++ch)
            work.copyFrom(ch, 0, audio, std::min(ch, sourceChannels - 1), 0, numSamples);

    ManualPlayHead playHead(settings.bpm, settings.startPpq, settings.playing, settings.sampleRate);
    plugin.setPlayHead(&playHead);
    plugin.setNonRealtime(true);
    plugin.setRateAndBufferSizeDetails(settings.sampleRate, settings.blockSize);
    plugin.prepareToPlay(settings.sampleRate, settings.blockSize);

    juce::MidiBuffer midi;
    std::vector<float*> channels(static_cast<size_t>(work.getNumChannels()));
    for (int start = 0; start < numSamples; start += settings.blockSize)
    {
        // 1000 samples at a block size of 512 give blocks of 512 and 488.
        const int length = std::min(settings.blockSize, numSamples - start);
        for (size_t ch = 0; ch < channels.size(); ++ch)
            channels[ch] = work.getWritePointer(static_cast<int>(ch), start);

        // A view into the long buffer: the plug-in sees a block of exactly `length` samples.
        juce::AudioBuffer<float> block(channels.data(), static_cast<int>(channels.size()), length);
        midi.clear();
        plugin.processBlock(block, midi);
        playHead.advance(length);
    }

    plugin.releaseResources();
    // The play head lives on this stack frame, so the plug-in's pointer to it is cleared before
    // returning.
    plugin.setPlayHead(nullptr);

    audio.setSize(outputs, numSamples, false, false, false);
    for (int ch = 0; ch < outputs; ++ch)
        audio.copyFrom(ch, 0, work, ch, 0, numSamples);
    return true;
}
