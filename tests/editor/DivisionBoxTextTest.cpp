#include "ArtefactFolder.h"
#include "EditorTestSupport.h"

#include "engine/ParameterIDs.h"

#include <algorithm>

using namespace editortest;

namespace
{
// JUCE squeezes a text that is too wide for its label down to a minimum horizontal scale and cuts
// it with an ellipsis beyond that. The division box must never get that far, and no division may
// look much narrower than the others: none is squeezed tighter than this.
constexpr float tightestSqueeze = 0.85f;

struct Division
{
    int index; // of the "TimeRateSync" choice
    const char* text;
};

const Division divisions[] = {
    {0, "1/32"}, {1, "1/16"}, {2, "1/8"}, {3, "1/4"}, {4, "1/2"},
    {5, "1"},    {6, "2"},    {7, "4"},   {8, "8"},
};

juce::Label* textLabelOf(juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return label;
    return nullptr;
}

float lineWidth(juce::GlyphArrangement& glyphs)
{
    const int n = glyphs.getNumGlyphs();
    return n == 0 ? 0.0f : glyphs.getGlyph(n - 1).getRight() - glyphs.getGlyph(0).getLeft();
}

class DivisionBoxTextTest : public EditorFixture
{
protected:
    void showDivision(int index)
    {
        setPlainValue(processor.apvts, ParamID::TimeRateSync, static_cast<float>(index));
    }
};
} // namespace

// Lays every division out the way the box's label draws it (its look-and-feel's font, the text
// area inside the label's border, drawFittedText's line count and minimum scale) and checks that
// every character is placed, nothing is replaced by an ellipsis, and the squeeze stays mild.
TEST_F(DivisionBoxTextTest, EveryDivisionShowsWholeAndHardlySqueezed)
{
    openEditor();
    auto& box = editor->timeRateSyncBox;
    ASSERT_EQ(box.getBounds().getWidth(), 100);
    ASSERT_EQ(box.getBounds().getHeight(), 33);

    for (const auto& division : divisions)
    {
        SCOPED_TRACE(division.text);
        showDivision(division.index);

        auto* labelPointer = textLabelOf(box);
        ASSERT_NE(labelPointer, nullptr);
        auto& label = *labelPointer;
        ASSERT_EQ(label.getText(), juce::String(division.text));

        auto& lookAndFeel = label.getLookAndFeel();
        const auto font = lookAndFeel.getLabelFont(label);
        ASSERT_EQ(font.getTypefaceName(), juce::String("Dero"));
        ASSERT_FLOAT_EQ(font.getHeight(), 50.0f);
        const auto area =
            lookAndFeel.getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
        ASSERT_EQ(area.getWidth(), 60);

        juce::GlyphArrangement natural;
        natural.addLineOfText(font, label.getText(), 0.0f, 0.0f);
        const float naturalWidth = lineWidth(natural);
        ASSERT_GT(naturalWidth, 0.0f);
        const float squeeze = std::min(1.0f, static_cast<float>(area.getWidth()) / naturalWidth);
        EXPECT_GE(squeeze, tightestSqueeze) << "natural width " << naturalWidth;

        juce::GlyphArrangement fitted;
        fitted.addFittedText(
            font, label.getText(), static_cast<float>(area.getX()), static_cast<float>(area.getY()),
            static_cast<float>(area.getWidth()), static_cast<float>(area.getHeight()),
            label.getJustificationType(),
            std::max(1, static_cast<int>(static_cast<float>(area.getHeight()) / font.getHeight())),
            label.getMinimumHorizontalScale());
        juce::String shown;
        for (int i = 0; i < fitted.getNumGlyphs(); ++i)
            shown += juce::String::charToString(fitted.getGlyph(i).getCharacter());
        ASSERT_EQ(shown, juce::String(division.text));
        EXPECT_NEAR(lineWidth(fitted) / naturalWidth, squeeze, 1e-3f);
        EXPECT_GE(fitted.getGlyph(0).getLeft(), static_cast<float>(area.getX()) - 0.01f);
        EXPECT_LE(fitted.getGlyph(fitted.getNumGlyphs() - 1).getRight(),
                  static_cast<float>(area.getRight()) + 0.01f);
    }
}

// The widest division as the editor draws it, left in the artefact folder at four times the design
// size. Figures must stand at full height in the right half of the text area: "1" followed by an
// ellipsis would leave only dots down there.
TEST_F(DivisionBoxTextTest, PictureOfTheBoxShowingOneThirtySecond)
{
    showDivision(0);
    openEditor();
    editor->setSize(401, 854); // design size: one editor pixel per design pixel
    auto& box = editor->timeRateSyncBox;
    ASSERT_EQ(box.getText(), juce::String("1/32"));

    constexpr float scale = 4.0f;
    constexpr int margin = 6;
    const auto around = box.getBoundsInParent().expanded(margin);
    const auto picture = editor->createComponentSnapshot(around, true, scale);
    const auto file = artefactFolder().getChildFile("division-box-1-32.png");
    file.deleteFile();
    {
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk()) << file.getFullPathName();
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, stream));
    }

    // The same spot with the box hidden, to tell the text from what lies behind it.
    box.setVisible(false);
    const auto behind = editor->createComponentSnapshot(around, true, scale);
    box.setVisible(true);
    const auto isText = [&](int x, int y)
    {
        return picture.getPixelAt(x, y).getBrightness() - behind.getPixelAt(x, y).getBrightness() >
               0.25f;
    };

    // The label's text area runs from x = 6 to 66 in the box.
    const auto column = [&](float boxX) { return static_cast<int>((boxX + margin) * scale); };
    int left = -1;
    int right = -1;
    int top = picture.getHeight();
    int bottom = -1;
    for (int x = column(6.0f); x < column(66.0f); ++x)
        for (int y = 0; y < picture.getHeight(); ++y)
            if (isText(x, y))
            {
                left = left < 0 ? x : left;
                right = x;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(left, 0) << "no text drawn";
    EXPECT_GE(static_cast<float>(right - left) / scale, 0.8f * 60.0f);

    bool upperRightInk = false;
    for (int x = column(36.0f); x < column(66.0f) && !upperRightInk; ++x)
        for (int y = top; y < (top + bottom) / 2 && !upperRightInk; ++y)
            upperRightInk = isText(x, y);
    EXPECT_TRUE(upperRightInk) << "the right half of the text shows no figure";
}
