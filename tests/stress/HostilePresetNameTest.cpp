// Preset names come from a text field and preset files from the user's disk, where anything may
// end up. A name must never reach a file outside the preset folder, a save must never damage
// another preset, and a damaged or hostile preset file must never leave a parameter that is not
// a number. These tests run in a private HOME (see dovel2_add_isolated_test), so they write freely.

#include "common/ProcessorTestSupport.h"
#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using FileContents = std::map<juce::String, juce::MemoryBlock>;

// Read once when the test binary starts; SetUp refuses to run unless it names the isolated HOME.
const juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
// Lies outside HOME, where filesUnderHome does not look, so changedOutsideFolder checks it on its
// own; several hostile names aim at this path.
const juce::File outsideTarget {"/tmp/dovel2-hostile-escape.preset"};

// Every file under HOME with its bytes.
FileContents filesUnderHome()
{
    // Recursive and files only; each full path maps to its bytes so a later snapshot can be
    // compared byte for byte.
    FileContents files;
    for (const auto& entry : juce::RangedDirectoryIterator(home, true, "*", juce::File::findFiles))
    {
        juce::MemoryBlock data;
        entry.getFile().loadFileAsData(data);
        files[entry.getFile().getFullPathName()] = data;
    }
    return files;
}

class PresetFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests must never run against a real user's presets.
        ASSERT_TRUE(home.getFullPathName().contains("dovel2-home"))
            << "run through scripts/isolated.sh (ctest does)";
        // The assertion above ends SetUp before this line unless HOME is the isolated one, so
        // nothing real is deleted; each test starts with no presets and no escaped file.
        folder.deleteRecursively();
        outsideTarget.deleteFile();

        // Keep is saved with gain 4.5 and depth 0.25, and its bytes are kept for comparing after
        // every hostile save and load.
        testsupport::setPlainValue(processor.apvts, ParamID::FlushGain, 4.5f);
        testsupport::setPlainValue(processor.apvts, ParamID::FlushDepth, 0.25f);
        processor.presetManager->savePreset("Keep");
        keepFile = folder.getChildFile("Keep" + PresetManager::extension);
        ASSERT_TRUE(keepFile.existsAsFile());
        keepBytes = keepFile.loadFileAsString();

        // Something outside the folder that a save must not touch.
        home.getChildFile("outside.txt").replaceWithText("outside");
        // Set after Keep is saved, so every later save carries gain -7 and differs from Keep; the
        // round-trip check in the name test relies on this value.
        testsupport::setPlainValue(processor.apvts, ParamID::FlushGain, -7.0f);
    }

    // Files that appeared or changed since `before`, outside the preset folder.
    juce::StringArray changedOutsideFolder(const FileContents& before) const
    {
        juce::StringArray changed;
        for (const auto& [path, data] : filesUnderHome())
        {
            const juce::File file(path);
            if (file.isAChildOf(folder))
                continue;
            const auto old = before.find(path);
            if (old == before.end() || old->second != data)
                changed.add(path);
        }
        // outsideTarget lies outside HOME, so its mere existence counts as a change.
        if (outsideTarget.exists())
            changed.add(outsideTarget.getFullPathName());
        return changed;
    }

    const juce::File folder = PresetManager::defaultDirectory;
    CorvexAudioProcessor processor;
    // keepFile and keepBytes are filled in SetUp.
    juce::File keepFile;
    juce::String keepBytes;
};

struct HostileName
{
    const char* label;
    juce::String name;
    // The extremely long entry below is 2000 copies of a five-character word, 10000 characters;
    // the very long one is 300.
    bool mayBeSaved; // resolves to a file inside the preset folder
};

const std::vector<HostileName>& hostileNames()
{
    static const std::vector<HostileName> names {
        {"empty", "", false},
        {"dot", ".", true},
        {"dot dot", "..", true},
        {"parent", "../Escaped", false},
        {"grandparent", "../../Escaped", false},
        {"climbs far", "../../../../../../../../../../tmp/dovel2-hostile-escape", false},
        {"climbs through a sub-folder", "sub/../../Escaped", false},
        {"dot then parent", "./../Escaped", false},
        {"absolute", "/tmp/dovel2-hostile-escape", false},
        {"home", "~/Escaped", false},
        {"tilde", "~", false},
        {"backslashes", "..\\..\\Escaped", true},
        {"blank", " ", true},
        {"very long", juce::String::repeatedString("x", 300), true},
        {"extremely long", juce::String::repeatedString("long ", 2000), true},
        {"odd unicode",
         juce::String::fromUTF8("\xc3\x9cn\xc3\xaf"
                                "c\xc3\xb8"
                                "d\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\x9b "
                                "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"),
         true},
        {"combining marks and zero width",
         juce::String::fromUTF8("e\xcc\x81\xe2\x80\x8b\xe2\x80\x8e"), true},
        {"control characters", juce::String("tab\there\nnewline"), true},
        {"wildcards", "*?[]", true},
        {"sub-folder", "Folder/Inner", true},
    };
    return names;
}

TEST_F(PresetFolderFixture, HostileNamesNeverWriteOutsideTheFolderNorDamageAPreset)
{
    // Every name runs on the same processor and folder, so files saved by earlier names are still
    // present.
    for (const auto& hostile : hostileNames())
    {
        SCOPED_TRACE(hostile.label);
        // A fresh snapshot of all files and of the current preset name for each name.
        const auto before = filesUnderHome();
        const auto nameBefore = processor.presetManager->currentPreset.toString();

        processor.presetManager->savePreset(hostile.name);

        // changedOutsideFolder runs a second time only to list the paths in the failure message.
        EXPECT_TRUE(changedOutsideFolder(before).isEmpty())
            << changedOutsideFolder(before).joinIntoString(", ").toStdString();
        EXPECT_EQ(keepFile.loadFileAsString(), keepBytes);

        // presetFileFor is asked directly where the name would land; an empty optional means the
        // name is refused.
        const auto target = PresetManager::presetFileFor(hostile.name);
        if (!hostile.mayBeSaved)
        {
            // A refused name must yield no file and must not rename the current preset.
            EXPECT_FALSE(target.has_value());
            EXPECT_EQ(processor.presetManager->currentPreset.toString(), nameBefore);
        }
        else if (target && target->existsAsFile())
        {
            // A name that was saved loads back to the same values.
            EXPECT_TRUE(target->isAChildOf(folder));
            // Gain goes to 0 first, so reading -7 after the load shows the value came from the
            // saved file; it is then put back to -7 so the next name saves the same value.
            testsupport::setPlainValue(processor.apvts, ParamID::FlushGain, 0.0f);
            processor.presetManager->loadPreset(target->getFileNameWithoutExtension());
            EXPECT_FLOAT_EQ(
                processor.apvts.getParameter(ParamID::FlushGain)
                    ->convertFrom0to1(processor.apvts.getParameter(ParamID::FlushGain)->getValue()),
                -7.0f);
            testsupport::setPlainValue(processor.apvts, ParamID::FlushGain, -7.0f);
        }
        else
        {
            // A save that the file system refused keeps the previous name.
            EXPECT_EQ(processor.presetManager->currentPreset.toString(), nameBefore);
        }

        // Loading by the same name takes nothing from outside the folder and changes no file.
        const auto beforeLoad = filesUnderHome();
        // Loading is tried for every name, refused or not, and must leave every parameter sound,
        // every file outside the folder and Keep unchanged.
        processor.presetManager->loadPreset(hostile.name);
        EXPECT_TRUE(testsupport::unsoundParameters(processor).isEmpty());
        EXPECT_TRUE(changedOutsideFolder(beforeLoad).isEmpty());
        EXPECT_EQ(keepFile.loadFileAsString(), keepBytes);
    }
}

TEST_F(PresetFolderFixture, SavingOverASymbolicLinkReplacesTheLinkNotItsTarget)
{
    const auto outside = home.getChildFile("outside.txt");
    const auto link = folder.getChildFile("Linked" + PresetManager::extension);
    // Places a link named Linked in the preset folder pointing at outside.txt; the folder exists
    // because SetUp saved Keep there.
    ASSERT_TRUE(outside.createSymbolicLink(link, true));

    // The save must replace the link itself; writing through it would change outside.txt.
    processor.presetManager->savePreset("Linked");

    EXPECT_EQ(outside.loadFileAsString(), "outside");
    EXPECT_EQ(keepFile.loadFileAsString(), keepBytes);
}

struct HostileFile
{
    const char* label;
    std::function<juce::String()> text;
    // text builds the contents on demand, so the large nested text is made only when its case
    // runs.
    bool taken; // the file holds a usable state and becomes the current preset
};

// Depth 200000 gives 200000 opening tags of three characters and as many closing ones of four,
// 1,400,000 characters between the root tags, to drive a recursive parser very deep.
std::string nestedText(int depth)
{
    std::string text = "<Dovel2>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</Dovel2>";
}

const std::vector<HostileFile>& hostileFiles()
{
    // The first five cases must be rejected; the last three are taken although they hold NaN,
    // infinity, out-of-range or unknown values, which must still leave every parameter sound.
    static const std::vector<HostileFile> files {
        {"empty", [] { return juce::String(); }, false},
        {"not xml", [] { return juce::String("definitely not a preset"); }, false},
        {"truncated",
         [] { return juce::String("<Dovel2 presetName=\"x\"><PARAM id=\"FlushGain\" value=\"1"); },
         false},
        {"nested far too deep", [] { return juce::String(nestedText(200000)); }, false},
        {"instruction inside an element",
         [] {
             return juce::String(
                 "<Dovel2><?pi?>text<PARAM id=\"FlushGain\" value=\"1\"/></Dovel2>");
         },
         false},
        {"not a number",
         []
         {
             return juce::String("<Dovel2><PARAM id=\"FlushGain\" value=\"nan\"/>"
                                 "<PARAM id=\"FlushRate\" value=\"inf\"/>"
                                 "<PARAM id=\"FlushDepth\" value=\"-inf\"/></Dovel2>");
         },
         true},
        {"not a number in an element of another type",
         []
         {
             return juce::String("<Dovel2><Other id=\"FlushGain\" value=\"nan\"/>"
                                 "<Other id=\"FlushRate\" value=\"-inf\"/></Dovel2>");
         },
         true},
        {"out of range and garbage",
         []
         {
             return juce::String("<Dovel2><PARAM id=\"FlushGain\" value=\"1e30\"/>"
                                 "<PARAM id=\"FlushRate\" value=\"-5\"/>"
                                 "<PARAM id=\"TimeRateSync\" value=\"abc\"/>"
                                 "<PARAM id=\"NoSuchParameter\" value=\"1\"/></Dovel2>");
         },
         true},
    };
    return files;
}

TEST_F(PresetFolderFixture, HostilePresetFilesLeaveSoundParametersAndOtherPresetsIntact)
{
    for (const auto& hostile : hostileFiles())
    {
        SCOPED_TRACE(hostile.label);
        // The same file is overwritten for each case.
        const auto file = folder.getChildFile("Hostile" + PresetManager::extension);
        ASSERT_TRUE(file.replaceWithText(hostile.text()));
        // Setting the name to Before shows afterwards whether the load took the file.
        processor.presetManager->currentPreset = "Before";
        // Gain is compared in normalised form and exactly, so a rejected file must leave it
        // unchanged to the bit.
        const auto gainBefore = processor.apvts.getParameter(ParamID::FlushGain)->getValue();

        processor.presetManager->loadPreset("Hostile");

        EXPECT_TRUE(testsupport::unsoundParameters(processor).isEmpty())
            << testsupport::unsoundParameters(processor).joinIntoString(", ").toStdString();
        EXPECT_EQ(processor.presetManager->currentPreset.toString(),
                  hostile.taken ? "Hostile" : "Before");
        if (!hostile.taken)
        {
            EXPECT_EQ(processor.apvts.getParameter(ParamID::FlushGain)->getValue(), gainBefore);
        }
        EXPECT_EQ(keepFile.loadFileAsString(), keepBytes);

        // A block of constant 0.5 is processed after every load, so a parameter out of range or
        // not a number would show up as non-finite audio.
        juce::AudioBuffer<float> buffer(2, 128);
        juce::MidiBuffer midi;
        processor.prepareToPlay(44100.0, 128);
        for (int i = 0; i < 128; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample(ch, i, 0.5f);
        processor.processBlock(buffer, midi);
        EXPECT_TRUE(testsupport::allFinite(buffer, 128));

        // The preset that was there is still there and loads as saved.
        processor.presetManager->loadPreset("Keep");
        // Loading Keep also resets gain and depth before the next case.
        EXPECT_NEAR(
            processor.apvts.getParameter(ParamID::FlushGain)
                ->convertFrom0to1(processor.apvts.getParameter(ParamID::FlushGain)->getValue()),
            4.5f, 1e-4f);
    }
}
} // namespace
