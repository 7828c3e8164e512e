/*
 * Renders the whole face from the embedded assets through FaceComposer at 1x and 2x scale and
 * writes the results as PNG files for inspection. embeddedAssets fills a FaceComposer::Assets from
 * BinaryData. compose then runs with Values for typical and extreme settings, and once with the
 * control map drawn, and save writes each picture. Apart from the sizes, the only pixel check is
 * that the 1x face is fully opaque.
 */
#include "FaceComposer.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
// Goes through the image cache, as the asset tests do.
juce::Image embedded(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

FaceComposer::Assets embeddedAssets()
{
    using namespace BinaryData;
    FaceComposer::Assets a;
    a.background = embedded(BackgroundPng, BackgroundPngSize);
    a.knobStripA = embedded(KnobStripAPng, KnobStripAPngSize);
    a.knobStripC = embedded(KnobStripCPng, KnobStripCPngSize);
    a.knobStripD = embedded(KnobStripDPng, KnobStripDPngSize);
    a.levelStrip = embedded(LevelStripPng, LevelStripPngSize);
    a.saveButton = embedded(SaveButtonPng, SaveButtonPngSize);
    a.deleteButton = embedded(DeleteButtonPng, DeleteButtonPngSize);
    a.previousButton = embedded(PreviousButtonPng, PreviousButtonPngSize);
    a.nextButton = embedded(NextButtonPng, NextButtonPngSize);
    a.powerButton = embedded(PowerButtonPng, PowerButtonPngSize);
    a.compButton = embedded(CompButtonPng, CompButtonPngSize);
    a.sliderThumb = embedded(SliderThumbPng, SliderThumbPngSize);
    a.horizontalTrack = embedded(HorizontalTrackPng, HorizontalTrackPngSize);
    a.verticalTrack = embedded(VerticalTrackPng, VerticalTrackPngSize);
    // The typeface is built from the embedded bytes rather than found among installed fonts.
    a.displayFont =
        juce::Typeface::createSystemTypefaceFor(ThinDisplayFont, size_t(ThinDisplayFontSize));
    return a;
}

void save(const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File(DOVEL2_ASSETS_ARTEFACT_DIR).getChildFile(name);
    // FileOutputStream appends to a file that already exists, so the old picture is deleted first.
    // Without this, a second run would write its PNG after the previous one.
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk()) << file.getFullPathName();
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}

// Renders the whole face from the embedded pictures, the way the editor puts them together, and
// leaves the pictures in the build tree: face-1x.png and face-2x.png with the controls at typical
// values, face-extremes-2x.png with every control at an end of its range, face-map-2x.png with the
// control rectangles outlined.
TEST(FaceRender, WholeFaceAtDesignSizeAndDoubleSize)
{
    const auto assets = embeddedAssets();
    ASSERT_TRUE(assets.background.isValid());

    FaceComposer::Values typical;
    const auto oneX = FaceComposer::compose(assets, typical, 1.0f);
    // Doubling the scale doubles both sides of the background's 401 by 854, giving 802 by 1708.
    const auto twoX = FaceComposer::compose(assets, typical, 2.0f);
    EXPECT_EQ(401, oneX.getWidth());
    EXPECT_EQ(854, oneX.getHeight());
    EXPECT_EQ(802, twoX.getWidth());
    EXPECT_EQ(1708, twoX.getHeight());
    save(oneX, "face-1x.png");
    save(twoX, "face-2x.png");

    FaceComposer::Values extremes;
    extremes.depth = 1.0f;
    extremes.gain = 0.0f;
    extremes.attackBias = 1.0f;
    extremes.releaseBias = 0.0f;
    extremes.comp = 1.0f;
    extremes.rate = 0.0f;
    extremes.syncRateShown = true;
    extremes.attackAngleStart = 0.0f;
    extremes.attackAngleEnd = 0.0f;
    extremes.releaseAngleStart = 1.0f;
    extremes.releaseAngleEnd = 1.0f;
    extremes.lowCrossoverHz = 20.0;
    extremes.highCrossoverHz = 20000.0;
    extremes.levelLeft = 1.0f;
    extremes.levelRight = 0.0f;
    extremes.powerOn = false;
    extremes.compOn = true;
    extremes.previousPressed = true;
    save(FaceComposer::compose(assets, extremes, 2.0f), "face-extremes-2x.png");
    // The final true argument draws the control rectangles over the typical face.
    save(FaceComposer::compose(assets, typical, 2.0f, true), "face-map-2x.png");

    // The face is one opaque picture: the background covers every pixel.
    const juce::Image::BitmapData pixels(oneX, juce::Image::BitmapData::readOnly);
    // Samples every 7th row and column of the 401 by 854 face, a grid of 58 by 122 points, rather
    // than every pixel.
    for (int y = 0; y < oneX.getHeight(); y += 7)
        for (int x = 0; x < oneX.getWidth(); x += 7)
            ASSERT_EQ(255, pixels.getPixelColour(x, y).getAlpha()) << x << "," << y;
}
} // namespace
