/*
 * Tests the editor's size. The editor restores a sizeRatio (width / 401) from a settings file in
 * the fixture's temporary folder and writes it back when it is destroyed. Resizing keeps the
 * aspect 401:854 within 133 x 284 and 802 x 1708, and children are scaled by width / 401 alone.
 * storeRatioText writes raw XML so damaged values can be fed in, and storedRatio reads the file
 * back through a PropertiesFile.
 */
#include "EditorTestSupport.h"

using namespace editortest;

namespace
{
class EditorScalingTest : public EditorFixture
{
protected:
    void storeRatioText(const juce::String& text)
    {
        // Same XML layout a PropertiesFile reads: a PROPERTIES root with VALUE entries holding
        // name and val.
        juce::XmlElement root("PROPERTIES");
        auto* value = root.createNewChildElement("VALUE");
        value->setAttribute("name", "sizeRatio");
        value->setAttribute("val", text);
        ASSERT_TRUE(root.writeTo(settingsFile()));
    }

    // What the settings file holds once the editor has written it out (JUCE saves when the
    // editor goes).
    double storedRatio()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "Dovel2";
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile file(settingsFile(), options);
        EXPECT_TRUE(file.containsKey("sizeRatio"));
        // Returns -1 when the key is missing, which no expected ratio matches.
        return file.getDoubleValue("sizeRatio", -1.0);
    }

    void expectAspectAndLimits()
    {
        const int width = editor->getWidth();
        const int height = editor->getHeight();
        EXPECT_GE(width, 133);
        EXPECT_LE(width, 802);
        EXPECT_GE(height, 284);
        EXPECT_LE(height, 1708);
        // Integer sizes cannot hit 401:854 exactly, so a small tolerance on the ratio.
        EXPECT_NEAR(static_cast<double>(width) / height, 401.0 / 854.0, 0.005)
            << width << "x" << height;
    }
};
} // namespace

TEST_F(EditorScalingTest, FirstOpeningIs300x640AndStoresTheSinglePrecisionRatio)
{
    ASSERT_FALSE(settingsFile().exists());
    openEditor();
    EXPECT_EQ(editor->getWidth(), 300);
    EXPECT_EQ(editor->getHeight(), 640);
    editor.reset();

    // The double of the float quotient 300 / 401, not the double quotient.
    EXPECT_EQ(storedRatio(), static_cast<double>(300.0f / 401.0f));
    EXPECT_NEAR(storedRatio(), 0.748129665851593, 1e-15);

    // 401 x 0.748129665851593 lies just below 300 and is truncated.
    openEditor();
    // 401 x 0.748129665851593 is just under 300 and 854 x the same ratio is about 638.9, and both
    // truncate.
    EXPECT_EQ(editor->getWidth(), 299);
    EXPECT_EQ(editor->getHeight(), 638);
}

TEST_F(EditorScalingTest, ChildrenTakeTheirDesignRectanglesScaledByWidthOver401)
{
    openEditor();
    editor->setSize(802, 1708);
    // At width 802 the scale is 2, so the preset box's design rectangle is 40, 33, 150, 20.
    EXPECT_EQ(editor->presetBox.getBoundsInParent(), juce::Rectangle<int>(80, 66, 300, 40));
    EXPECT_EQ(editor->crossoverSlider->getBoundsInParent(),
              juce::Rectangle<int>(650, 420, 116, 442));
    EXPECT_EQ(editor->dynamicDisplay.getBounds(), juce::Rectangle<int>(58, 87, 187, 89));

    // A host that forces another aspect: the children still scale by width / 401 alone.
    editor->setSize(401, 1000);
    EXPECT_EQ(editor->powerButton.getBoundsInParent(), juce::Rectangle<int>(150, 762, 37, 34));
    EXPECT_EQ(editor->rateKnob->getBoundsInParent(), juce::Rectangle<int>(86, 430, 209, 209));
    EXPECT_EQ(editor->syncRateKnob->getBoundsInParent(), juce::Rectangle<int>(86, 435, 209, 209));
}

TEST_F(EditorScalingTest, ResizingKeepsAspectAndLimitsAndStoresEachRatio)
{
    openEditor();
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE(constrainer, nullptr);
    EXPECT_TRUE(editor->isResizable());

    // What the resize corner does with a drag: the constrainer bounds the requested size.
    for (const auto& request :
         {juce::Rectangle<int>(0, 0, 5000, 5000), juce::Rectangle<int>(0, 0, 10, 10),
          juce::Rectangle<int>(0, 0, 500, 700)})
    {
        // Flags for a drag on the bottom and right edges, as the resize corner does.
        constrainer->setBoundsForComponent(editor.get(), request, false, false, true, true);
        expectAspectAndLimits();
    }

    constrainer->setBoundsForComponent(editor.get(), {0, 0, 5000, 5000}, false, false, true, true);
    EXPECT_EQ(editor->getWidth(), 802);
    EXPECT_EQ(editor->getHeight(), 1708);

    // 401 / 401 gives a stored ratio of exactly 1.0.
    editor->setSize(401, 854);
    editor.reset();
    EXPECT_EQ(storedRatio(), 1.0);
}

TEST_F(EditorScalingTest, DamagedStoredRatiosOpenAtASaneSize)
{
    struct Case
    {
        const char* text;
        int width;
        int height;
    };
    // Non-numbers, zero and negatives fall back to 300 x 640, 1e9 clamps to the maximum and 0.01
    // to the minimum, and 1.5 gives 601.5 truncated to 601 with 854 x 1.5 = 1281.
    const Case cases[] = {
        {"abc", 300, 640},  {"0", 300, 640},    {"-1", 300, 640},
        {"1e9", 802, 1708}, {"0.01", 133, 284}, {"1.5", 601, 1281},
    };

    for (const auto& c : cases)
    {
        storeRatioText(c.text);
        openEditor();
        EXPECT_EQ(editor->getWidth(), c.width) << c.text;
        EXPECT_EQ(editor->getHeight(), c.height) << c.text;
        expectAspectAndLimits();
        editor.reset();
    }
}
