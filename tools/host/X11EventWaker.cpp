// The X declarations of JUCE's window system come with its header only on request.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "tools/host/X11EventWaker.h"

void X11EventWaker::wakeIfEventsQueued([[maybe_unused]] juce::Component& window)
{
#if JUCE_LINUX || JUCE_BSD
    // Without a peer, the window has no native handle to address.
    auto* peer = window.getPeer();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (peer == nullptr || display == nullptr)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    // QueuedAlready counts only the events Xlib already holds, without reading the connection.
    if (x11->xEventsQueued(display, QueuedAlready) == 0)
        return;

    // An empty client message to the host's own window. The atom is created if missing, and
    // flushing sends the message so that its arrival makes the socket readable again.
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = reinterpret_cast<::Window>(peer->getNativeHandle());
    message.xclient.message_type = x11->xInternAtom(display, "DOVEL2_HOST_WAKE_UP", False);
    message.xclient.format = 32;
    x11->xSendEvent(display, message.xclient.window, False, NoEventMask, &message);
    x11->xFlush(display);
#endif
}
