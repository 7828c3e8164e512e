/*
 * Lets go of the borrowed look-and-feel before the dialog is destroyed.
 */
#include "editor/CreateDeleteAlertWindow.h"

namespace quorvane
{
CreateDeleteAlertWindow::~CreateDeleteAlertWindow()
{
    setLookAndFeel(nullptr);
}
} // namespace quorvane
