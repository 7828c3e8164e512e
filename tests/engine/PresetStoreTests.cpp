/*
 * Exercises the preset store from outside: listing order and filtering, save and load by name,
 * case-insensitive matching, refusal of names that resolve outside the folder, unreadable or odd
 * files, host state restore, the default preset loaded on first prepare, and copying of an older
 * preset folder. The PresetStore fixture deletes the preset folder before and after each test, and
 * only does so when HOME is the private one. Files are written directly with writePreset and
 * presetXml, then read through PresetManager's static listing or through the manager owned by a
 * fresh processor. OldFolderCopy starts this same executable again with another HOME and an
 * environment variable naming the expected outcome. The OldFolderCopyChild test then checks,
 * inside that child, what the library's load left behind.
 */
#include "TestHost.h"

#include <gtest/gtest.h>

namespace
{
using testsupport::plainValue;
using testsupport::setPlainValue;

// The tests run in a private HOME made for this run; anything else could be a real user's
// folder, which a test must never touch.
bool homeIsPrivate()
{
    // Only the last component of the home path is compared, so any parent path is accepted as long
    // as the folder name carries this prefix.
    return juce::File("~").getFileName().startsWith("dovel2-home.");
}

juce::File presetFolder()
{
    // Returns the manager's own static folder rather than building a path, so the tests touch
    // exactly the folder the manager uses.
    return PresetManager::defaultDirectory;
}

// Builds the file by plain concatenation with CR LF line ends and a single PARAM element. The name
// and root are inserted without escaping, so callers pass plain names. OldFolderCopy compares
// copied files against this exact text.
juce::String presetXml(const juce::String& name, float gain, const juce::String& root = "Dovel2")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + root + " presetName=\"" + name +
           "\">\r\n  <PARAM id=\"FlushGain\" value=\"" + juce::String(gain) + "\"/>\r\n</" + root +
           ">\r\n";
}

struct PresetStore : ::testing::Test
{
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the body, but TearDown still runs, which is why TearDown
        // repeats the check.
        if (!homeIsPrivate())
            GTEST_SKIP() << "runs only inside the private HOME that ctest gives it";
        // Every test starts with no preset folder at all. The missing-folder test relies on this.
        presetFolder().deleteRecursively();
    }

    void TearDown() override
    {
        if (homeIsPrivate())
            presetFolder().deleteRecursively();
    }

    // Writes a preset file whose only parameter is the output gain.
    static juce::File writePreset(const juce::String& relativePath, float gain,
                                  const juce::String& root = "Dovel2")
    {
        // The relative path may name sub-folders, such as "Bass/deeper/hidden.preset", so the
        // parent is created first.
        auto file = presetFolder().getChildFile(relativePath);
        file.getParentDirectory().createDirectory();
        // The name written inside the file is the file's base name, so the two agree unless a test
        // writes its own text.
        EXPECT_TRUE(
            file.replaceWithText(presetXml(file.getFileNameWithoutExtension(), gain, root)));
        return file;
    }

    // presets refers into processor, so processor must be declared first: members are initialised
    // in declaration order.
    CorvexAudioProcessor processor;
    PresetManager& presets = *processor.presetManager;

    juce::String current() const { return presets.currentPreset.toString(); }
    float gain() { return plainValue(processor.apvts, "FlushGain"); }
};

TEST_F(PresetStore, FolderLiesInTheUsersApplicationData)
{
    // Pins the folder under the home's .config directory, along with the extension and the
    // attribute name the manager writes.
    EXPECT_EQ(presetFolder(), juce::File("~/.config/Quorvane/Presets/Dovel2"));
    EXPECT_EQ(PresetManager::extension, ".preset");
    EXPECT_EQ(PresetManager::presetNameProperty, "presetName");
}

TEST_F(PresetStore, ListIsSortedByPathIgnoringCaseWithSubFolderBlocks)
{
    // Mixes case variants of the extension, non-preset files, a dot-file and a file two levels
    // deep, so that each filtering rule is hit.
    for (const char* path :
         {"b.preset", "A.preset", "A B.preset", "Bass.preset", "Bass/z.preset", "Bass/Y.preset",
          "Bass/note.txt", "Bass/X.PRESET", "Bass/deeper/hidden.preset", "Lead.PRESET",
          "readme.txt", ".hidden.preset", "Keys/a.preset", "Empty/none.txt"})
        writePreset(path, 1.0f);
    // This folder holds no files at all, yet the listing below still shows it.
    presetFolder().getChildFile("Loose").createDirectory();

    // Upper-cased full paths: ".HIDDEN" < "A B" (space before stop) < "A." < "B." < "BASS"
    // (folder before "BASS.PRESET") < "EMPTY" < "KEYS" < "LEAD"; "readme.txt" is not a preset and
    // "deeper" is one level too deep.
    const juce::StringArray expected {".hidden", "A B", "A",    "b", "X",
                                      "Y",       "z",   "Bass", "a", "Lead"};
    // Only base names appear, from the top level and one level down. The extension is matched
    // regardless of case, so "X.PRESET" and "Lead.PRESET" count.
    EXPECT_EQ(PresetManager::getAllPresets(), expected);

    // The listing behind the names keeps each sub-folder, empty ones included, where it sorts.
    juce::StringArray listing;
    // Each entry is either a file or a folder with its presets. The folder "Bass" sorts before the
    // file "Bass" because "BASS" is a prefix of "BASS.PRESET".
    for (const auto& entry : PresetManager::listPresets())
        listing.add(entry.isFolder
                        ? entry.name + "/[" + entry.folderPresets.joinIntoString(",") + "]"
                        : entry.name);
    EXPECT_EQ(
        listing.joinIntoString(" | "),
        ".hidden | A B | A | b | Bass/[X,Y,z] | Bass | Empty/[] | Keys/[a] | Lead | Loose/[]");
}

TEST_F(PresetStore, MissingOrEmptyFolderListsNothingAndLoadsNothing)
{
    EXPECT_TRUE(PresetManager::getAllPresets().isEmpty());
    // With no folder, loading any name leaves the current name empty.
    presets.loadPreset("anything");
    EXPECT_EQ(current(), "");
    presetFolder().createDirectory();
    EXPECT_TRUE(PresetManager::getAllPresets().isEmpty());

    // A save creates the folder on its way.
    presetFolder().deleteRecursively();
    // The save succeeds even though the folder was just deleted again.
    presets.savePreset("First");
    EXPECT_TRUE(presetFolder().getChildFile("First.preset").existsAsFile());
    EXPECT_EQ(current(), "First");
}

TEST_F(PresetStore, SavedFileCarriesItsNameAndTheWholeTree)
{
    // Two parameters are moved off their defaults so the reload can be checked on both.
    setPlainValue(processor.apvts, "FlushGain", 4.5f);
    setPlainValue(processor.apvts, "TimeRateSync", 6.0f);
    presets.savePreset("My Preset");

    const auto file = presetFolder().getChildFile("My Preset.preset");
    ASSERT_TRUE(file.existsAsFile());
    const auto text = file.loadFileAsString();
    // The saved text has an empty line between the declaration and the root element, unlike the
    // fixture's own presetXml output.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Dovel2 "));
    EXPECT_TRUE(text.contains("presetName=\"My Preset\""));
    // Once every CR LF pair is removed, no lone LF may remain, so every line ends in CR LF.
    EXPECT_FALSE(text.replace("\r\n", "").containsChar('\n')); // CR LF line ends only

    auto xml = juce::parseXML(file);
    ASSERT_NE(xml, nullptr);
    // The saved tree holds 17 child elements. This count moves whenever the tree gains or loses
    // children.
    EXPECT_EQ(xml->getNumChildElements(), 17);
    EXPECT_EQ(current(), "My Preset");
    EXPECT_EQ(PresetManager::getAllPresets(), juce::StringArray {"My Preset"});

    // Changed and loaded again: back to the saved values.
    setPlainValue(processor.apvts, "FlushGain", -9.0f);
    setPlainValue(processor.apvts, "TimeRateSync", 0.0f);
    // The load restores both changed parameters to their saved values.
    presets.loadPreset("My Preset");
    EXPECT_FLOAT_EQ(gain(), 4.5f);
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "TimeRateSync"), 6.0f);

    // Saving an existing name overwrites it without question.
    setPlainValue(processor.apvts, "FlushGain", 2.0f);
    presets.savePreset("My Preset");
    setPlainValue(processor.apvts, "FlushGain", 0.0f);
    presets.loadPreset("My Preset");
    EXPECT_FLOAT_EQ(gain(), 2.0f);
    // Overwriting leaves a single file behind, not a second copy.
    EXPECT_EQ(PresetManager::getAllPresets().size(), 1);
}

TEST_F(PresetStore, NamesMatchWithoutRegardToCase)
{
    writePreset("Bass.preset", 3.0f);
    writePreset("Lead.PRESET", -6.0f);

    // Matching ignores case: "bass" finds Bass.preset.
    presets.loadPreset("bass");
    EXPECT_FLOAT_EQ(gain(), 3.0f);
    EXPECT_EQ(current(), "bass"); // the name as asked for, not as stored

    presets.loadPreset("Lead");
    EXPECT_FLOAT_EQ(gain(), -6.0f);
    EXPECT_EQ(current(), "Lead");
    // The listing keeps the stored spelling, unlike current().
    EXPECT_EQ(PresetManager::getAllPresets(), (juce::StringArray {"Bass", "Lead"}));
}

TEST_F(PresetStore, LoadTakesTheLastMatchOfTheRecursiveWalk)
{
    writePreset("Pad.preset", 1.0f);
    writePreset("One/Pad.preset", 2.0f);
    writePreset("Two/PAD.preset", 3.0f);
    writePreset("Two/Deep/pad.preset", 4.0f);

    // The list shows every copy that is offered: the top-level one and the sub-folders' ones.
    EXPECT_EQ(PresetManager::getAllPresets(), (juce::StringArray {"Pad", "Pad", "PAD"}));

    // The walk order is the file system's; the last match in it wins.
    float lastGain = 0.0f;
    // Works out the expected gain by walking the same tree recursively in the order findChildFiles
    // returns. It reads the first child's value, so the test holds whatever order the file system
    // gives. The walk includes Two/Deep/pad.preset, which the listing leaves out.
    for (const auto& f : presetFolder().findChildFiles(juce::File::findFiles, true, "*.preset"))
        if (f.getFileNameWithoutExtension().equalsIgnoreCase("pad"))
            lastGain = (float)juce::parseXML(f)->getChildElement(0)->getDoubleAttribute("value");
    presets.loadPreset("pad");
    EXPECT_FLOAT_EQ(gain(), lastGain);
    EXPECT_EQ(current(), "pad");
}

TEST_F(PresetStore, PresetsDeeperDownAreFoundButNotListed)
{
    writePreset("Factory/Drums/Hidden Gem.preset", -1.5f);
    // Two levels down is not listed, yet the load below finds the file because its search is
    // recursive.
    EXPECT_TRUE(PresetManager::getAllPresets().isEmpty());
    presets.loadPreset("hidden gem");
    EXPECT_FLOAT_EQ(gain(), -1.5f);
    EXPECT_EQ(current(), "hidden gem");
}

TEST_F(PresetStore, SavingANameFromASubFolderWritesAtTheTop)
{
    const auto sub = writePreset("Factory/Wide.preset", 5.0f);
    const auto before = sub.loadFileAsString();
    setPlainValue(processor.apvts, "FlushGain", -7.0f);
    // The name matches a sub-folder preset, but the save writes a new top-level file.
    presets.savePreset("Wide");
    EXPECT_TRUE(presetFolder().getChildFile("Wide.preset").existsAsFile());
    // The sub-folder copy is left byte for byte as it was.
    EXPECT_EQ(sub.loadFileAsString(), before);
}

TEST_F(PresetStore, NameWithASeparatorAddressesAnExistingSubFolder)
{
    presetFolder().getChildFile("Mine").createDirectory();
    // A "/" in the name places the file in an existing sub-folder. The current name keeps the
    // whole string, while the listing shows only the base name.
    presets.savePreset("Mine/Soft");
    EXPECT_TRUE(presetFolder().getChildFile("Mine/Soft.preset").existsAsFile());
    EXPECT_EQ(current(), "Mine/Soft");
    EXPECT_EQ(PresetManager::getAllPresets(), juce::StringArray {"Soft"});
}

TEST_F(PresetStore, FailedWriteKeepsThePreviousName)
{
    presets.savePreset("Kept");
    ASSERT_EQ(current(), "Kept");
    // Saving into a missing sub-folder creates nothing.
    presets.savePreset("Nowhere/Soft"); // the sub-folder does not exist
    EXPECT_FALSE(presetFolder().getChildFile("Nowhere").exists());
    EXPECT_EQ(current(), "Kept");
    // After the failed save, the name in the state tree's "presetName" property also still reads
    // "Kept".
    EXPECT_EQ(processor.apvts.state.getProperty("presetName").toString(), "Kept");
}

TEST_F(PresetStore, NamesThatLeaveThePresetFolderSaveAndLoadNothing)
{
    presetFolder().createDirectory();
    // A real preset is planted one level above the folder, so "../Escape" would resolve to an
    // existing file.
    const auto outside = presetFolder().getParentDirectory();
    const auto planted = outside.getChildFile("Escape.preset");
    ASSERT_TRUE(planted.replaceWithText(presetXml("Escape", 9.0f)));
    const auto plantedText = planted.loadFileAsString();

    presets.savePreset("Kept");
    // An unused absolute path in the temp directory, passed as a full path name.
    const auto tmp = juce::File::getSpecialLocation(juce::File::tempDirectory)
                         .getNonexistentChildFile("dovel2-abs", "");
    // Relative escapes at one and two levels, one of them through a sub-folder, plus two absolute
    // paths. presetFileFor must return an empty optional for each.
    const juce::String hostile[] = {"../Escape", "../../Escape", "Sub/../../Escape",
                                    tmp.getFullPathName(), "/Escape"};
    for (const auto& name : hostile)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PresetManager::presetFileFor(name).has_value());
        presets.savePreset(name);
        EXPECT_EQ(current(), "Kept");
        presets.loadPreset(name);
        EXPECT_EQ(current(), "Kept");
        // 0 is the gain a fresh processor starts with here, so any load of the planted 9 would
        // show.
        EXPECT_FLOAT_EQ(gain(), 0.0f);
    }
    EXPECT_EQ(planted.loadFileAsString(), plantedText);
    EXPECT_FALSE(tmp.withFileExtension("preset").exists());
    EXPECT_FALSE(juce::File("/Escape.preset").exists());
    // Only the planted file is left beside the folder: nothing was written next to it.
    EXPECT_EQ(outside.findChildFiles(juce::File::findFiles, false, "*.preset").size(), 1);

    // Inside the folder a ".." that stays inside is harmless.
    presetFolder().getChildFile("Sub").createDirectory();
    // A ".." that dips into Sub and comes back still ends inside the folder, so a file is returned
    // even though no such preset exists.
    EXPECT_TRUE(PresetManager::presetFileFor("Sub/../Inner").has_value());
    // The planted file lies outside the folder that TearDown removes, so it is deleted here.
    planted.deleteFile();
}

TEST_F(PresetStore, EmptyNameSavesAndLoadsNothing)
{
    presets.savePreset("");
    // An empty name does nothing, not even create the folder.
    EXPECT_FALSE(presetFolder().exists());
    presets.savePreset("Named");
    presets.loadPreset("");
    EXPECT_EQ(current(), "Named");
}

TEST_F(PresetStore, UnreadableFilesChangeNothing)
{
    presetFolder().createDirectory();
    // A zero-byte file, truncated XML and 100000 unclosed nested elements. With the absent
    // "Missing" name below, each load must fail without changing state.
    presetFolder().getChildFile("Empty.preset").create();
    presetFolder().getChildFile("Broken.preset").replaceWithText("<Dovel2 presetName=\"x\"><PARAM");
    std::string deep = "<Dovel2>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    presetFolder().getChildFile("Deep.preset").replaceWithText(deep);

    setPlainValue(processor.apvts, "FlushGain", -2.0f);
    // The save fixes a known gain and current name to compare against after each failed load.
    presets.savePreset("Before");
    for (const char* name : {"Empty", "Broken", "Deep", "Missing"})
    {
        SCOPED_TRACE(name);
        presets.loadPreset(name);
        EXPECT_FLOAT_EQ(gain(), -2.0f);
        EXPECT_EQ(current(), "Before");
    }
}

TEST_F(PresetStore, ForeignRootAndRenamedFilesStillLoad)
{
    // The root tag differs from the default. The load still applies the parameters and the state
    // tree takes the file's root type.
    writePreset("Odd.preset", 6.0f, "SomethingElse");
    // FlushRate is moved first so the test can show that parameters the file does not name keep
    // their values.
    setPlainValue(processor.apvts, "FlushRate", 11.0f);
    presets.loadPreset("odd");
    EXPECT_FLOAT_EQ(gain(), 6.0f);
    // The file names no other parameter: those keep their values.
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushRate"), 11.0f);
    EXPECT_EQ(processor.apvts.state.getType().toString(), "SomethingElse");

    // The file says "Old Name" inside; the current name follows what was asked for.
    auto file = presetFolder().getChildFile("New Name.preset");
    // The file names itself "Old Name" inside; the current name follows the name asked for.
    file.replaceWithText(presetXml("Old Name", -4.0f));
    presets.loadPreset("New Name");
    EXPECT_FLOAT_EQ(gain(), -4.0f);
    EXPECT_EQ(current(), "New Name");
}

TEST_F(PresetStore, NonFiniteValuesInAPresetBecomeDefaults)
{
    presetFolder().createDirectory();
    // nan, inf and 1e999, which overflows to infinity, for three parameters.
    presetFolder()
        .getChildFile("Bad.preset")
        .replaceWithText("<Dovel2 presetName=\"Bad\"><PARAM id=\"FlushGain\" value=\"nan\"/>"
                         "<PARAM id=\"FlushRate\" value=\"inf\"/><PARAM id=\"FlushDepth\" "
                         "value=\"1e999\"/></Dovel2>");
    presets.loadPreset("Bad");
    EXPECT_EQ(current(), "Bad");
    for (const char* id : {"FlushGain", "FlushRate", "FlushDepth"})
        EXPECT_TRUE(std::isfinite(plainValue(processor.apvts, id))) << id;
    // The non-finite gain falls back to 0, the same starting value seen in the escape test.
    EXPECT_FLOAT_EQ(gain(), 0.0f);
}

TEST_F(PresetStore, CurrentNameFollowsAHostRestore)
{
    presets.savePreset("Saved");
    juce::MemoryBlock block;
    // The state blob is taken after the save, so it carries "Saved" as its preset name.
    processor.getStateInformation(block);
    presets.currentPreset = "Changed";

    // The restore overwrites "Changed" with the name stored in the blob.
    processor.setStateInformation(block.getData(), (int)block.getSize());
    EXPECT_EQ(current(), "Saved");
    // Still bound to the restored tree.
    presets.currentPreset = "Later";
    EXPECT_EQ(processor.apvts.state.getProperty("presetName").toString(), "Later");
}

TEST_F(PresetStore, FirstPrepareLoadsDefaultOnceOverARestoredState)
{
    // The default preset sits two levels down under another spelling. Only the recursive,
    // case-insensitive search finds it.
    writePreset("Factory/Start/DEFAULT.preset", 8.0f);

    juce::MemoryBlock restored;
    {
        // A separate processor produces a state with gain -8. It is destroyed at the brace, before
        // the restore.
        CorvexAudioProcessor other;
        setPlainValue(other.apvts, "FlushGain", -8.0f);
        other.getStateInformation(restored);
    }
    processor.setStateInformation(restored.getData(), (int)restored.getSize());
    ASSERT_FLOAT_EQ(gain(), -8.0f);

    // The first prepare loads "default" over the restored gain.
    testhost::prepare(processor, 48000.0, 256);
    EXPECT_FLOAT_EQ(gain(), 8.0f);
    // The current name is the requested lower-case spelling, not the file's "DEFAULT".
    EXPECT_EQ(current(), "default");

    setPlainValue(processor.apvts, "FlushGain", 1.0f);
    // A second prepare, even at a new rate, does not load again, so the later value 1 survives.
    testhost::prepare(processor, 96000.0, 256);
    EXPECT_FLOAT_EQ(gain(), 1.0f);
}

// The copy from the older folder happens while the library loads, so it is checked in a fresh
// process of this same test program, started with its own HOME.
class OldFolderCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!homeIsPrivate())
            GTEST_SKIP() << "runs only inside the private HOME that ctest gives it";
        // A sub-folder of the private home becomes the child's HOME and is wiped before and after
        // each test.
        home = juce::File("~").getChildFile("child-home");
        home.deleteRecursively();
        // The old folder sits under Documents and the new one under .config, which matches
        // defaultDirectory as the child sees it.
        oldFolder = home.getChildFile("Documents/QuorVane/Presets/Dovel2");
        newFolder = home.getChildFile(".config/Quorvane/Presets/Dovel2");
    }

    void TearDown() override { home.deleteRecursively(); }

    // Runs the child check in a process whose HOME is `home`; returns its exit code.
    int runChild(const juce::String& expectation)
    {
        // Runs this same executable through /usr/bin/env, so HOME and the expectation variable are
        // set for the child only.
        const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
        juce::ChildProcess child;
        const juce::StringArray args {"/usr/bin/env", "HOME=" + home.getFullPathName(),
                                      "DOVEL2_CHILD_EXPECT=" + expectation, self.getFullPathName(),
                                      "--gtest_filter=OldFolderCopyChild.*"};
        // -1 means the child could not be started.
        if (!child.start(args))
            return -1;
        const auto output = child.readAllProcessOutput();
        // readAllProcessOutput returns once the child's output closes. The wait then allows up to
        // 30000 ms for the exit code.
        child.waitForProcessToFinish(30000);
        const auto code = (int)child.getExitCode();
        // Exit code 0 alone is not enough: a skipped child also exits 0. The output must therefore
        // report exactly one passed test and no skip. A zero-exit failure returns -2.
        if (code != 0 || !output.contains("[  PASSED  ] 1 test.") || output.contains("SKIPPED"))
        {
            ADD_FAILURE() << output;
            return code != 0 ? code : -2;
        }
        return code;
    }

    juce::File home, oldFolder, newFolder;
};

TEST_F(OldFolderCopy, CopiesTheOldTreeWhenTheNewFolderIsMissing)
{
    ASSERT_TRUE(oldFolder.getChildFile("Sub").createDirectory());
    ASSERT_TRUE(oldFolder.getChildFile("Old One.preset").replaceWithText(presetXml("Old One", 1)));
    ASSERT_TRUE(
        oldFolder.getChildFile("Sub/Old Two.preset").replaceWithText(presetXml("Old Two", 2)));

    EXPECT_EQ(runChild("copied"), 0);
    EXPECT_TRUE(newFolder.getChildFile("Old One.preset").existsAsFile());
    EXPECT_TRUE(newFolder.getChildFile("Sub/Old Two.preset").existsAsFile());
    // The copy is byte for byte the original text.
    EXPECT_EQ(newFolder.getChildFile("Old One.preset").loadFileAsString(), presetXml("Old One", 1));
    // The old folder stays where it is.
    EXPECT_TRUE(oldFolder.getChildFile("Old One.preset").existsAsFile());
    EXPECT_TRUE(oldFolder.getChildFile("Sub/Old Two.preset").existsAsFile());
}

TEST_F(OldFolderCopy, LeavesAnExistingNewFolderAlone)
{
    ASSERT_TRUE(oldFolder.createDirectory());
    ASSERT_TRUE(oldFolder.getChildFile("Old One.preset").replaceWithText(presetXml("Old One", 1)));
    ASSERT_TRUE(newFolder.createDirectory());

    // An existing new folder, even an empty one, stops the copy.
    EXPECT_EQ(runChild("untouched"), 0);
    EXPECT_FALSE(newFolder.getChildFile("Old One.preset").exists());
}

TEST_F(OldFolderCopy, PlainFileInThePlaceOfTheNewFolderIsLeftAlone)
{
    ASSERT_TRUE(oldFolder.createDirectory());
    ASSERT_TRUE(oldFolder.getChildFile("Old One.preset").replaceWithText(presetXml("Old One", 1)));
    ASSERT_TRUE(newFolder.getParentDirectory().createDirectory());
    ASSERT_TRUE(newFolder.replaceWithText("not a folder"));

    // A plain file where the new folder should be is neither replaced nor written into.
    EXPECT_EQ(runChild("blocked"), 0);
    EXPECT_TRUE(newFolder.existsAsFile());
    EXPECT_EQ(newFolder.loadFileAsString(), "not a folder");
}

TEST_F(OldFolderCopy, NoOldFolderNoNewFolder)
{
    // With neither folder present, the child must not create the new one.
    EXPECT_EQ(runChild("absent"), 0);
    EXPECT_FALSE(newFolder.exists());
}

// The child's half: what the library saw when it loaded.
TEST(OldFolderCopyChild, WhatTheLibraryLoadDid)
{
    const char* expectation = std::getenv("DOVEL2_CHILD_EXPECT");
    // Without the variable this test skips, so it does nothing in a normal run of the whole
    // program.
    if (expectation == nullptr)
        GTEST_SKIP() << "runs only as the child of OldFolderCopy";

    // In the child, "~" resolves to the child-home set through HOME.
    EXPECT_EQ(PresetManager::defaultDirectory, juce::File("~/.config/Quorvane/Presets/Dovel2"));
    const juce::String expected(expectation);
    // "copied" expects both the top-level and the sub-folder preset to be listed. "untouched" and
    // "blocked" expect an empty list. Any other value, such as "absent", expects the folder not to
    // exist.
    if (expected == "copied")
        EXPECT_EQ(PresetManager::getAllPresets(), (juce::StringArray {"Old One", "Old Two"}));
    else if (expected == "untouched" || expected == "blocked")
        EXPECT_TRUE(PresetManager::getAllPresets().isEmpty());
    else
        EXPECT_FALSE(PresetManager::defaultDirectory.exists());
}
} // namespace
