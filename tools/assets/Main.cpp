// dovel2-assets: draws every picture of the plug-in's face into a folder.
//
//   dovel2-assets [--label-font FILE] OUTDIR
//       Writes the 14 PNG files, named like the embedded resources, into OUTDIR. OUTDIR must
//       already hold ThinDisplayFont (made by make_font.py), whose face draws the product name.
//   dovel2-assets --preview ASSETDIR OUT.png [SCALE] [--map] [--value=P]
//       Puts the face together from the pictures in ASSETDIR, as the editor shows it, at SCALE
//       times its design size; --map outlines every control's rectangle; --value sets every
//       knob, the fader and the meter to the proportion P of their ranges.
//
// The output depends on nothing but this program, the two font files and the PNG encoder, so
// running it twice gives the same bytes.

#include "BackgroundPainter.h"
#include "FaceComposer.h"
#include "FaceFonts.h"
#include "FaceGeometry.h"
#include "KnobStripPainter.h"
#include "WidgetPainter.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
const char* const defaultLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool writePng(const juce::Image& image, const juce::File& file)
{
    // Every picture carries an alpha channel, so the encoder writes 8-bit RGBA (colour type 6),
    // not interlaced, with no time stamp.
    jassert(image.getFormat() == juce::Image::ARGB);
    juce::MemoryOutputStream out;

    if (!juce::PNGImageFormat().writeImageToStream(image, out))
        return false;

    return file.replaceWithData(out.getData(), out.getDataSize());
}

int generate(const juce::File& outDir, const juce::File& labelFontFile)
{
    const FaceFonts fonts(labelFontFile, outDir.getChildFile("ThinDisplayFont"));

    if (!fonts.isValid())
    {
        std::cerr << "cannot read the fonts " << labelFontFile.getFullPathName() << " and "
                  << outDir.getChildFile("ThinDisplayFont").getFullPathName() << "\n";
        return 1;
    }

    using Icon = WidgetPainter::PresetIcon;
    const std::pair<const char*, std::function<juce::Image()>> assets[] = {
        {"BackgroundPng", [&] { return BackgroundPainter(fonts).paint(); }},
        {"KnobStripAPng",
         [] {
             return KnobStripPainter::roundKnobStrip(FaceGeometry::knobA,
                                                     KnobStripPainter::graphiteBody);
         }},
        {"KnobStripCPng",
         [] {
             return KnobStripPainter::roundKnobStrip(FaceGeometry::knobC,
                                                     KnobStripPainter::purpleBody);
         }},
        {"KnobStripDPng", [] { return KnobStripPainter::faderStrip(FaceGeometry::faderD); }},
        {"LevelStripPng", [] { return KnobStripPainter::levelStrip(FaceGeometry::levelBar); }},
        {"SaveButtonPng", [] { return WidgetPainter::presetButton(Icon::save); }},
        {"DeleteButtonPng", [] { return WidgetPainter::presetButton(Icon::remove); }},
        {"PreviousButtonPng", [] { return WidgetPainter::presetButton(Icon::previous); }},
        {"NextButtonPng", [] { return WidgetPainter::presetButton(Icon::next); }},
        {"PowerButtonPng", [] { return WidgetPainter::powerButton(); }},
        {"CompButtonPng", [&] { return WidgetPainter::compButton(fonts); }},
        {"SliderThumbPng", [] { return WidgetPainter::sliderThumb(); }},
        {"HorizontalTrackPng", [] { return WidgetPainter::horizontalTrack(); }},
        {"VerticalTrackPng", [] { return WidgetPainter::verticalTrack(); }},
    };

    for (const auto& [name, draw] : assets)
    {
        if (!writePng(draw(), outDir.getChildFile(name)))
        {
            std::cerr << "cannot write " << outDir.getChildFile(name).getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}

int preview(const juce::File& assetDir, const juce::File& outFile, float scale, bool map,
            float value)
{
    const auto assets = FaceComposer::loadFromDirectory(assetDir);

    if (!assets.background.isValid())
    {
        std::cerr << "no pictures in " << assetDir.getFullPathName() << "\n";
        return 1;
    }

    FaceComposer::Values values;
    if (value >= 0.0f)
    {
        values.depth = values.gain = values.attackBias = values.releaseBias = value;
        values.comp = values.rate = values.levelLeft = values.levelRight = value;
    }

    return writePng(FaceComposer::compose(assets, values, scale, map), outFile) ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    const auto cwd = juce::File::getCurrentWorkingDirectory();

    if (args.size() >= 3 && args[0] == "--preview")
    {
        const bool map = args.contains("--map");
        args.removeString("--map");
        float value = -1.0f;
        for (int i = args.size(); --i >= 0;)
            if (args[i].startsWith("--value="))
            {
                value = juce::jlimit(
                    0.0f, 1.0f, args[i].fromFirstOccurrenceOf("=", false, false).getFloatValue());
                args.remove(i);
            }
        const float scale = args.size() >= 4 ? args[3].getFloatValue() : 1.0f;
        return preview(cwd.getChildFile(args[1]), cwd.getChildFile(args[2]),
                       scale > 0.0f ? scale : 1.0f, map, value);
    }

    juce::File labelFont(defaultLabelFont);
    if (args.size() >= 2 && args[0] == "--label-font")
    {
        labelFont = cwd.getChildFile(args[1]);
        args.removeRange(0, 2);
    }

    if (args.size() != 1)
    {
        std::cerr
            << "usage: dovel2-assets [--label-font FILE] OUTDIR\n"
               "       dovel2-assets --preview ASSETDIR OUT.png [SCALE] [--map] [--value=P]\n";
        return 2;
    }

    const auto outDir = cwd.getChildFile(args[0]);
    if (!outDir.createDirectory())
    {
        std::cerr << "cannot create " << outDir.getFullPathName() << "\n";
        return 1;
    }

    return generate(outDir, labelFont);
}
