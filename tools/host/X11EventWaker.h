#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Makes JUCE handle the X events that Xlib has already read off the connection.
//
// JUCE reads X events when the connection's socket becomes readable. Any request that waits for a
// reply (XSync, XGetWindowAttributes, ...) also reads whatever events have arrived and leaves them
// in Xlib's queue, where the socket no longer announces them. With a window manager and a mouse
// the next event soon wakes JUCE up; on a bare X server nothing else arrives. JUCE 8 maps the
// window that holds a hosted plug-in's view only once it has handled the event announcing the
// plug-in's own window, so that event must not be left waiting: while events are queued, the host
// sends its own window a message nobody handles, which makes the socket readable again.
class X11EventWaker
{
public:
    // Does nothing when no event waits, off Linux, or without a window to address.
    static void wakeIfEventsQueued(juce::Component& window);
};
