#include "editor/CreatePresetWindow.h"

namespace quorvane
{
CreatePresetWindow::~CreatePresetWindow()
{
    // The look-and-feel belongs to the editor; detach before the base tears the window down.
    setLookAndFeel(nullptr);
}
} // namespace quorvane
