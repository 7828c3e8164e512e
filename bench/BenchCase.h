#pragma once

// The plug-in settings that the benchmark times, each beside its floor.
enum class BenchCase
{
    defaults,
    compressor,
    fade,
    free20Hz,
    mainSwitchOff
};
