#include "PresetBarFixture.h"

#include <vector>

namespace
{
// The menu's shape as text: "Name#id" for an item, "Folder[...]" for a sub-menu.
juce::String describeMenu(const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it(menu, false); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
            parts.add(item.text + "[" + describeMenu(*item.subMenu) + "]" +
                      (item.isEnabled ? "" : "(disabled)"));
        else
            parts.add(item.text + "#" + juce::String(item.itemID) +
                      (item.isEnabled ? "" : "(disabled)") + (item.isTicked ? "(ticked)" : ""));
    }
    return parts.joinIntoString(",");
}
} // namespace

class PresetBarMenuTest : public PresetBarFixture
{
protected:
    // Top-level presets, capitalised extensions at the top and in a sub-folder, a folder and a
    // file of the same base name, an empty folder, a name in two places and stray files. Order:
    // full paths compared without regard to case, so "A B" (space) comes before "Alpha" and the
    // folder "Bass" before the file "Bass.preset".
    void writeMixedFolder()
    {
        writePreset("Alpha.preset", 0.2f);
        writePreset("A B.preset", 0.1f);
        writePreset("Bass.preset", 0.5f);
        writePreset("beta.PRESET", 0.6f);
        writePreset("Bass/Sub.preset", 0.4f);
        writePreset("Bass/Deep.preset", 0.3f);
        writePreset("Pads/Zeta.preset", 0.9f);
        writePreset("Pads/Alpha.preset", 0.7f);
        writePreset("Pads/Soft.preset", 0.8f);
        writePreset("Pads/Wide.PRESET", 0.85f);
        ASSERT_TRUE(presetFolder().getChildFile("Pads/notes.txt").replaceWithText("x"));
        ASSERT_TRUE(presetFolder().getChildFile("readme.txt").replaceWithText("x"));
        ASSERT_TRUE(presetFolder().getChildFile("Empty").createDirectory().wasOk());
        ASSERT_TRUE(presetFolder()
                        .getChildFile("Bass/Deeper/Hidden.preset")
                        .getParentDirectory()
                        .createDirectory()
                        .wasOk());
        ASSERT_TRUE(presetFolder().getChildFile("Bass/Deeper/Hidden.preset").replaceWithText(""));
    }

    const juce::StringArray expectedNames {"A B",  "Alpha", "Deep", "Sub",  "Bass",
                                           "beta", "Alpha", "Soft", "Wide", "Zeta"};
};

TEST_F(PresetBarMenuTest, MenuHasOneSubMenuPerFolderAndIdsInListOrder)
{
    writeMixedFolder();
    openEditor({});

    // JUCE itself makes an empty sub-menu inactive; the folder's entry is still there.
    EXPECT_EQ(describeMenu(*editor->presetBox.getRootMenu()),
              "A B#1,Alpha#2,Bass[Deep#3,Sub#4],Bass#5,beta#6,Empty[](disabled),"
              "Pads[Alpha#7,Soft#8,Wide#9,Zeta#10]");

    // The step buttons work on the store's list: its i-th name must be the item with ID i + 1.
    EXPECT_EQ(PresetManager::getAllPresets(), expectedNames);
    ASSERT_EQ(editor->presetBox.getNumItems(), expectedNames.size());
    for (int i = 0; i < expectedNames.size(); ++i)
    {
        EXPECT_EQ(editor->presetBox.getItemText(i), expectedNames[i]) << i;
        EXPECT_EQ(editor->presetBox.getItemId(i), i + 1) << i;
    }
}

TEST_F(PresetBarMenuTest, InitialSelectionMatchesTheExactNameAndLoadsNothing)
{
    writeMixedFolder();

    struct Case
    {
        const char* currentName;
        int selectedId;
        const char* shownText;
    };
    const std::vector<Case> cases {
        {"", 0, ""},               // nothing selected, the box shows "Default"
        {"Soft", 8, "Soft"},       // inside a sub-menu
        {"Alpha", 2, "Alpha"},     // listed twice: the first item in menu order
        {"alpha", 0, "alpha"},     // capitals differ: shown, not selected
        {"Unknown", 0, "Unknown"}, // no such file
    };

    setDepth(0.33f);
    for (const auto& c : cases)
    {
        openEditor(c.currentName);
        EXPECT_EQ(editor->presetBox.getSelectedId(), c.selectedId) << c.currentName;
        EXPECT_EQ(editor->presetBox.getText(), juce::String(c.shownText)) << c.currentName;
        EXPECT_EQ(editor->presetBox.getTextWhenNothingSelected(), "Default");
        EXPECT_EQ(currentName(), juce::String(c.currentName));
        EXPECT_FLOAT_EQ(depth(), 0.33f) << "opening the editor must load no preset";
        editor.reset();
    }
}

TEST_F(PresetBarMenuTest, PickingAnItemLoadsThePresetOfThatName)
{
    writeMixedFolder();
    openEditor({});

    editor->presetBox.setSelectedId(8, juce::sendNotificationSync);
    EXPECT_EQ(currentName(), "Soft");
    EXPECT_FLOAT_EQ(depth(), 0.8f);

    editor->presetBox.setSelectedId(5, juce::sendNotificationSync);
    EXPECT_EQ(currentName(), "Bass");
    EXPECT_FLOAT_EQ(depth(), 0.5f);

    // A top-level file with a capitalised extension is offered, so it must also load.
    editor->presetBox.setSelectedId(6, juce::sendNotificationSync);
    EXPECT_EQ(currentName(), "beta");
    EXPECT_FLOAT_EQ(depth(), 0.6f);
}

TEST_F(PresetBarMenuTest, StepButtonsWrapAroundTheList)
{
    writePreset("A.preset", 0.1f);
    writePreset("B.preset", 0.2f);
    writePreset("C.preset", 0.3f);

    struct Case
    {
        const char* from;
        bool forward;
        const char* to;
        int index;
    };
    const std::vector<Case> cases {
        {"A", true, "B", 1},  {"B", true, "C", 2},  {"C", true, "A", 0},
        {"C", false, "B", 1}, {"A", false, "C", 2}, {"", true, "A", 0},
        {"", false, "C", 2},  {"b", true, "A", 0},  {"b", false, "C", 2},
    };

    openEditor({});
    for (const auto& c : cases)
    {
        processor.presetManager->currentPreset = c.from;
        setDepth(0.99f);
        if (c.forward)
            editor->nextPresetClicked();
        else
            editor->previousPresetClicked();

        const auto label = juce::String(c.from) + (c.forward ? " next" : " previous");
        EXPECT_EQ(currentName(), juce::String(c.to)) << label;
        EXPECT_FLOAT_EQ(depth(), 0.1f * static_cast<float>(c.index + 1)) << label;
        EXPECT_EQ(editor->presetBox.getSelectedItemIndex(), c.index) << label;
    }
}

TEST_F(PresetBarMenuTest, StepButtonsWithOnePresetOrNone)
{
    openEditor("Gone");
    setDepth(0.4f);
    editor->nextPresetClicked();
    EXPECT_EQ(currentName(), "Gone");
    EXPECT_EQ(editor->presetBox.getSelectedItemIndex(), -1);
    editor->previousPresetClicked();
    EXPECT_EQ(currentName(), "Gone");
    EXPECT_FLOAT_EQ(depth(), 0.4f);

    writePreset("Solo.preset", 0.7f);
    editor->refreshPresetMenu();
    for (const bool forward : {true, false})
    {
        processor.presetManager->currentPreset = "Solo";
        setDepth(0.2f);
        if (forward)
            editor->nextPresetClicked();
        else
            editor->previousPresetClicked();
        EXPECT_EQ(currentName(), "Solo");
        EXPECT_FLOAT_EQ(depth(), 0.7f) << "the single preset is loaded again";
        EXPECT_EQ(editor->presetBox.getSelectedItemIndex(), 0);
    }
}

TEST_F(PresetBarMenuTest, NextFromANameListedTwiceSticksToItsSecondPlace)
{
    writePreset("One/Dup.preset");
    writePreset("Two/Dup.preset");
    writePreset("Zed.preset");
    openEditor("Dup");
    ASSERT_EQ(editor->presetBox.getSelectedId(), 1);

    // The current name is found at its first place, so next always leads to the second one.
    editor->nextPresetClicked();
    EXPECT_EQ(editor->presetBox.getSelectedItemIndex(), 1);
    editor->nextPresetClicked();
    EXPECT_EQ(editor->presetBox.getSelectedItemIndex(), 1);
    EXPECT_EQ(currentName(), "Dup");

    editor->previousPresetClicked();
    EXPECT_EQ(editor->presetBox.getSelectedItemIndex(), 2);
    EXPECT_EQ(currentName(), "Zed");
}
