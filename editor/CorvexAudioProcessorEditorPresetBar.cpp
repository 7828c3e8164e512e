#include "editor/CorvexAudioProcessorEditor.h"

#include "editor/CreateDeleteAlertWindow.h"
#include "editor/CreatePresetWindow.h"
#include "editor/PresetLookAndFeel.h"
#include "engine/PresetManager.h"

// The preset bar's behaviour: the menu, loading the chosen preset and the four
// buttons.
namespace quorvane
{
namespace
{
// Index of the preset after (or before) the current one in the listed names,
// wrapping at both ends; a name that is not listed steps to the first (or the
// last) name.
int steppedIndex(const juce::StringArray& names, const juce::String& current, bool forward)
{
    const auto count = names.size();
    if (count == 0)
        return -1;

    const auto found = names.indexOf(current);
    if (forward)
        return found < count - 1 ? found + 1 : 0;
    return found < 1 ? count - 1 : found - 1;
}
} // namespace

void CorvexAudioProcessorEditor::refreshPresetMenu()
{
    presetBox.clear(juce::dontSendNotification);

    auto* rootMenu = presetBox.getRootMenu();
    // Item IDs count through the sub-menus in the listing's order, so the i-th name
    // of PresetManager::getAllPresets is the item with ID i + 1 and the step buttons
    // and the menu agree.
    int nextId = 1;

    for (const auto& entry : PresetManager::listPresets())
    {
        if (entry.isFolder)
        {
            // Every sub-folder gets its entry, even an empty one, so the folder
            // layout on disk is what the user sees.
            juce::PopupMenu folderMenu;
            for (const auto& name : entry.folderPresets)
                folderMenu.addItem(nextId++, name);
            rootMenu->addSubMenu(entry.name, folderMenu, true);
        }
        else
        {
            rootMenu->addItem(nextId++, entry.name);
        }
    }
}

void CorvexAudioProcessorEditor::comboBoxChanged(juce::ComboBox* comboBoxThatHasChanged)
{
    if (comboBoxThatHasChanged != &presetBox)
        return;

    presetManager.loadPreset(presetBox.getItemText(presetBox.getSelectedItemIndex()));
}

void CorvexAudioProcessorEditor::nextPresetClicked()
{
    const auto names = PresetManager::getAllPresets();
    const auto index = steppedIndex(names, presetManager.currentPreset.toString(), true);
    if (index >= 0)
        presetManager.loadPreset(names[index]);
    presetBox.setSelectedItemIndex(index, juce::dontSendNotification);
}

void CorvexAudioProcessorEditor::previousPresetClicked()
{
    const auto names = PresetManager::getAllPresets();
    const auto index = steppedIndex(names, presetManager.currentPreset.toString(), false);
    if (index >= 0)
        presetManager.loadPreset(names[index]);
    presetBox.setSelectedItemIndex(index, juce::dontSendNotification);
}

void CorvexAudioProcessorEditor::savePresetClicked()
{
    // The host may close the window while the dialog's modal loop runs;
    // everything after the loop checks this first and leaves a destroyed editor
    // alone.
    const juce::Component::SafePointer<CorvexAudioProcessorEditor> editorAlive(this);

    CreatePresetWindow window("Save Preset", "Please choose a name for your preset.",
                              juce::MessageBoxIconType::NoIcon, nullptr);
    window.addTextEditor(PresetLookAndFeel::presetNameEditorName, {}, {}, false);
    window.addButton("Save", 1, juce::KeyPress(), juce::KeyPress());
    window.addButton("Cancel", 0, juce::KeyPress(), juce::KeyPress());

    auto* nameField = window.getTextEditor(PresetLookAndFeel::presetNameEditorName);
    nameField->setBounds(17, 80, 240, 35);
    nameField->setColour(juce::TextEditor::textColourId, juce::Colour(0xffc0b3cb));

    window.setOpaque(false);
    window.setSize(350, 210);
    // Set last: JUCE lays the window out again when its look-and-feel changes.
    window.setLookAndFeel(&presetLookAndFeel);

    // Offering the current name makes "save again" a single click.
    nameField->setText(presetManager.currentPreset.toString(), true);

    openDialog = &window;
    const auto result = window.runModalLoop();
    if (editorAlive == nullptr || result != 1)
        return;

    const auto name = window.getTextEditorContents(PresetLookAndFeel::presetNameEditorName);
    const auto wasListed = PresetManager::getAllPresets().contains(name);
    presetManager.savePreset(name);

    if (!wasListed)
        refreshPresetMenu();
}

void CorvexAudioProcessorEditor::deletePresetClicked()
{
    const juce::Component::SafePointer<CorvexAudioProcessorEditor> editorAlive(this);

    CreateDeleteAlertWindow window("Delete", "Confrim delete", juce::MessageBoxIconType::NoIcon,
                                   nullptr);
    window.addButton("Delete", 1, juce::KeyPress(), juce::KeyPress());
    window.addButton("Cancel", 0, juce::KeyPress(), juce::KeyPress());
    window.setOpaque(false);
    window.setSize(350, 210);
    window.setLookAndFeel(&presetLookAndFeel);

    openDialog = &window;
    const auto result = window.runModalLoop();
    if (editorAlive == nullptr || result != 1)
        return;

    // Only a preset file directly in the preset folder is ever deleted: a name
    // that addresses a sub-folder or climbs out of the folder deletes nothing.
    const auto name = presetManager.currentPreset.toString();
    if (const auto file = PresetManager::presetFileFor(name);
        file && file->getParentDirectory() == PresetManager::defaultDirectory &&
        file->existsAsFile() && file->deleteFile())
    {
        presetManager.currentPreset = juce::String();
    }

    refreshPresetMenu();
}
} // namespace quorvane
