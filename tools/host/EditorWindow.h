#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A top-level window that owns a plug-in's editor, as a DAW's plug-in window does; closing it
// deletes the editor.
class EditorWindow : public juce::DocumentWindow
{
public:
    EditorWindow(const juce::String& title, juce::AudioProcessorEditor* editor);
    ~EditorWindow() override;

    void closeButtonPressed() override;

    bool wasCloseRequested() const noexcept { return closeRequested; }

private:
    bool closeRequested = false;
};
