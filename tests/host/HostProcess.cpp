/*
 * Runs the host tool as a child process and turns what it prints into a Result, and also provides
 * the file helpers the host tests share. The binary and the bundle each come from an environment
 * variable when it is set, and otherwise from the path fixed at build time. run() keeps the whole
 * combined stdout and stderr text, and also parses each line that is a JSON object, so tests can
 * pick lines out by their "type" field. writeWav and readWav move float audio to and from the WAV
 * files that the tool reads and writes.
 */
#include "host/HostProcess.h"

#include "tools/host/HostJuceCompat.h"

#include <juce_audio_formats/juce_audio_formats.h>

juce::Array<juce::var> HostProcess::Result::linesOfType(const juce::String& type) const
{
    juce::Array<juce::var> matching;
    for (const auto& line : lines)
        if (line["type"].toString() == type)
            matching.add(line);
    return matching;
}

juce::File HostProcess::hostBinary()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable("DOVEL2_HOST", {});
    return juce::File(fromEnvironment.isNotEmpty() ? fromEnvironment
                                                   : juce::String(DOVEL2_HOST_BINARY));
}

juce::File HostProcess::bundle()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable("DOVEL2_BUNDLE", {});
    // An empty variable counts as unset, so the build-time path is used.
    if (fromEnvironment.isNotEmpty())
        return juce::File(fromEnvironment);
    // The build gives the folder of the library inside the bundle; the bundle is two levels up.
    return juce::File(juce::String(DOVEL2_BUNDLE_PATH).upToLastOccurrenceOf("/../..", false, false))
        .getParentDirectory()
        .getParentDirectory();
}

juce::File HostProcess::makeScratchFolder()
{
    // If the name is taken, JUCE adds a number to it, so two tests running at once get separate
    // folders.
    auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                      .getNonexistentChildFile("dovel2-host-test", "", false);
    folder.createDirectory();
    return folder;
}

HostProcess::Result HostProcess::run(const juce::StringArray& arguments, int timeoutMs)
{
    Result result;
    juce::StringArray command;
    command.add(hostBinary().getFullPathName());
    command.addArray(arguments);

    juce::ChildProcess process;
    if (!process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        result.output = "could not start " + command[0];
        return result;
    }

    // The output is read to its end before the wait, so the child cannot stall on a full pipe.
    result.output = process.readAllProcessOutput();
    if (!process.waitForProcessToFinish(timeoutMs))
    {
        // exitCode is left at -1, so a test that expects 0 fails and shows the output.
        process.kill();
        result.output << "\n(timed out)";
        return result;
    }
    result.exitCode = static_cast<int>(process.getExitCode());

    // Only lines that start with "{" and parse to an object go into lines; any other text stays
    // only in output.
    for (const auto& line : juce::StringArray::fromLines(result.output))
        if (line.startsWith("{"))
        {
            const auto parsed = juce::JSON::parse(line);
            if (parsed.isObject())
                result.lines.add(parsed);
        }
    return result;
}

bool HostProcess::writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio,
                           double sampleRate)
{
    // A JUCE file output stream appends to an existing file, so the old file is removed first.
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream = file.createOutputStream();
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat format;
    auto writer =
        quorvane::compat::createFloatWriter(format, stream, sampleRate, audio.getNumChannels());
    if (writer == nullptr)
        return false;
    return writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

bool HostProcess::readWav(const juce::File& file, juce::AudioBuffer<float>& audio,
                          double& sampleRate)
{
    juce::WavAudioFormat format;
    auto stream = file.createInputStream();
    if (stream == nullptr)
        return false;
    // The reader owns the released stream and deletes it if the format can't open it.
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(stream.release(), true));
    if (reader == nullptr)
        return false;
    audio.setSize(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    sampleRate = reader->sampleRate;
    return reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
}
