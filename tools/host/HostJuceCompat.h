#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The host-side calls whose signatures differ between JUCE 7 and JUCE 8, kept in one spot so the
// host and its tests compile unchanged (and without deprecation warnings) on both.
namespace quorvane::compat
{
// Hands a plug-in format to the manager. JUCE 8 takes ownership through a unique_ptr and
// deprecates the raw-pointer overload that JUCE 7 has exclusively.
inline void addFormat(juce::AudioPluginFormatManager& manager,
                      std::unique_ptr<juce::AudioPluginFormat> format)
{
#if JUCE_MAJOR_VERSION >= 8
    manager.addFormat(std::move(format));
#else
    manager.addFormat(format.release());
#endif
}

// A writer of 32-bit IEEE float samples (the WAV format's float encoding) to the stream. On
// success the writer owns the stream and `stream` is left empty; on failure `stream` is untouched,
// as JUCE 8's AudioFormatWriterOptions overload does. JUCE 7 only has the raw-pointer overload,
// which JUCE 8 deprecates.
inline std::unique_ptr<juce::AudioFormatWriter>
createFloatWriter(juce::AudioFormat& format, std::unique_ptr<juce::OutputStream>& stream,
                  double sampleRate, int numChannels)
{
#if JUCE_MAJOR_VERSION >= 8
    return format.createWriterFor(
        stream, juce::AudioFormatWriterOptions()
                    .withSampleRate(sampleRate)
                    .withNumChannels(numChannels)
                    .withBitsPerSample(32)
                    .withSampleFormat(juce::AudioFormatWriterOptions::SampleFormat::floatingPoint));
#else
    std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(
        stream.get(), sampleRate, static_cast<unsigned int>(numChannels), 32, {}, 0));
    if (writer != nullptr)
        stream.release(); // the writer owns the stream now
    return writer;
#endif
}
} // namespace quorvane::compat
