/*
 * Runs the same popup-menu checks against both look-and-feels through a typed suite, painting
 * single items into cleared ARGB images and comparing pixels with expected colours. A renderer
 * subclass records the fonts chosen while item and shortcut text are drawn. Untyped tests read
 * combo box fonts and colours straight from each look-and-feel, check the fill and outline of a
 * dialog button's snapshot in three states, and paint a whole preset menu that is written,
 * enlarged, as a PNG into the artefact folder. drawItem passes null for the last two
 * drawPopupMenuItem arguments, so only the flags and texts vary between calls.
 */
#include "ArtefactFolder.h"
#include "BinaryData.h"
#include "editor/PresetLookAndFeel.h"
#include "editor/TLookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using quorvane::PresetLookAndFeel;
using quorvane::TLookAndFeel;

using editortest::artefactFolder;

// The file is deleted first because juce::FileOutputStream writes at the end of an existing file,
// so a rerun would otherwise append a second PNG. A failed ASSERT here returns from this helper
// and marks the calling test as failed.
void savePng(const juce::Image& image, const juce::String& name)
{
    const auto file = artefactFolder().getChildFile(name);
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}

// Builds a typeface from the embedded font data on every call, so tests compare typeface names
// against the bundled thin face rather than against a fixed string.
juce::String thinFaceName()
{
    return juce::Typeface::createSystemTypefaceFor(
               BinaryData::ThinDisplayFont, static_cast<size_t>(BinaryData::ThinDisplayFontSize))
        ->getName();
}

// A software renderer that remembers every font the drawing code selects.
class FontRecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    // Each font is recorded before it is forwarded, so drawing still happens and the vector keeps
    // the order of the calls. The tests rely on that order: the first entry is the item text and
    // the last is the shortcut.
    void setFont(const juce::Font& font) override
    {
        fonts.push_back(font);
        juce::LowLevelGraphicsSoftwareRenderer::setFont(font);
    }

    std::vector<juce::Font> fonts;
};

// Fully opaque, so a separator pixel only matches when it is painted exactly this colour with no
// blending.
const juce::Colour pink {0xFFFFC0CB};

template <typename LookAndFeel>
void drawItem(LookAndFeel& lf, juce::Graphics& g, juce::Rectangle<int> area, bool separator,
              bool active, bool highlighted, bool ticked, bool subMenu, const juce::String& text,
              const juce::String& shortcut = {})
{
    lf.drawPopupMenuItem(g, area, separator, active, highlighted, ticked, subMenu, text, shortcut,
                         nullptr, nullptr);
}
} // namespace

// gtest builds a new fixture for every test, so each typed test gets its own fresh look-and-feel
// of the listed type.
template <typename LookAndFeel> class MenuLookAndFeelTest : public ::testing::Test
{
protected:
    LookAndFeel lookAndFeel;
};

using MenuLookAndFeels = ::testing::Types<TLookAndFeel, PresetLookAndFeel>;
TYPED_TEST_SUITE(MenuLookAndFeelTest, MenuLookAndFeels);

TYPED_TEST(MenuLookAndFeelTest, SeparatorIsOnePinkRowRoundedHalvesToEven)
{
    // Row = round(h / 2 - 0.5) with halves to even: 4.5 -> 4, 5.0 -> 5, 5.5 -> 6.
    struct Case
    {
        int height;
        int row;
    };
    for (const auto c : {Case {10, 4}, Case {11, 5}, Case {12, 6}})
    {
        juce::Image image(juce::Image::ARGB, 40, c.height, true);
        {
            juce::Graphics g(image);
            // Drawn inside a scope so the Graphics context is destroyed before any pixel is read
            // back.
            drawItem(this->lookAndFeel, g, {0, 0, 40, c.height}, true, true, false, false, false,
                     {});
        }
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < 40; ++x)
            {
                // The separator spans x = 5 to 34, a 5-pixel inset on each side of the 40-pixel
                // item. Every other pixel, including the rest of that row, must stay the cleared
                // transparent colour.
                const bool inSeparator = y == c.row && x >= 5 && x < 35;
                EXPECT_EQ(image.getPixelAt(x, y) == pink, inSeparator)
                    << "height " << c.height << " at " << x << "," << y;
            }
    }
}

TYPED_TEST(MenuLookAndFeelTest, ItemTextUsesTheThinFaceAt15AndShortcutsAt55Percent)
{
    juce::Image image(juce::Image::ARGB, 200, 24, true);
    FontRecordingRenderer renderer(image);
    // The Graphics draws through the recording renderer, so every setFont call made by the
    // look-and-feel is captured.
    juce::Graphics g(renderer);
    // A 6-pixel-high item: the text height is not limited by the item's height.
    drawItem(this->lookAndFeel, g, {0, 0, 200, 6}, false, true, false, false, false, "Soft",
             "Ctrl+S");

    // Both the item text and the shortcut must select a font; with fewer than two entries, front
    // and back would be the same font or would not exist.
    ASSERT_GE(renderer.fonts.size(), 2u);
    const auto& itemFont = renderer.fonts.front();
    EXPECT_EQ(itemFont.getTypefaceName(), thinFaceName());
    EXPECT_FLOAT_EQ(itemFont.getHeight(), 15.0f);

    const auto& shortcutFont = renderer.fonts.back();
    EXPECT_EQ(shortcutFont.getTypefaceName(), thinFaceName());
    // 15 × 0.55 = 8.25 pixels, drawn with the same thin face and narrowed to 95 % width.
    EXPECT_FLOAT_EQ(shortcutFont.getHeight(), 15.0f * 0.55f);
    EXPECT_FLOAT_EQ(shortcutFont.getHorizontalScale(), 0.95f);
}

TYPED_TEST(MenuLookAndFeelTest, HighlightOnlyForActiveItemsInsideAOnePixelMargin)
{
    const auto highlight =
        this->lookAndFeel.findColour(juce::PopupMenu::highlightedBackgroundColourId);
    // The highlighted flag stays true in both passes, so any fill in the inactive pass would come
    // from the highlight alone.
    for (const bool active : {true, false})
    {
        juce::Image image(juce::Image::ARGB, 60, 20, true);
        {
            juce::Graphics g(image);
            drawItem(this->lookAndFeel, g, {0, 0, 60, 20}, false, active, true, false, false, {});
        }
        // (1,1) and (58,18) are the first pixels inside the one-pixel margin, while (0,0) and
        // (59,19) are its outer corners and must stay untouched.
        EXPECT_EQ(image.getPixelAt(1, 1) == highlight, active);
        EXPECT_EQ(image.getPixelAt(58, 18) == highlight, active);
        EXPECT_EQ(image.getPixelAt(0, 0), juce::Colours::transparentBlack);
        EXPECT_EQ(image.getPixelAt(59, 19), juce::Colours::transparentBlack);
    }
}

TEST(ComboBoxFontTest, PresetBoxTextIsThreeQuartersOfTheBoxHeightTempoBoxTextIs50)
{
    PresetLookAndFeel presetLookAndFeel;
    TLookAndFeel tempoLookAndFeel;
    juce::ComboBox box;

    // The preset box follows the box height: 20 gives 15, 33 gives 24.75 and 10 gives 7.5. The
    // tempo box stays at 50 whatever the height.
    for (const int height : {20, 33, 10})
    {
        box.setSize(150, height);
        const auto presetFont = presetLookAndFeel.getComboBoxFont(box);
        EXPECT_FLOAT_EQ(presetFont.getHeight(), 0.75f * static_cast<float>(height));
        EXPECT_EQ(presetFont.getTypefaceName(), thinFaceName());

        const auto tempoFont = tempoLookAndFeel.getComboBoxFont(box);
        EXPECT_FLOAT_EQ(tempoFont.getHeight(), 50.0f);
        EXPECT_EQ(tempoFont.getTypefaceName(), thinFaceName());
    }
}

TEST(ComboBoxFontTest, BothLookAndFeelsSetTheSameColours)
{
    // Values are ARGB, so the zero-alpha outline and box background are fully transparent.
    const std::vector<std::pair<int, juce::uint32>> expected {
        {juce::ComboBox::outlineColourId, 0x00000000},
        {juce::ComboBox::textColourId, 0xFFFFFFFF},
        {juce::ComboBox::arrowColourId, 0xFFFFFFFF},
        {juce::ComboBox::backgroundColourId, 0x00000000},
        {juce::PopupMenu::backgroundColourId, 0xFF3E4042},
    };
    PresetLookAndFeel presetLookAndFeel;
    TLookAndFeel tempoLookAndFeel;
    for (const auto& [id, argb] : expected)
    {
        EXPECT_EQ(presetLookAndFeel.findColour(id).getARGB(), argb) << id;
        EXPECT_EQ(tempoLookAndFeel.findColour(id).getARGB(), argb) << id;
    }
}

TEST(DialogButtonTest, BlackWithAWhiteOutlineAndMagentaUnderTheMouse)
{
    PresetLookAndFeel lookAndFeel;
    juce::TextButton button("Save");
    button.setLookAndFeel(&lookAndFeel);
    button.setSize(80, 30);

    struct Case
    {
        juce::Button::ButtonState state;
        juce::uint32 fill;
    };
    // Hover and pressed share the same fill, so only the normal state differs.
    const Case cases[] {{juce::Button::buttonNormal, 0xFF000000},
                        {juce::Button::buttonOver, 0xFFB41450},
                        {juce::Button::buttonDown, 0xFFB41450}};
    for (const auto& c : cases)
    {
        button.setState(c.state);
        // The snapshot paints the 80 × 30 button through the preset look-and-feel set above.
        const auto image = button.createComponentSnapshot(button.getLocalBounds());
        // Away from the label and the rounded corners.
        EXPECT_EQ(image.getPixelAt(10, 15).getARGB(), c.fill) << c.state;
        // The 2-pixel outline is centred on the rectangle 1 pixel inside the edge.
        EXPECT_EQ(image.getPixelAt(1, 15).getARGB(), 0xFFFFFFFF) << c.state;
    }
    button.setLookAndFeel(nullptr);
}

TEST(MenuPictureTest, PaintedPresetMenuIsSavedForReview)
{
    // A menu as JUCE would lay it out: the standard item height and its separator height, with
    // every kind of item the preset menu can show.
    PresetLookAndFeel lookAndFeel;
    constexpr int width = 180;
    constexpr int itemHeight = 22;
    struct Row
    {
        const char* text;
        bool separator, active, highlighted, ticked, subMenu;
        const char* shortcut;
    };
    const Row rows[] {
        {"A B", false, true, false, false, false, ""},
        {"Alpha", false, true, false, true, false, ""},
        {"Bass", false, true, false, false, true, ""},
        {"Bass", false, true, true, false, false, ""},
        {"", true, true, false, false, false, ""},
        {"beta", false, false, false, false, false, ""},
        {"Pads", false, true, false, false, true, ""},
        {"Shortcut", false, true, false, false, false, "Ctrl+S"},
    };

    // Starts with 4 for a 2-pixel border above and below. With seven 22-pixel items and one
    // 11-pixel separator this gives 4 + 154 + 11 = 169.
    int height = 4;
    for (const auto& row : rows)
        height += row.separator ? itemHeight / 2 : itemHeight;

    juce::Image image(juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g(image);
        lookAndFeel.drawPopupMenuBackground(g, width, height);
        // Items start 2 pixels down, matching the top half of the border added to the height.
        int y = 2;
        for (const auto& row : rows)
        {
            const int h = row.separator ? itemHeight / 2 : itemHeight;
            drawItem(lookAndFeel, g, {0, y, width, h}, row.separator, row.active, row.highlighted,
                     row.ticked, row.subMenu, row.text, row.shortcut);
            y += h;
        }
    }
    // The background paint must reach the very corner pixel, outside every item.
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colours::darkgrey);
    // Scaled three times up, to 540 × 507, so single pixels stay visible in the saved picture.
    savePng(image.rescaled(width * 3, height * 3, juce::Graphics::lowResamplingQuality),
            "preset-menu.png");
}
