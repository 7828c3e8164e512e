#include "tools/host/EditorWindow.h"

EditorWindow::EditorWindow(const juce::String& title, juce::AudioProcessorEditor* editor)
    : juce::DocumentWindow(title, juce::Colours::black, juce::DocumentWindow::closeButton, true)
{
    // JUCE's own title bar: a bare X server has no window manager to draw a native one.
    setUsingNativeTitleBar(false);
    setResizable(editor->isResizable(), false);
    setContentOwned(editor, true);
    setTopLeftPosition(40, 40);
    setVisible(true);
}

EditorWindow::~EditorWindow()
{
    // The editor goes before the window, while the window still exists to detach it from.
    clearContentComponent();
}

void EditorWindow::closeButtonPressed()
{
    closeRequested = true;
}
