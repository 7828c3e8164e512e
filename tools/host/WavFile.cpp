/*
 * Loads any WAV file into a float buffer and writes buffers out as 32-bit float WAV through a
 * temporary file. Both functions report failure by returning false with a message in error.
 */
#include "tools/host/WavFile.h"

#include "tools/host/HostJuceCompat.h"

bool WavFile::read(const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate,
                   juce::String& error)
{
    juce::WavAudioFormat format;
    auto stream = file.createInputStream();
    if (stream == nullptr)
    {
        error = "cannot open " + file.getFullPathName();
        return false;
    }

    // release hands the stream over; with the true flag, the format deletes it if opening fails.
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(stream.release(), true));
    if (reader == nullptr)
    {
        error = file.getFullPathName() + " is not a WAV file";
        return false;
    }

    const auto length = reader->lengthInSamples;
    // AudioBuffer sizes are int, so longer files are refused rather than cut short.
    if (length > std::numeric_limits<int>::max() || reader->numChannels == 0)
    {
        error = file.getFullPathName() + " has no channels or is too long";
        return false;
    }

    audio.setSize(static_cast<int>(reader->numChannels), static_cast<int>(length));
    // The buffer was sized to the file's channel count first; the two true flags concern the
    // reader's left and right channels.
    reader->read(&audio, 0, static_cast<int>(length), 0, true, true);
    sampleRate = reader->sampleRate;
    return true;
}

bool WavFile::writeFloat(const juce::File& file, const juce::AudioBuffer<float>& audio,
                         double sampleRate, juce::String& error)
{
    // Written next to the target and moved over it, so that a failed write never leaves half a
    // file.
    juce::TemporaryFile temporary(file);
    {
        // The scope ends before the move, so the writer and the stream are destroyed, and the file
        // is finished, before it replaces the target.
        std::unique_ptr<juce::OutputStream> stream = temporary.getFile().createOutputStream();
        if (stream == nullptr)
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }

        juce::WavAudioFormat format;
        auto writer =
            quorvane::compat::createFloatWriter(format, stream, sampleRate, audio.getNumChannels());
        if (writer == nullptr)
        {
            error = "cannot write a WAV file with " + juce::String(audio.getNumChannels()) +
                    " channels at " + juce::String(sampleRate) + " Hz";
            return false;
        }

        if (!writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
        {
            error = "writing " + file.getFullPathName() + " failed";
            return false;
        }
    }

    // Every earlier return leaves the target untouched, since the temporary file goes away with
    // temporary.
    if (!temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace " + file.getFullPathName();
        return false;
    }
    return true;
}
