/*
 * Drives the editor's save and delete dialogs the way a user does, using real modal alert windows.
 * withDialog posts an interaction to the message queue and then calls the editor handler; the
 * handler's modal loop delivers that interaction. The interaction can type into the "PresetName"
 * field, click a button found by its text, or send Escape through the window's peer. Once the
 * handler returns, each test checks the preset folder's files, the current preset name, and the
 * preset box items and selection, all on PresetBarFixture's sandboxed folder. Snapshots of both
 * dialogs, with their main button shown in hover, are saved to the artefact folder.
 */
#include "ArtefactFolder.h"
#include "PresetBarFixture.h"

#include <functional>
#include <memory>

// The save and delete dialogs driven the way a user drives them. The dialogs are real desktop
// windows, so these tests need a display (scripts/xvfb.sh provides one) and are skipped without.
namespace
{
using editortest::artefactFolder;

// Deletes first because juce::FileOutputStream appends to an existing file, which would corrupt
// the PNG on a rerun.
void saveSnapshot(juce::Component& component, const juce::String& name)
{
    const auto file = artefactFolder().getChildFile(name);
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(
        component.createComponentSnapshot(component.getLocalBounds()), out));
}

juce::TextButton* findButton(juce::AlertWindow& window, const juce::String& text)
{
    // Searches only the window's direct children and returns the first TextButton whose text
    // matches. It returns null when none does.
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            if (button->getButtonText() == text)
                return button;
    return nullptr;
}

void press(juce::AlertWindow& window, const juce::String& buttonText)
{
    auto* button = findButton(window, buttonText);
    // A missing button fails the test and returns before any click, so the dialog is left for the
    // caller's checks.
    ASSERT_NE(button, nullptr) << buttonText.toStdString();
    button->triggerClick();
}

// Escape as the window's peer delivers it: to the focused component first, then up the tree.
void pressEscape(juce::AlertWindow& window)
{
    const juce::KeyPress escape(juce::KeyPress::escapeKey);
    // A window that is not on the desktop has no peer. In that case the key goes straight to the
    // window's own keyPressed.
    if (auto* peer = window.getPeer())
        peer->handleKeyPress(escape);
    else
        static_cast<juce::Component&>(window).keyPressed(escape);
}

void typeName(juce::AlertWindow& window, const juce::String& name)
{
    auto* field = window.getTextEditor("PresetName");
    ASSERT_NE(field, nullptr);
    // The true argument sends a change message, as typing would.
    field->setText(name, true);
}

bool haveDisplay()
{
    // An unset or empty DISPLAY counts as no display.
    return juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty();
}
} // namespace

class PresetBarDialogTest : public PresetBarFixture
{
protected:
    void SetUp() override
    {
        // Checked before the fixture's SetUp, so a run without a display skips without clearing
        // the preset folder.
        if (!haveDisplay())
            GTEST_SKIP() << "the dialogs are desktop windows: run under scripts/xvfb.sh";
        PresetBarFixture::SetUp();
    }

    // Calls `handler`, which runs a modal dialog, and `interact` on that dialog from inside its
    // modal loop. The posted call owns everything it uses, so it stays harmless even if it were
    // delivered after this function has returned.
    void withDialog(std::function<void(juce::AlertWindow&)> interact,
                    const std::function<void()>& handler)
    {
        // Held by a shared_ptr copied into the posted call, so the flag outlives this function if
        // the call runs late.
        auto reached = std::make_shared<bool>(false);
        juce::MessageManager::callAsync(
            [reached, interact]
            {
                auto* window =
                    dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
                // If no alert window is modal when the call arrives, nothing runs and the
                // expectation below fails.
                if (window == nullptr)
                    return;
                *reached = true;
                interact(*window);
            });
        // Blocks inside the dialog's modal loop, which is where the posted interaction is
        // delivered.
        handler();
        EXPECT_TRUE(*reached) << "no modal dialog was shown";
    }

    // "Alpha" exists both at the top level and in Pads, so the menu starts with 3 items and the
    // top-level Alpha has ID 1.
    void writeFolder()
    {
        writePreset("Alpha.preset", 0.2f);
        writePreset("Pads/Alpha.preset", 0.7f);
        writePreset("Pads/Soft.preset", 0.8f);
    }
};

TEST_F(PresetBarDialogTest, SaveUnderANewNameWritesRebuildsAndLeavesNothingSelected)
{
    writeFolder();
    openEditor("Alpha");
    ASSERT_EQ(editor->presetBox.getSelectedId(), 1);
    setDepth(0.45f);

    withDialog(
        [](juce::AlertWindow& window)
        {
            EXPECT_EQ(window.getTextEditorContents("PresetName"), "Alpha")
                << "the field starts with the current name";
            typeName(window, "Fresh");
            // Settle the focus first: the dialog hands it to the name field when it paints,
            // which would reset the hover state set below.
            window.getTextEditor("PresetName")->grabKeyboardFocus();
            if (auto* save = findButton(window, "Save"))
                save->setState(juce::Button::buttonOver); // shows the hover colour in the picture
            saveSnapshot(window, "save-dialog.png");
            press(window, "Save");
        },
        [this] { editor->savePresetClicked(); });

    EXPECT_TRUE(presetFolder().getChildFile("Fresh.preset").existsAsFile());
    EXPECT_EQ(currentName(), "Fresh");
    // After the rebuild the list runs Alpha, Fresh, Alpha (Pads), Soft, so the new name is at
    // index 1.
    EXPECT_EQ(editor->presetBox.getNumItems(), 4) << "the menu lists the new preset";
    EXPECT_EQ(editor->presetBox.getItemText(1), "Fresh");
    // The rebuild clears the selection even though the current name is "Fresh".
    EXPECT_EQ(editor->presetBox.getSelectedId(), 0);
    EXPECT_EQ(editor->presetBox.getText(), "");
}

TEST_F(PresetBarDialogTest, SaveUnderAListedNameOverwritesWithoutRebuilding)
{
    writeFolder();
    openEditor("Alpha");
    setDepth(0.9f);

    withDialog([](juce::AlertWindow& window) { press(window, "Save"); },
               [this] { editor->savePresetClicked(); });

    EXPECT_EQ(editor->presetBox.getSelectedId(), 1) << "a rebuild would have cleared it";
    EXPECT_EQ(editor->presetBox.getNumItems(), 3);
    // The depth is changed before loading, so reading back 0.9 shows that the file was
    // overwritten.
    setDepth(0.1f);
    processor.presetManager->loadPreset("Alpha");
    EXPECT_FLOAT_EQ(depth(), 0.9f) << "the top-level file holds the new state";
}

TEST_F(PresetBarDialogTest, CancelOrEscapeSavesNothing)
{
    writeFolder();
    openEditor("Alpha");

    const std::function<void(juce::AlertWindow&)> dismissals[] {
        [](juce::AlertWindow& window) { press(window, "Cancel"); },
        [](juce::AlertWindow& window) { pressEscape(window); },
    };
    // Both dismissals reuse the same editor, so a save in the first pass would also fail the
    // checks in the second.
    for (const auto& dismiss : dismissals)
    {
        withDialog(
            [dismiss](juce::AlertWindow& window)
            {
                typeName(window, "Other");
                dismiss(window);
            },
            [this] { editor->savePresetClicked(); });

        EXPECT_FALSE(presetFolder().getChildFile("Other.preset").exists());
        EXPECT_EQ(currentName(), "Alpha");
        EXPECT_EQ(editor->presetBox.getSelectedId(), 1);
    }
}

TEST_F(PresetBarDialogTest, NamesThatAddressNoFileInTheFolderWriteNothing)
{
    writeFolder();
    const auto outside = presetFolder().getSiblingFile("Outside.preset");

    // An empty name and a name that climbs out of the folder both must write nothing.
    for (const auto* name : {"", "../Outside"})
    {
        openEditor("Alpha");
        withDialog(
            [name](juce::AlertWindow& window)
            {
                typeName(window, name);
                press(window, "Save");
            },
            [this] { editor->savePresetClicked(); });

        EXPECT_FALSE(outside.exists()) << name;
        // The search is recursive, so the count covers the three files written by writeFolder in
        // both folders.
        EXPECT_EQ(presetFolder().findChildFiles(juce::File::findFiles, true, "*").size(), 3)
            << name;
        EXPECT_EQ(currentName(), "Alpha") << name;
        EXPECT_EQ(editor->presetBox.getSelectedId(), 0) << "an unlisted name rebuilds the menu";
        // The editor is destroyed so the next pass opens a fresh one.
        editor.reset();
    }
}

TEST_F(PresetBarDialogTest, DeleteRemovesOnlyTheCurrentTopLevelPreset)
{
    writeFolder();
    // A sibling of the preset folder, which "../Secret.preset" reaches through getChildFile.
    ASSERT_TRUE(presetFolder().getSiblingFile("Secret.preset").replaceWithText("keep"));

    struct Case
    {
        const char* current;
        const char* expectedNameAfter;
        const char* fileThatMustRemain;
    };
    // A preset in a sub-folder and a name that climbs out of the folder delete nothing.
    for (const auto& c : {Case {"Soft", "Soft", "Pads/Soft.preset"},
                          Case {"../Secret", "../Secret", "../Secret.preset"}})
    {
        openEditor(c.current);
        withDialog([](juce::AlertWindow& window) { press(window, "Delete"); },
                   [this] { editor->deletePresetClicked(); });
        EXPECT_TRUE(presetFolder().getChildFile(c.fileThatMustRemain).existsAsFile()) << c.current;
        // The current name is kept when nothing was deleted.
        EXPECT_EQ(currentName(), juce::String(c.expectedNameAfter));
        EXPECT_EQ(editor->presetBox.getNumItems(), 3) << "the menu is rebuilt all the same";
        editor.reset();
    }

    openEditor("Alpha");
    setDepth(0.35f);
    withDialog(
        [](juce::AlertWindow& window)
        {
            if (auto* button = findButton(window, "Delete"))
                button->setState(juce::Button::buttonOver);
            saveSnapshot(window, "delete-dialog.png");
            press(window, "Delete");
        },
        [this] { editor->deletePresetClicked(); });

    EXPECT_FALSE(presetFolder().getChildFile("Alpha.preset").exists());
    EXPECT_TRUE(presetFolder().getChildFile("Pads/Alpha.preset").existsAsFile());
    // Deleting clears the current name but does not touch the parameters.
    EXPECT_EQ(currentName(), "");
    EXPECT_FLOAT_EQ(depth(), 0.35f) << "the parameters keep their values";
    EXPECT_EQ(editor->presetBox.getNumItems(), 2);
    EXPECT_EQ(editor->presetBox.getItemText(0), "Alpha") << "only the sub-folder's copy is left";
}

TEST_F(PresetBarDialogTest, CancelOrEscapeDeletesNothing)
{
    writeFolder();
    openEditor("Alpha");

    const std::function<void(juce::AlertWindow&)> dismissals[] {
        [](juce::AlertWindow& window) { press(window, "Cancel"); },
        [](juce::AlertWindow& window) { pressEscape(window); },
    };
    for (const auto& dismiss : dismissals)
    {
        // The dismissal is passed directly, because no name has to be typed for a delete.
        withDialog(dismiss, [this] { editor->deletePresetClicked(); });
        EXPECT_TRUE(presetFolder().getChildFile("Alpha.preset").existsAsFile());
        EXPECT_EQ(currentName(), "Alpha");
        EXPECT_EQ(editor->presetBox.getSelectedId(), 1) << "the menu is left as it was";
    }
}

TEST_F(PresetBarDialogTest, ClosingTheWindowDuringADialogLeavesTheHandlerHarmless)
{
    writeFolder();

    openEditor("Alpha");
    // The raw pointer lets the handler run on this editor after the fixture's unique_ptr is reset
    // inside the dialog.
    auto* saving = editor.get();
    withDialog(
        [this](juce::AlertWindow& window)
        {
            typeName(window, "Late");
            // The editor is destroyed while its handler is still blocked in the modal loop. The
            // save that follows must then write nothing.
            editor.reset(); // the host closes the plug-in window
            press(window, "Save");
        },
        [saving] { saving->savePresetClicked(); });
    EXPECT_FALSE(presetFolder().getChildFile("Late.preset").exists());

    openEditor("Alpha");
    auto* deleting = editor.get();
    withDialog(
        [this](juce::AlertWindow& window)
        {
            editor.reset();
            press(window, "Delete");
        },
        [deleting] { deleting->deletePresetClicked(); });
    // The delete pressed after the editor is gone must leave the file and the current name in
    // place.
    EXPECT_TRUE(presetFolder().getChildFile("Alpha.preset").existsAsFile());
    EXPECT_EQ(currentName(), "Alpha");
}
