// The pictures the generator draws again (regenerate_and_compare.sh writes them into the folder
// named by DOVEL2_REGENERATED_ASSETS) against the committed ones (DOVEL2_COMMITTED_ASSETS).
//
// They are compared as decoded pixels, not as PNG bytes: the bytes also change with the zlib and
// libpng a distribution ships, and with the JUCE release the generator is built against. JUCE 8
// smooths the edges of shapes slightly differently from JUCE 7 (up to 6/255 per channel) and
// places text a fraction of a pixel elsewhere (up to about 90/255 on a few per cent of the pixels
// of a picture with text); side by side the pictures look the same. The tolerance admits that and
// nothing a person would see:
// - no channel of any pixel differs by more than 128/255, so a missing, added or recoloured
//   element fails, however small;
// - at most 5 % of the pixels differ by more than 8/255, so a shape drawn a pixel off or in another
//   shade fails;
// - the mean difference over all channels stays under 1/255, so a faint change of a whole area
//   fails even when each pixel stays within 8/255.
// Pixels are compared premultiplied, so the colour of a fully transparent pixel does not count.
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int maxChannelDifference = 128;
constexpr int smoothingDifference = 8;
constexpr double maxFractionBeyondSmoothing = 0.05;
constexpr double maxMeanDifference = 1.0;

juce::File folderFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? juce::File(juce::String::fromUTF8(value)) : juce::File();
}

struct PixelDifference
{
    int largest = 0;
    juce::int64 beyondSmoothing = 0;
    double mean = 0.0;
    juce::int64 pixels = 0;
};

PixelDifference compare(const juce::Image& expected, const juce::Image& actual)
{
    const auto a = expected.convertedToFormat(juce::Image::ARGB);
    const auto b = actual.convertedToFormat(juce::Image::ARGB);
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);

    PixelDifference result;
    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto* pa = da.getPixelPointer(x, y);
            const auto* pb = db.getPixelPointer(x, y);
            int largest = 0;
            for (int channel = 0; channel < 4; ++channel)
            {
                const int d = std::abs(int(pa[channel]) - int(pb[channel]));
                largest = std::max(largest, d);
                sum += d;
            }
            result.largest = std::max(result.largest, largest);
            if (largest > smoothingDifference)
                ++result.beyondSmoothing;
            ++result.pixels;
        }
    result.mean = result.pixels > 0 ? sum / double(result.pixels * 4) : 0.0;
    return result;
}

TEST(RegeneratedAssets, EveryCommittedPictureIsDrawnAgainWithinTheSmoothingTolerance)
{
    const auto regenerated = folderFromEnvironment("DOVEL2_REGENERATED_ASSETS");
    const auto committed = folderFromEnvironment("DOVEL2_COMMITTED_ASSETS");
    if (!regenerated.isDirectory() || !committed.isDirectory())
        GTEST_SKIP() << "run by regenerate_and_compare.sh, which names both folders";

    const auto pictures = committed.findChildFiles(juce::File::findFiles, false, "*Png",
                                                   juce::File::FollowSymlinks::no);
    ASSERT_FALSE(pictures.isEmpty()) << committed.getFullPathName();

    for (const auto& file : pictures)
    {
        const auto name = file.getFileName();
        SCOPED_TRACE(name);
        const auto expected = juce::ImageFileFormat::loadFrom(file);
        const auto actual = juce::ImageFileFormat::loadFrom(regenerated.getChildFile(name));
        ASSERT_TRUE(expected.isValid());
        ASSERT_TRUE(actual.isValid()) << "the generator did not draw it";
        ASSERT_EQ(expected.getBounds(), actual.getBounds());

        const auto difference = compare(expected, actual);
        const double fraction = double(difference.beyondSmoothing) / double(difference.pixels);
        std::printf("%-20s largest %3d/255, %6.3f %% beyond %d/255, mean %.3f/255\n",
                    name.toRawUTF8(), difference.largest, 100.0 * fraction, smoothingDifference,
                    difference.mean);
        EXPECT_LE(difference.largest, maxChannelDifference);
        EXPECT_LE(fraction, maxFractionBeyondSmoothing);
        EXPECT_LT(difference.mean, maxMeanDifference);
    }
}
} // namespace
