// What the open editor costs: one full software repaint at the smallest default and the largest
// size, and the CPU that an open editor window takes per second with its timers running.

#include "editor/CorvexAudioProcessorEditor.h"
#include "engine/CorvexAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace
{
// User plus system CPU time of the whole process, so the work of every thread counts, the message
// loop's timers included.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return (double)t.tv_sec + (double)t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double millisecondsPerRepaint(juce::Component& editor, int width, int height)
{
    // Resizing first makes the editor lay out its children for this size before anything is
    // painted.
    editor.setSize(width, height);
    juce::Image image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    auto paintOnce = [&]
    {
        juce::Graphics g(image);
        // Paints the editor and all its children into the cleared software image, with no window
        // needed.
        editor.paintEntireComponent(g, true);
    };
    paintOnce(); // decodes the images into the cache
    constexpr int runs = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        paintOnce();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    // Mean of the 20 timed paints; the warm-up paint is left out.
    return elapsed.count() / runs;
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    // Sends the editor's settings file to a fresh temporary path; this has to happen before the
    // editor exists because setUpWindow reads the folder while the editor is constructed.
    quorvane::CorvexAudioProcessorEditor::setSettingsFolder(
        juce::File::createTempFile("dovel2-bench-settings"));

    CorvexAudioProcessor processor;
    processor.prepareToPlay(48000.0, 512);
    auto editor = std::unique_ptr<juce::AudioProcessorEditor>(processor.createEditorIfNeeded());

    std::printf("editor repaint 300x640:   %8.2f ms\n", millisecondsPerRepaint(*editor, 300, 640));
    std::printf("editor repaint 802x1708:  %8.2f ms\n", millisecondsPerRepaint(*editor, 802, 1708));

    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::printf("open editor CPU: no display (run under scripts/xvfb.sh)\n");
    }
    else
    {
        editor->setSize(300, 640);
        editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible(true);
        // Half a second lets the window open and its first paints settle before the measurement
        // starts.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(500);

        constexpr int seconds = 3;
        const double before = cpuSeconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(seconds * 1000);
        // CPU seconds over wall seconds is the share of one core: 0.06 s used in 3 s prints 2.00
        // %.
        const double used = cpuSeconds() - before;
        std::printf(
            "open editor CPU at 300x640: %6.2f %% of one core (timers and repaints, %d s)\n",
            100.0 * used / seconds, seconds);
    }

    // The processor is told that the editor is going before the editor is destroyed.
    processor.editorBeingDeleted(editor.get());
    editor.reset();
    return 0;
}
