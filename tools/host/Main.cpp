#include "tools/host/CommandLine.h"
#include "tools/host/HostCommands.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main(int argc, char* argv[])
{
    // The GUI subsystem makes this thread the message thread, which JUCE's VST3 hosting needs for
    // creating plug-ins, reading parameter texts and opening editors.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));

    HostCommands commands([](const juce::String& line) { std::cout << line << std::endl; },
                          [](const juce::String& line) { std::cerr << line << std::endl; });
    return commands.run(CommandLine(arguments));
}
