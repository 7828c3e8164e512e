#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvane
{
// The delete confirmation dialog. Like the save dialog, it borrows the editor's look-and-feel
// and lets go of it before it is destroyed.
class CreateDeleteAlertWindow : public juce::AlertWindow
{
public:
    using juce::AlertWindow::AlertWindow;
    ~CreateDeleteAlertWindow() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CreateDeleteAlertWindow)
};
} // namespace quorvane
