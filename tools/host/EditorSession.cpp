#include "tools/host/EditorSession.h"

#include "tools/host/AudioRenderThread.h"
#include "tools/host/EditorWindow.h"
#include "tools/host/HostedParameters.h"
#include "tools/host/OfflineRenderer.h"
#include "tools/host/ParameterActivityCounter.h"
#include "tools/host/TestSignal.h"
#include "tools/host/X11EventWaker.h"

namespace
{
// After a window closes, callbacks that the editor failed to stop (timers, async updates) would
// arrive within this time and hit a deleted object.
constexpr int settleAfterCloseMs = 300;

void runMessageLoopFor(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(std::max(1, milliseconds));
}

// The message loop while a window is open, in short slices so that X events Xlib has queued are
// handled within one slice (see X11EventWaker).
void runWindowLoopFor(juce::Component& window, int milliseconds)
{
    constexpr int sliceMs = 10;
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(milliseconds);
    do
    {
        X11EventWaker::wakeIfEventsQueued(window);
        runMessageLoopFor(sliceMs);
    } while (juce::Time::getMillisecondCounter() < end);
}
} // namespace

EditorSession::EditorSession(juce::AudioPluginInstance& pluginIn, const Settings& settingsIn)
    : plugin(pluginIn), settings(settingsIn)
{
}

bool EditorSession::run(juce::String& error)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        error = "no display to open a window on (run under Xvfb)";
        return false;
    }
    if (!plugin.hasEditor())
    {
        error = "the plug-in has no editor";
        return false;
    }

    TestSignal::Settings signal;
    signal.sampleRate = settings.sampleRate;
    signal.bpm = settings.bpm;
    signal.seconds = 4.0;
    const auto loop = TestSignal::generate(signal);

    OfflineRenderer::chooseLayout(plugin, 2);
    plugin.setNonRealtime(false);
    plugin.setRateAndBufferSizeDetails(settings.sampleRate, settings.blockSize);
    plugin.prepareToPlay(settings.sampleRate, settings.blockSize);

    bool ok = true;
    juce::int64 blocks = 0;
    float peak = 0.0f;
    bool nonFinite = false;
    {
        AudioRenderThread audio(plugin, loop, settings.blockSize, settings.sampleRate,
                                settings.bpm);
        audio.startThread();

        for (int round = 0; round < settings.rounds && ok; ++round)
            ok = runRound(round, error);

        audio.stopThread(2000);
        blocks = audio.getBlocksRendered();
        peak = audio.getPeak();
        nonFinite = audio.sawNonFiniteOutput();
    }
    plugin.releaseResources();

    if (ok && blocks == 0)
    {
        error = "no audio was rendered while the editor was open";
        ok = false;
    }
    if (ok && nonFinite)
    {
        error = "the plug-in put out samples that are not finite";
        ok = false;
    }

    juce::DynamicObject::Ptr summary(new juce::DynamicObject());
    summary->setProperty("type", "editor-summary");
    summary->setProperty("rounds", settings.rounds);
    summary->setProperty("blocks", blocks);
    summary->setProperty("peak", peak);
    report.add(juce::JSON::toString(juce::var(summary.get()), true));
    return ok;
}

bool EditorSession::runRound(int round, juce::String& error)
{
    auto* editor = plugin.createEditorIfNeeded();
    if (editor == nullptr)
    {
        error = "the plug-in did not create an editor";
        return false;
    }

    const int openMs = static_cast<int>(settings.seconds * 1000.0);
    // Nobody touches the window, so whatever reaches the host's parameters while it is open came
    // from the plug-in on its own: opening or closing an editor must not change a setting.
    ParameterActivityCounter activity(plugin);
    juce::DynamicObject::Ptr line(new juce::DynamicObject());
    line->setProperty("type", "editor");
    line->setProperty("round", round);
    {
        EditorWindow window(plugin.getName(), editor);
        const bool photograph = round == 0 && settings.screenshot != juce::File();

        // Give the plug-in time to map and paint its view before anything looks at it.
        const int beforePhotoMs = photograph ? std::max(openMs / 2, 500) : openMs;
        runWindowLoopFor(window, beforePhotoMs);

        line->setProperty("width", editor->getWidth());
        line->setProperty("height", editor->getHeight());
        line->setProperty("visible", editor->isShowing());

        if (photograph)
        {
            if (!takeScreenshot(editor->getScreenBounds(), settings.screenshot, error))
                return false;
            line->setProperty("screenshot", settings.screenshot.getFullPathName());
            runWindowLoopFor(window, openMs - beforePhotoMs);
        }
    } // the window deletes the editor here, as a DAW closing the plug-in window

    runMessageLoopFor(settleAfterCloseMs);
    if (plugin.getActiveEditor() != nullptr)
    {
        error = "the plug-in still reports an active editor after its window closed";
        return false;
    }

    line->setProperty("parameterChanges", activity.getValueChanges());
    line->setProperty("gestures", activity.getGestures());
    const HostedParameters parameters(plugin);
    juce::Array<juce::var> changed;
    for (const auto index : activity.getChangedIndices())
        if (index < static_cast<int>(parameters.getEntries().size()))
            changed.add(parameters.getEntries()[static_cast<size_t>(index)].id);
    line->setProperty("changedParameters", changed);

    report.add(juce::JSON::toString(juce::var(line.get()), true));
    return true;
}

bool EditorSession::runTool(const juce::StringArray& command, juce::String& error)
{
    juce::ChildProcess process;
    if (!process.start(command, juce::ChildProcess::wantStdErr))
    {
        error = "cannot run " + command[0] + " (install x11-apps and imagemagick)";
        return false;
    }
    const auto messages = process.readAllProcessOutput();
    if (!process.waitForProcessToFinish(30000) || process.getExitCode() != 0)
    {
        error = command.joinIntoString(" ") + " failed: " + messages.trim();
        return false;
    }
    return true;
}

bool EditorSession::takeScreenshot(juce::Rectangle<int> screenArea, const juce::File& file,
                                   juce::String& error)
{
    // The plug-in draws into its own X window inside ours, which no JUCE snapshot of the host's
    // components can see; the X server's picture of the screen shows what the user sees.
    juce::TemporaryFile dump(".xwd");
    if (!runTool({"xwd", "-root", "-silent", "-out", dump.getFile().getFullPathName()}, error))
        return false;

    file.getParentDirectory().createDirectory();
    const auto crop = juce::String(screenArea.getWidth()) + "x" +
                      juce::String(screenArea.getHeight()) + "+" + juce::String(screenArea.getX()) +
                      "+" + juce::String(screenArea.getY());
    return runTool({"convert", "xwd:" + dump.getFile().getFullPathName(), "-crop", crop, "+repage",
                    "png:" + file.getFullPathName()},
                   error);
}
