#include "EditorTestSupport.h"

#include "engine/ParameterIDs.h"

#include <thread>

using namespace editortest;

namespace
{
class EditorWindowTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs an X display: run through scripts/xvfb.sh";
        EditorFixture::SetUp();
    }
};
} // namespace

// The editor in a real window (what a host does with it), opened and closed a few times while
// its timers run and the sync switch changes from another thread.
TEST_F(EditorWindowTest, OpensInAWindowRepaintsAndCloses)
{
    for (int round = 0; round < 3; ++round)
    {
        openEditor();
        editor->addToDesktop(juce::ComponentPeer::windowIsResizable);
        editor->setVisible(true);

        ASSERT_NE(editor->getPeer(), nullptr);
        ASSERT_TRUE(waitFor([this] { return editor->isShowing(); }));
        // The first window stores its scale, and every later one opens from it.
        EXPECT_EQ(editor->getWidth(), round == 0 ? 300 : 299);

        std::thread host([this] { setPlainValue(processor.apvts, ParamID::FlushSyncOn, 0.0f); });
        host.join();
        EXPECT_TRUE(waitFor([this] { return editor->rateKnob->isShowing(); }));
        setPlainValue(processor.apvts, ParamID::FlushSyncOn, 1.0f);

        editor->removeFromDesktop();
        editor.reset();
        runMessageLoopFor(20);
    }
}
