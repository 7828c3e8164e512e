/*
 * Dispatches the host's subcommands. run() picks info, render, generate or editor by name, and
 * each of these checks its options with checkOptions, reads and range-checks its numbers, then
 * loads the plug-in with PluginLoader or writes a generated signal. Results go to the out callback
 * and messages go to err, both given at construction. Every method returns a process exit code: 0
 * on success, 2 for usage mistakes and fail's default code for other failures. applyStateAndValues
 * applies saved state and --set values after loading and before any processing.
 */
#include "tools/host/HostCommands.h"

#include "tools/host/EditorSession.h"
#include "tools/host/HostedParameters.h"
#include "tools/host/OfflineRenderer.h"
#include "tools/host/PluginInfoPrinter.h"
#include "tools/host/PluginLoader.h"
#include "tools/host/PluginStateFile.h"
#include "tools/host/TestSignal.h"
#include "tools/host/Vst3ClassLister.h"
#include "tools/host/WavFile.h"

namespace
{
juce::File argumentFile(const juce::String& path)
{
    // Resolves a relative path against the current working directory, so files are named as the
    // shell sees them.
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}
} // namespace

HostCommands::HostCommands(Output outIn, Output errIn)
    : out(std::move(outIn)), err(std::move(errIn))
{
}

juce::String HostCommands::getUsage()
{
    // Usage errors append this text, so it goes to err as well as to out for help.
    return "usage:\n"
           "  dovel2-host info BUNDLE [--state-in FILE] [--set ID=VALUE ...]\n"
           "  dovel2-host render BUNDLE IN.wav OUT.wav [--bpm 120] [--ppq 0] [--playing 1]\n"
           "              [--block 512] [--rate HZ] [--set ID=VALUE ...] [--state-in FILE]\n"
           "              [--state-out FILE]\n"
           "  dovel2-host generate OUT.wav [--signal drums|noise|sine] [--seconds 4] [--rate "
           "44100]\n"
           "              [--bpm 120] [--freq 1000] [--channels 2]\n"
           "  dovel2-host editor BUNDLE [--seconds 2] [--rounds 1] [--screenshot FILE.png]\n"
           "              [--block 512] [--rate 44100] [--bpm 120]\n"
           "Parameter values are plain values as the plug-in shows them (FlushGain=-6 is -6 dB,\n"
           "TimeRateSync=1/4, FlushOn=Off). --ppq is the start position in quarter notes; the\n"
           "transport moves on after every block. --rate runs the plug-in at that rate and labels\n"
           "the output with it, without resampling (default: the input file's rate). Output WAV\n"
           "files are 32-bit float. info prints one JSON object per line.";
}

// Prefixes the tool's name, writes the message to err and returns the code, so callers can write
// return fail(...).
int HostCommands::fail(const juce::String& message, int code)
{
    err("dovel2-host: " + message);
    return code;
}

bool HostCommands::checkOptions(const CommandLine& commandLine, const juce::StringArray& known,
                                int positional)
{
    // A missing option value found while parsing is reported before any other check, with code 2.
    if (commandLine.getError().isNotEmpty())
    {
        fail(commandLine.getError(), 2);
        return false;
    }
    // Options are checked against the subcommand's own list, so an option valid for render, such
    // as --state-out, is still refused by editor.
    const auto unknown = commandLine.findUnknownOptions(known);
    if (!unknown.isEmpty())
    {
        fail("unknown option --" + unknown.joinIntoString(", --") + "\n" + getUsage(), 2);
        return false;
    }
    // The count must match exactly: render needs BUNDLE IN.wav OUT.wav, so two or four words fail.
    if (commandLine.getPositional().size() != positional)
    {
        fail(commandLine.getSubcommand() + " takes " + juce::String(positional) + " arguments\n" +
                 getUsage(),
             2);
        return false;
    }
    return true;
}

// Names are compared exactly, so "Info" ends at the unknown command message.
int HostCommands::run(const CommandLine& commandLine)
{
    const auto& subcommand = commandLine.getSubcommand();
    if (subcommand == "info")
        return info(commandLine);
    if (subcommand == "render")
        return render(commandLine);
    if (subcommand == "generate")
        return generate(commandLine);
    if (subcommand == "editor")
        return editor(commandLine);
    if (subcommand == "help" || subcommand.isEmpty())
    {
        out(getUsage());
        // A call without a command prints the usage but exits 2 as a usage mistake; an explicit
        // help exits 0.
        return subcommand.isEmpty() ? 2 : 0;
    }
    return fail("unknown command \"" + subcommand + "\"\n" + getUsage(), 2);
}

// A saved state first (--state-in), then the single values on top of it (--set), as a user would
// tweak a project. Returns 0, or the exit code of the failure it reported.
int HostCommands::applyStateAndValues(juce::AudioPluginInstance& plugin,
                                      const CommandLine& commandLine)
{
    juce::String error;
    // State is loaded first; loading it after the --set values would overwrite them.
    if (commandLine.has("state-in") &&
        !PluginStateFile::load(plugin, argumentFile(commandLine.get("state-in")), error))
        return fail(error);

    HostedParameters parameters(plugin);
    // Each --set is applied in command-line order. The first one that fails stops with code 2 and
    // leaves the earlier ones applied.
    for (const auto& assignment : commandLine.getAll("set"))
        if (!parameters.applyAssignment(assignment, error))
            return fail(error, 2);
    return 0;
}

int HostCommands::info(const CommandLine& commandLine)
{
    if (!checkOptions(commandLine, {"state-in", "set"}, 1))
        return 2;

    const auto bundle = argumentFile(commandLine.getPositional()[0]);
    PluginLoader loader;
    juce::String error;
    juce::PluginDescription description;
    // info loads at a fixed 44100 Hz and 512-sample block because nothing is rendered; the loader
    // also fills description for the printer.
    auto plugin = loader.load(bundle, 44100.0, 512, error, &description);
    if (plugin == nullptr)
        return fail(error);

    // The state and values are applied before describing, so the description is taken from the
    // adjusted plug-in.
    if (const int code = applyStateAndValues(*plugin, commandLine); code != 0)
        return code;

    Vst3ClassLister::FactoryInfo factory;
    // Missing class IDs only produce a warning: info still prints and returns 0.
    const bool haveFactory = Vst3ClassLister::list(bundle, factory, error);
    if (!haveFactory)
        err("dovel2-host: " + error + " (class IDs not shown)");

    for (const auto& line :
         PluginInfoPrinter::describe(description, *plugin, haveFactory ? &factory : nullptr))
        out(line);
    return 0;
}

int HostCommands::render(const CommandLine& commandLine)
{
    if (!checkOptions(commandLine,
                      {"bpm", "ppq", "playing", "block", "rate", "set", "state-in", "state-out"},
                      3))
        return 2;

    const auto bundle = argumentFile(commandLine.getPositional()[0]);
    const auto inputFile = argumentFile(commandLine.getPositional()[1]);
    const auto outputFile = argumentFile(commandLine.getPositional()[2]);

    juce::String error;
    juce::AudioBuffer<float> audio;
    double fileRate = 0.0;
    if (!WavFile::read(inputFile, audio, fileRate, error))
        return fail(error);

    OfflineRenderer::Settings settings;
    // Each failing getNumber call overwrites error, so when several options are bad the message
    // comes from the last one in the order bpm, ppq, playing, block, rate.
    const auto bpm = commandLine.getNumber("bpm", 120.0, error);
    const auto ppq = commandLine.getNumber("ppq", 0.0, error);
    const auto playing = commandLine.getNumber("playing", 1.0, error);
    const auto block = commandLine.getNumber("block", 512.0, error);
    // The rate defaults to the rate read from the input file just above.
    const auto rate = commandLine.getNumber("rate", fileRate, error);
    if (!bpm || !ppq || !playing || !block || !rate)
        return fail(error, 2);
    // strtod accepts fractions, so --block 512.5 passes getNumber and is refused here by the floor
    // test. 1 << 20 caps the block at 1048576 samples, and --playing must be exactly 0 or 1.
    if (*bpm <= 0.0 || *block < 1.0 || *block > 1 << 20 || *block != std::floor(*block) ||
        *rate < 1000.0 || *rate > 1536000.0 || (*playing != 0.0 && *playing != 1.0))
        return fail("need --bpm > 0, --block a whole number from 1, --rate from 1000 Hz and "
                    "--playing 0 or 1",
                    2);
    settings.bpm = *bpm;
    settings.startPpq = *ppq;
    settings.playing = *playing != 0.0;
    settings.blockSize = static_cast<int>(*block);
    settings.sampleRate = *rate;

    PluginLoader loader;
    // The plug-in is loaded with the checked rate and block size, before state and values are
    // applied.
    auto plugin = loader.load(bundle, settings.sampleRate, settings.blockSize, error);
    if (plugin == nullptr)
        return fail(error);

    if (const int code = applyStateAndValues(*plugin, commandLine); code != 0)
        return code;

    // audio is passed to render and then written, so the output file holds whatever render left in
    // that buffer.
    if (!OfflineRenderer::render(*plugin, audio, settings, error))
        return fail(error);

    if (!WavFile::writeFloat(outputFile, audio, settings.sampleRate, error))
        return fail(error);

    // State is saved after rendering, so it includes anything the plug-in changed while
    // processing.
    if (commandLine.has("state-out") &&
        !PluginStateFile::save(*plugin, argumentFile(commandLine.get("state-out")), error))
        return fail(error);

    juce::DynamicObject::Ptr summary(new juce::DynamicObject());
    summary->setProperty("type", "render");
    summary->setProperty("file", outputFile.getFullPathName());
    summary->setProperty("channels", audio.getNumChannels());
    summary->setProperty("samples", audio.getNumSamples());
    summary->setProperty("sampleRate", settings.sampleRate);
    float peak = 0.0f;
    // getMagnitude gives each channel's largest absolute sample, and the peak reported is the
    // largest over all channels.
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        peak = std::max(peak, audio.getMagnitude(ch, 0, audio.getNumSamples()));
    summary->setProperty("peak", peak);
    out(juce::JSON::toString(juce::var(summary.get()), true));
    return 0;
}

int HostCommands::generate(const CommandLine& commandLine)
{
    if (!checkOptions(commandLine, {"signal", "seconds", "rate", "bpm", "freq", "channels"}, 1))
        return 2;

    juce::String error;
    TestSignal::Settings settings;
    // When --signal is absent, get's fallback keeps the default kind; the kind is validated only
    // below, by isKnownKind.
    settings.kind = commandLine.get("signal", settings.kind);
    const auto seconds = commandLine.getNumber("seconds", settings.seconds, error);
    const auto rate = commandLine.getNumber("rate", settings.sampleRate, error);
    const auto bpm = commandLine.getNumber("bpm", settings.bpm, error);
    const auto frequency = commandLine.getNumber("freq", settings.frequency, error);
    const auto channels = commandLine.getNumber("channels", settings.channels, error);
    if (!seconds || !rate || !bpm || !frequency || !channels)
        return fail(error, 2);
    // --freq only has to be finite, as getNumber checks. Channels must be exactly 1 or 2 before
    // the cast to int.
    if (!TestSignal::isKnownKind(settings.kind) || *seconds <= 0.0 || *seconds > 3600.0 ||
        *rate < 1000.0 || *rate > 1536000.0 || *bpm <= 0.0 ||
        (*channels != 1.0 && *channels != 2.0))
        return fail(
            "need --signal drums, noise or sine, --seconds up to 3600, --rate from 1000 Hz, "
            "--bpm > 0 and --channels 1 or 2",
            2);
    settings.seconds = *seconds;
    settings.sampleRate = *rate;
    settings.bpm = *bpm;
    settings.frequency = *frequency;
    settings.channels = static_cast<int>(*channels);

    // The file is written only after every check has passed, and its full path is then printed on
    // out.
    const auto audio = TestSignal::generate(settings);
    const auto file = argumentFile(commandLine.getPositional()[0]);
    if (!WavFile::writeFloat(file, audio, settings.sampleRate, error))
        return fail(error);
    out(file.getFullPathName());
    return 0;
}

int HostCommands::editor(const CommandLine& commandLine)
{
    if (!checkOptions(commandLine, {"seconds", "screenshot", "block", "rate", "bpm", "rounds"}, 1))
        return 2;

    juce::String error;
    EditorSession::Settings settings;
    const auto seconds = commandLine.getNumber("seconds", settings.seconds, error);
    const auto block = commandLine.getNumber("block", settings.blockSize, error);
    const auto rate = commandLine.getNumber("rate", settings.sampleRate, error);
    const auto bpm = commandLine.getNumber("bpm", settings.bpm, error);
    const auto rounds = commandLine.getNumber("rounds", settings.rounds, error);
    if (!seconds || !block || !rate || !bpm || !rounds)
        return fail(error, 2);
    // Unlike render, editor takes blocks from 16 to 8192 and allows --seconds 0. Fractional blocks
    // and rounds are truncated by the casts below, so 2.7 rounds becomes 2.
    if (*seconds < 0.0 || *seconds > 3600.0 || *block < 16.0 || *block > 8192.0 || *rate < 1000.0 ||
        *rate > 1536000.0 || *bpm <= 0.0 || *rounds < 1.0 || *rounds > 1000.0)
        return fail("need --seconds from 0 to 3600, --block from 16 to 8192, --rate from 1000 Hz, "
                    "--bpm > 0 and --rounds from 1 to 1000",
                    2);
    settings.rounds = static_cast<int>(*rounds);
    settings.seconds = *seconds;
    settings.blockSize = static_cast<int>(*block);
    settings.sampleRate = *rate;
    settings.bpm = *bpm;
    // Without --screenshot the setting stays a default File, which EditorSession treats as no
    // photograph.
    if (commandLine.has("screenshot"))
        settings.screenshot = argumentFile(commandLine.get("screenshot"));

    PluginLoader loader;
    // The plug-in is loaded at the same rate and block size that EditorSession later prepares it
    // with.
    auto plugin = loader.load(argumentFile(commandLine.getPositional()[0]), settings.sampleRate,
                              settings.blockSize, error);
    if (plugin == nullptr)
        return fail(error);

    EditorSession session(*plugin, settings);
    if (!session.run(error))
        return fail(error);
    // Report lines are printed only after every round has passed; on failure only the error is
    // shown.
    for (const auto& line : session.getReport())
        out(line);
    return 0;
}
