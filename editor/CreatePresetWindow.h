#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvane
{
// The save dialog: an alert window that asks for the preset's name. It borrows the editor's
// look-and-feel while it exists and lets go of it before it is destroyed.
class CreatePresetWindow : public juce::AlertWindow
{
public:
    using juce::AlertWindow::AlertWindow;
    ~CreatePresetWindow() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CreatePresetWindow)
};
} // namespace quorvane
