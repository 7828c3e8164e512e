/*
 * Renders the whole editor at its first-opening size and at its largest size and saves each
 * snapshot as a PNG in the artifact directory. It then checks that every control's rectangle
 * differs enough from the plain background. backgroundOnly builds the reference by stretching the
 * embedded background to the editor's size, and differingPixels counts pixels whose colour differs
 * from it. paintAndCheck ties the two together for one size.
 */
#include "EditorTestSupport.h"

#include "engine/ParameterIDs.h"

#include "BinaryData.h"

using namespace editortest;

#ifndef DOVEL2_EDITOR_ARTIFACT_DIR
// Without a configured directory, pictures are written to the current working directory.
#define DOVEL2_EDITOR_ARTIFACT_DIR "."
#endif

namespace
{
class EditorPictureTest : public EditorFixture
{
protected:
    // The background alone at the editor's size: what a control that draws nothing leaves.
    static juce::Image backgroundOnly(int width, int height)
    {
        const auto picture = juce::ImageCache::getFromMemory(BinaryData::BackgroundPng,
                                                             BinaryData::BackgroundPngSize);
        // A cleared ARGB image, so areas the background does not cover stay transparent.
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::Graphics g(image);
        g.drawImage(picture, 0, 0, width, height, 0, 0, picture.getWidth(), picture.getHeight());
        return image;
    }

    static int differingPixels(const juce::Image& a, const juce::Image& b,
                               juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt(x, y);
                const auto q = b.getPixelAt(x, y);
                const int difference = std::abs(p.getRed() - q.getRed()) +
                                       std::abs(p.getGreen() - q.getGreen()) +
                                       std::abs(p.getBlue() - q.getBlue());
                // A pixel counts as drawn only if its red, green and blue differences sum above
                // 24; alpha is not compared.
                count += difference > 24 ? 1 : 0;
            }
        return count;
    }

    void paintAndCheck(int width, int height)
    {
        editor->setSize(width, height);
        // The snapshot includes the children, so every control is in the picture.
        const auto picture = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);

        const auto file = juce::File(DOVEL2_EDITOR_ARTIFACT_DIR)
                              .getChildFile("editor-" + juce::String(width) + "x" +
                                            juce::String(height) + ".png");
        // The old picture is deleted first, so a failed write cannot leave a stale file that looks
        // current.
        file.deleteFile();
        {
            juce::FileOutputStream stream(file);
            ASSERT_TRUE(stream.openedOk()) << file.getFullPathName();
            ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, stream));
        }

        const auto reference = backgroundOnly(width, height);
        auto& e = *editor;
        // The meter draws only its top-left third; the rest of its rectangle is empty by design.
        const auto meterBars = e.levelMeter.getBoundsInParent().withSize(
            e.levelMeter.getBoundsInParent().getWidth() / 3,
            e.levelMeter.getBoundsInParent().getHeight() / 3 + 9 * width / 401);

        const std::pair<const char*, juce::Rectangle<int>> controls[] = {
            {"presetBox", e.presetBox.getBoundsInParent()},
            {"saveButton", e.saveButton.getBoundsInParent()},
            {"deleteButton", e.deleteButton.getBoundsInParent()},
            {"previousPresetButton", e.previousPresetButton.getBoundsInParent()},
            {"nextPresetButton", e.nextPresetButton.getBoundsInParent()},
            {"powerButton", e.powerButton.getBoundsInParent()},
            {"compButton", e.compButton.getBoundsInParent()},
            {"compSlider", e.compSlider->getBoundsInParent()},
            {"attackAngleSlider", e.attackAngleSlider->getBoundsInParent()},
            {"releaseAngleSlider", e.releaseAngleSlider->getBoundsInParent()},
            {"timeRateSyncBox", e.timeRateSyncBox.getBoundsInParent()},
            {"crossoverSlider", e.crossoverSlider->getBoundsInParent()},
            {"depthKnob", e.depthKnob->getBoundsInParent()},
            {"rateKnob", e.rateKnob->getBoundsInParent()},
            {"gainSlider", e.gainSlider->getBoundsInParent()},
            {"attackBiasKnob", e.attackBiasKnob->getBoundsInParent()},
            {"releaseBiasKnob", e.releaseBiasKnob->getBoundsInParent()},
            {"dynamicDisplay", e.dynamicDisplay.getBoundsInParent()},
            {"levelMeter", meterBars},
        };

        for (const auto& [name, bounds] : controls)
        {
            // Only the part of a control inside the editor is compared; an empty area fails the
            // test.
            const auto area = bounds.getIntersection(editor->getLocalBounds());
            ASSERT_FALSE(area.isEmpty()) << name;
            const int drawn = differingPixels(picture, reference, area);
            // At least 6 differing pixels, or one per 200 pixels of area if that is more: a 100 x
            // 100 area needs 50.
            EXPECT_GE(drawn, std::max(6, area.getWidth() * area.getHeight() / 200))
                << name << " at " << width << "x" << height << " looks like background only";
        }
    }
};
} // namespace

TEST_F(EditorPictureTest, EveryControlIsDrawnAtSmallAndLargeSizes)
{
    // Show the free-running rate knob and some level, so that every control has something to draw.
    setPlainValue(processor.apvts, ParamID::FlushSyncOn, 0.0f);
    processor.levelLeft.publish(0.8f);
    processor.levelRight.publish(0.6f);
    std::fill(processor.pumper.gainHistory.samples.begin(),
              processor.pumper.gainHistory.samples.end(), 0.6f);

    openEditor();
    // One tick turns the filled history into column values, so the display has something to draw.
    editor->dynamicDisplay.timerCallback();

    // 300 x 640 is the size of a first opening and 802 x 1708 the largest size the constrainer
    // allows.
    paintAndCheck(300, 640);
    paintAndCheck(802, 1708);
}
