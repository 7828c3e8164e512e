#pragma once

#include "tools/host/CommandLine.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_core/juce_core.h>

#include <functional>

// The host's subcommands. Each writes its results to `out` (one line per call) and its complaints
// to `err`, and returns the process exit code: 0 on success, 1 when the work failed, 2 when the
// command line was wrong.
class HostCommands
{
public:
    using Output = std::function<void(const juce::String&)>;

    HostCommands(Output out, Output err);

    int run(const CommandLine& commandLine);

    static juce::String getUsage();

private:
    int info(const CommandLine& commandLine);
    int render(const CommandLine& commandLine);
    int generate(const CommandLine& commandLine);
    int editor(const CommandLine& commandLine);

    bool checkOptions(const CommandLine& commandLine, const juce::StringArray& known,
                      int positional);
    int fail(const juce::String& message, int code = 1);
    int applyStateAndValues(juce::AudioPluginInstance& plugin, const CommandLine& commandLine);

    Output out;
    Output err;
};
