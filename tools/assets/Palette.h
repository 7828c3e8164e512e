#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours of the whole face. The menus and dialogs of the plug-in use the same fixed family
// (near-black grounds, a deep purple plate, lavender text, one magenta-red accent), so the
// pictures are drawn from it too and the window reads as one product.
namespace Palette
{
inline const juce::Colour black {0xff000000};
inline const juce::Colour greyDark {0xff3e4042};
inline const juce::Colour grey {0xff555555};
inline const juce::Colour plate {0xff523867};
inline const juce::Colour lavender {0xffc7bdd1};
inline const juce::Colour lavenderDim {0xffc0b3cb};
inline const juce::Colour white {0xffffffff};
inline const juce::Colour accent {0xffb41450};

// Shades derived from the family above.
inline const juce::Colour ground {0xff121016};
inline const juce::Colour groundDeep {0xff09080b};
inline const juce::Colour panel {0xff1b1821};
inline const juce::Colour panelEdge {0xff2c2634};
inline const juce::Colour well {0xff0c0b0f};
inline const juce::Colour accentHot {0xffe8407a};
inline const juce::Colour plateLight {0xff7a5896};
inline const juce::Colour textMuted {0xff8a7f96};
} // namespace Palette
