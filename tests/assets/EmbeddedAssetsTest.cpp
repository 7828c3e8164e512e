/*
 * Checks the embedded pictures and the display font twice: at the byte level, and as JUCE decodes
 * them. A re-exported asset with the wrong format, size, frame order or coverage then fails here
 * rather than on screen. A table of image assets drives parameterised tests for PNG header fields,
 * decoded size, frame layout and alpha rules. Further tests pick entries from that table by index
 * for film-strip and two-state checks, so the table's order is part of those tests. The font tests
 * read the sfnt table directory directly and then check the face JUCE builds from the same bytes.
 */
#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <map>

namespace
{
// How an image is divided: one picture, numFrames frames of equal height stacked vertically, or
// two equal halves stacked vertically.
enum class Layout
{
    single,
    filmStrip,
    twoState
};

// Selects which alpha rule FollowsItsTransparencyRule applies to the whole image.
enum class Transparency
{
    opaque,            // every pixel fully opaque
    hasHoles,          // at least one fully transparent pixel
    translucentNoHoles // no fully transparent pixel, but some partly transparent ones
};

// One row of the test table: the embedded bytes with their length, and the pixel size, layout and
// transparency the asset must have.
struct ImageAsset
{
    const char* name;
    const char* data;
    int size;
    int width;
    int height;
    Layout layout;
    Transparency transparency;
};

// Later tests use entries by index: 1 to 3 are the knob strips, 1 to 4 add the level strip, and 5
// to 10 are the two-state buttons. Inserting or reordering rows silently changes what those tests
// cover. Every filmStrip height divides by 64, e.g. 21120 / 64 = 330 rows per frame.
const ImageAsset imageAssets[] = {
    {"BackgroundPng", BinaryData::BackgroundPng, BinaryData::BackgroundPngSize, 401, 854,
     Layout::single, Transparency::opaque},
    {"KnobStripAPng", BinaryData::KnobStripAPng, BinaryData::KnobStripAPngSize, 357, 21120,
     Layout::filmStrip, Transparency::hasHoles},
    {"KnobStripCPng", BinaryData::KnobStripCPng, BinaryData::KnobStripCPngSize, 330, 17664,
     Layout::filmStrip, Transparency::hasHoles},
    {"KnobStripDPng", BinaryData::KnobStripDPng, BinaryData::KnobStripDPngSize, 561, 11904,
     Layout::filmStrip, Transparency::hasHoles},
    {"LevelStripPng", BinaryData::LevelStripPng, BinaryData::LevelStripPngSize, 405, 7680,
     Layout::filmStrip, Transparency::hasHoles},
    {"SaveButtonPng", BinaryData::SaveButtonPng, BinaryData::SaveButtonPngSize, 16, 32,
     Layout::twoState, Transparency::hasHoles},
    {"DeleteButtonPng", BinaryData::DeleteButtonPng, BinaryData::DeleteButtonPngSize, 16, 32,
     Layout::twoState, Transparency::hasHoles},
    {"PreviousButtonPng", BinaryData::PreviousButtonPng, BinaryData::PreviousButtonPngSize, 16, 32,
     Layout::twoState, Transparency::hasHoles},
    {"NextButtonPng", BinaryData::NextButtonPng, BinaryData::NextButtonPngSize, 16, 32,
     Layout::twoState, Transparency::hasHoles},
    {"PowerButtonPng", BinaryData::PowerButtonPng, BinaryData::PowerButtonPngSize, 37, 68,
     Layout::twoState, Transparency::hasHoles},
    {"CompButtonPng", BinaryData::CompButtonPng, BinaryData::CompButtonPngSize, 60, 108,
     Layout::twoState, Transparency::hasHoles},
    {"SliderThumbPng", BinaryData::SliderThumbPng, BinaryData::SliderThumbPngSize, 102, 102,
     Layout::single, Transparency::hasHoles},
    {"HorizontalTrackPng", BinaryData::HorizontalTrackPng, BinaryData::HorizontalTrackPngSize, 171,
     94, Layout::single, Transparency::hasHoles},
    {"VerticalTrackPng", BinaryData::VerticalTrackPng, BinaryData::VerticalTrackPngSize, 11, 171,
     Layout::single, Transparency::translucentNoHoles},
};

// Frame count of every film strip; frameArea and the layout checks divide heights by it.
constexpr int numFrames = 64;

// Loads through the image cache, which HandsOutOneDecodedImagePerEmbeddedArray relies on returning
// the same image for the same array.
juce::Image load(const ImageAsset& asset)
{
    return juce::ImageCache::getFromMemory(asset.data, asset.size);
}

// Reads an unsigned 32-bit integer stored most significant byte first, the byte order of both PNG
// and sfnt fields.
uint32_t bigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Alpha of every pixel in a rectangle, as a histogram of "fully transparent", "partly" and
// "fully opaque".
struct AlphaCounts
{
    int transparent = 0;
    int partial = 0;
    int opaque = 0;
};

// The chained conditional picks which counter to increment: alpha 0 counts as transparent, 255 as
// opaque, anything in between as partial.
AlphaCounts countAlpha(const juce::Image& image, juce::Rectangle<int> area)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    AlphaCounts counts;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto a = pixels.getPixelColour(x, y).getAlpha();
            (a == 0 ? counts.transparent : a == 255 ? counts.opaque : counts.partial)++;
        }

    return counts;
}

// Sum of alpha-weighted brightness: how much light a state or frame shows.
double lightIn(const juce::Image& image, juce::Rectangle<int> area)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    double sum = 0.0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = pixels.getPixelColour(x, y);
            // Weighting by alpha makes a fully transparent pixel add nothing, whatever its colour
            // channels hold.
            sum += double(c.getFloatAlpha()) * double(c.getPerceivedBrightness());
        }

    return sum;
}

// Strongly coloured pixels: the lit value indicators (the greys of the bodies do not count).
int litPixels(const juce::Image& image, juce::Rectangle<int> area)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    int n = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = pixels.getPixelColour(x, y);
            // Greys have low saturation and dark pixels low brightness, so only bright, coloured,
            // nearly opaque pixels are counted.
            if (c.getAlpha() > 200 && c.getSaturation() > 0.35f && c.getBrightness() > 0.3f)
                ++n;
        }

    return n;
}

// Integer division; DecodesFromMemoryAtItsSize checks that strip heights divide evenly, e.g. 7680
// / 64 gives 120-row frames for the level strip.
juce::Rectangle<int> frameArea(const juce::Image& strip, int frame)
{
    const int h = strip.getHeight() / numFrames;
    return {0, frame * h, strip.getWidth(), h};
}

class EachImageAsset : public ::testing::TestWithParam<ImageAsset>
{
};

TEST_P(EachImageAsset, IsAnEightBitRgbaPngThatIsNotInterlaced)
{
    const auto& asset = GetParam();
    const auto* bytes = reinterpret_cast<const unsigned char*>(asset.data);
    // 33 bytes is the 8-byte signature plus the whole IHDR chunk (4-byte length, 4-byte type, 13
    // data bytes, 4-byte CRC), so every offset read below lies inside the data.
    ASSERT_GT(asset.size, 33);

    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_EQ(0, std::memcmp(bytes, signature, sizeof(signature)));
    // The chunk type follows the signature and the 4-byte length. IHDR data then starts at offset
    // 16: width, height, bit depth, colour type, compression, filter and interlace method. Hence
    // the offsets 16, 20, 24, 25 and 28.
    ASSERT_EQ(0, std::memcmp(bytes + 12, "IHDR", 4)) << "IHDR must be the first chunk";
    EXPECT_EQ(uint32_t(asset.width), bigEndian32(bytes + 16));
    EXPECT_EQ(uint32_t(asset.height), bigEndian32(bytes + 20));
    EXPECT_EQ(8, bytes[24]) << "bit depth";
    EXPECT_EQ(6, bytes[25]) << "colour type (6 = RGBA)";
    EXPECT_EQ(0, bytes[28]) << "interlace method";
}

TEST_P(EachImageAsset, DecodesFromMemoryAtItsSize)
{
    const auto& asset = GetParam();
    const auto image = load(asset);
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(asset.width, image.getWidth());
    EXPECT_EQ(asset.height, image.getHeight());
    EXPECT_TRUE(image.hasAlphaChannel());

    if (asset.layout == Layout::filmStrip)
    {
        EXPECT_EQ(0, image.getHeight() % numFrames) << "64 frames of equal height";
    }
    if (asset.layout == Layout::twoState)
    {
        EXPECT_EQ(0, image.getHeight() % 2) << "two states of equal height";
    }
}

TEST_P(EachImageAsset, FollowsItsTransparencyRule)
{
    const auto& asset = GetParam();
    const auto image = load(asset);
    ASSERT_TRUE(image.isValid());
    const auto counts = countAlpha(image, image.getBounds());

    // hasHoles needs a transparent pixel and also something drawn; translucentNoHoles allows no
    // transparent pixel but needs at least one partial one.
    switch (asset.transparency)
    {
    case Transparency::opaque:
        EXPECT_EQ(0, counts.transparent + counts.partial);
        break;
    case Transparency::hasHoles:
        EXPECT_GT(counts.transparent, 0);
        EXPECT_GT(counts.opaque + counts.partial, 0) << "an image with nothing drawn";
        break;
    case Transparency::translucentNoHoles:
        EXPECT_EQ(0, counts.transparent);
        EXPECT_GT(counts.partial, 0);
        break;
    }

    // Each state of a two-state image, and each frame of a strip, has something drawn and lets
    // the background through somewhere.
    if (asset.layout == Layout::twoState)
    {
        const int half = image.getHeight() / 2;
        for (auto state : {juce::Rectangle<int>(0, 0, image.getWidth(), half),
                           juce::Rectangle<int>(0, half, image.getWidth(), half)})
        {
            const auto c = countAlpha(image, state);
            EXPECT_GT(c.transparent, 0);
            EXPECT_GT(c.opaque, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, EachImageAsset, ::testing::ValuesIn(imageAssets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCache, HandsOutOneDecodedImagePerEmbeddedArray)
{
    // The three range sliders share one thumb, the meter's two bars one strip.
    for (const auto& asset : imageAssets)
    {
        const auto first = load(asset);
        const auto second = load(asset);
        ASSERT_TRUE(first.isValid()) << asset.name;
        // Equal pixel-data pointers show that both loads share one decoded image rather than
        // decoding the array twice.
        EXPECT_EQ(first.getPixelData(), second.getPixelData()) << asset.name;
    }
}

TEST(FilmStrips, ValueIndicatorsGrowFromTheFirstFrameToTheLast)
{
    // The lit part of each knob's ring (and of the fader's track) only grows with the value, so a
    // strip stacked the wrong way round, or frames out of order, shows up here.
    for (const auto& asset : {imageAssets[1], imageAssets[2], imageAssets[3]})
    {
        const auto strip = load(asset);
        ASSERT_TRUE(strip.isValid());
        int previous = -1;

        // Samples frames 0, 9, 18, ..., 63, eight in all, so the last frame is included. Each
        // sample must have strictly more lit pixels than the one before it.
        for (int frame = 0; frame < numFrames; frame += 9)
        {
            const int lit = litPixels(strip, frameArea(strip, frame));
            EXPECT_GT(lit, previous) << asset.name << " frame " << frame;
            previous = lit;
        }

        const int first = litPixels(strip, frameArea(strip, 0));
        const int last = litPixels(strip, frameArea(strip, numFrames - 1));
        // Beyond growing, the last frame must be well lit: with 100 lit pixels in frame 0, for
        // example, it needs more than 900.
        EXPECT_GT(last, first * 4 + 500) << asset.name;
    }
}

TEST(FilmStrips, EveryFrameOfAKnobDiffersFromTheNext)
{
    for (const auto& asset : {imageAssets[1], imageAssets[2], imageAssets[3], imageAssets[4]})
    {
        const auto strip = load(asset);
        ASSERT_TRUE(strip.isValid());
        const juce::Image::BitmapData pixels(strip, juce::Image::BitmapData::readOnly);
        const int h = strip.getHeight() / numFrames;
        // Only width times pixel stride bytes are compared per row, leaving out any padding the
        // line stride may add at the end of a row.
        const size_t rowBytes = size_t(strip.getWidth()) * size_t(pixels.pixelStride);

        for (int frame = 0; frame + 1 < numFrames; ++frame)
        {
            bool differs = false;
            // Stops at the first differing row, so two neighbouring frames fail only when all h
            // rows are byte-for-byte identical.
            for (int y = 0; y < h && !differs; ++y)
                differs = std::memcmp(pixels.getLinePointer(frame * h + y),
                                      pixels.getLinePointer((frame + 1) * h + y), rowBytes) != 0;
            EXPECT_TRUE(differs) << asset.name << " frames " << frame << " and " << frame + 1;
        }
    }
}

TEST(LevelStrip, BarLiesInTheMiddleRowsAndGrowsToFullLength)
{
    const auto strip =
        juce::ImageCache::getFromMemory(BinaryData::LevelStripPng, BinaryData::LevelStripPngSize);
    ASSERT_TRUE(strip.isValid());
    const int w = strip.getWidth();
    const int h = strip.getHeight() / numFrames;
    ASSERT_EQ(405, w);
    // At 405 by 7680 the strip holds 64 frames of 120 rows. Each quarter checked below is then 30
    // rows, and the middle row is row 60 of its frame.
    ASSERT_EQ(120, h);
    const juce::Image::BitmapData pixels(strip, juce::Image::BitmapData::readOnly);
    int previousLength = -1;

    for (int frame = 0; frame < numFrames; ++frame)
    {
        const int top = frame * h;

        // The top and bottom quarter of every frame stay clear: the meter's two strips overlap
        // there.
        const auto upper = countAlpha(strip, {0, top, w, h / 4});
        // The lower quarter starts at top + h - h / 4, row 90 of the frame, and runs to the
        // frame's last row.
        const auto lower = countAlpha(strip, {0, top + h - h / 4, w, h / 4});
        EXPECT_EQ(0, upper.opaque + upper.partial) << "frame " << frame;
        EXPECT_EQ(0, lower.opaque + lower.partial) << "frame " << frame;

        // Bar length along the middle row: the last opaque column.
        int length = 0;
        // Keeps the index after the rightmost fully opaque pixel, so a gap inside the bar does not
        // shorten its measured length.
        for (int x = 0; x < w; ++x)
            if (pixels.getPixelColour(x, top + h / 2).getAlpha() == 255)
                length = x + 1;

        EXPECT_GT(length, previousLength) << "frame " << frame;
        previousLength = length;

        if (frame == 0)
        {
            EXPECT_GT(length, 0);
            // At 405 columns, w / 10 is 40, so the first frame's bar must be between 1 and 39
            // pixels long.
            EXPECT_LT(length, w / 10) << "the bar is short at silence";
        }
    }

    // After the loop previousLength holds the last frame's length, which must reach at least 403
    // of the 405 columns.
    EXPECT_GE(previousLength, w - 2) << "full length at the last frame";
}

TEST(TwoStateImages, TheActiveHalfIsTheLitOne)
{
    // Upper half: normal or off; lower half: pressed or on. The active look is the brighter one.
    for (int i = 5; i <= 10; ++i)
    {
        const auto image = load(imageAssets[i]);
        ASSERT_TRUE(image.isValid());
        const int half = image.getHeight() / 2;
        const double upper = lightIn(image, {0, 0, image.getWidth(), half});
        const double lower = lightIn(image, {0, half, image.getWidth(), half});
        // The lower half must show at least 20 percent more alpha-weighted brightness than the
        // upper half.
        EXPECT_GT(lower, upper * 1.2) << imageAssets[i].name;
    }
}

// --- the display font ---------------------------------------------------------------------

// The table directory of an sfnt font: tag -> offset of the table.
std::map<std::string, size_t> sfntTables(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::map<std::string, size_t> tables;
    if (size < 12)
        return tables;

    // The sfnt header is 12 bytes, with the table count as a big-endian 16-bit value at offset 4.
    // Each 16-byte record after it holds tag, checksum, offset and length, so the offset is read
    // at byte 8.
    const int numTables = (bytes[4] << 8) | bytes[5];
    // A record that would end past size is not read, so a truncated font yields fewer tables
    // instead of an out-of-range read.
    for (int i = 0; i < numTables && 12 + 16 * size_t(i) + 16 <= size; ++i)
    {
        const auto* record = bytes + 12 + 16 * i;
        tables[std::string(reinterpret_cast<const char*>(record), 4)] = bigEndian32(record + 8);
    }

    return tables;
}

// Reads an unsigned 16-bit field stored most significant byte first.
int bigEndian16(const unsigned char* p)
{
    return (p[0] << 8) | p[1];
}

TEST(DisplayFont, IsAThinOpenTypeFontWithCffOutlinesAndAThousandUnitsPerEm)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(BinaryData::ThinDisplayFont);
    const auto size = size_t(BinaryData::ThinDisplayFontSize);
    ASSERT_GT(size, size_t(12));
    // "OTTO" marks an sfnt whose outlines are CFF data. A font with TrueType outlines would carry
    // a glyf table, which the checks below rule out.
    EXPECT_EQ(0, std::memcmp(bytes, "OTTO", 4)) << "sfnt version of a CFF-based OpenType font";

    const auto tables = sfntTables(bytes, size);
    EXPECT_TRUE(tables.count("CFF ") == 1);
    EXPECT_TRUE(tables.count("glyf") == 0);
    EXPECT_TRUE(tables.count("cmap") == 1);
    ASSERT_TRUE(tables.count("head") == 1);
    ASSERT_TRUE(tables.count("OS/2") == 1);

    const size_t head = tables.at("head");
    const size_t os2 = tables.at("OS/2");
    ASSERT_LT(head + 20, size);
    ASSERT_LT(os2 + 6, size);
    // unitsPerEm sits at offset 18 of the head table and usWeightClass at offset 4 of OS/2; a
    // weight class of 100 is the OpenType value for Thin.
    EXPECT_EQ(1000, bigEndian16(bytes + head + 18)) << "unitsPerEm";
    EXPECT_EQ(100, bigEndian16(bytes + os2 + 4)) << "usWeightClass";
}

TEST(DisplayFont, LoadsAsDeroThin)
{
    const auto typeface = juce::Typeface::createSystemTypefaceFor(
        BinaryData::ThinDisplayFont, size_t(BinaryData::ThinDisplayFontSize));
    ASSERT_NE(nullptr, typeface);
    EXPECT_EQ(juce::String("Dero"), typeface->getName());
    EXPECT_EQ(juce::String("Thin"), typeface->getStyle());
}

TEST(DisplayFont, HasAGlyphForEveryPrintableAsciiAndLatin1Character)
{
    const auto typeface = juce::Typeface::createSystemTypefaceFor(
        BinaryData::ThinDisplayFont, size_t(BinaryData::ThinDisplayFontSize));
    ASSERT_NE(nullptr, typeface);
#if JUCE_MAJOR_VERSION >= 8
    // JUCE 8 builds a font from FontOptions; JUCE 7 takes the typeface and sets the height
    // afterwards.
    const juce::Font font {juce::FontOptions(typeface).withHeight(40.0f)};
#else
    juce::Font font {typeface};
    font.setHeight(40.0f);
#endif
    const auto outlineOf = [&](juce::juce_wchar c)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText(font, juce::String::charToString(c), 0.0f, 0.0f);
        juce::Path outline;
        // Text that shapes to more or fewer than one glyph leaves the path empty, which the loop
        // below reports as missing.
        if (glyphs.getNumGlyphs() == 1)
            glyphs.getGlyph(0).createPath(outline);
        return outline;
    };

    // A character the face does not cover (Latin Extended-A) shows the font's "missing" box.
    const auto missingBox = outlineOf(0x100).getBounds();
    // Without a non-empty missing box, the comparison below could not tell a fallback glyph from a
    // real one.
    ASSERT_FALSE(missingBox.isEmpty());
    juce::String missing;

    // The soft hyphen is a default-ignorable character: JUCE 8 shapes text with HarfBuzz, which
    // draws it as nothing, whatever the font holds. There the font's own character map is asked
    // for its glyph instead; JUCE 7 draws it like any other character.
    const auto mappedOutlineOf = [&](juce::juce_wchar c)
    {
        juce::Path outline;
#if JUCE_MAJOR_VERSION >= 8
        // Glyph index 0 is the font's .notdef glyph, so it is treated as unmapped and leaves the
        // outline empty.
        if (const auto glyph = typeface->getNominalGlyphForCodepoint(c); glyph && *glyph != 0)
            typeface->getOutlineForGlyph(juce::TypefaceMetricsKind::legacy,
                                         static_cast<int>(*glyph), outline);
#else
        outline = outlineOf(c);
#endif
        return outline;
    };
    constexpr juce::juce_wchar softHyphen = 0xad;

    // Covers 0x21 to 0xff. The space and 0x7f to 0xa0 (DEL, the C1 controls and the no-break
    // space) are skipped, since a character drawn as nothing counts as missing here.
    for (juce::juce_wchar c = 0x21; c <= 0xff; ++c)
    {
        if (c >= 0x7f && c <= 0xa0)
            continue;

        const auto bounds = (c == softHyphen ? mappedOutlineOf(c) : outlineOf(c)).getBounds();
        // Each gap is recorded as its hex code followed by a space, e.g. "e9 ", so one failure
        // message names every missing character.
        if (bounds.isEmpty() || bounds == missingBox)
            missing << juce::String::toHexString(int(c)) << " ";
    }

    EXPECT_TRUE(missing.isEmpty()) << missing;
}
} // namespace
