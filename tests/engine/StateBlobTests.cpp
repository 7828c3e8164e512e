/*
 * Checks how the processor saves and restores its state as a binary block: a four-byte tag, a
 * little-endian 32-bit text length, one line of XML and a trailing zero byte. The makeBlob and
 * stateText helpers build such blocks by hand, so tests can feed odd or broken ones to
 * setStateInformation through restore. The tests cover the layout a fresh processor writes and a
 * round trip that writes back identical bytes. They also cover malformed blocks that must leave
 * parameters and preset name untouched, partial and out-of-range restores, values that are not
 * finite numbers, and very deep nesting. RestoreCases reuses one processor, so each of its steps
 * starts from the state the previous step left.
 */
#include "TestHost.h"

#include "engine/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace
{
using testsupport::plainValue;
using testsupport::setPlainValue;

// A binary state block assembled by hand: magic, little-endian length, text, zero byte.
juce::MemoryBlock makeBlob(const std::string& text, std::optional<juce::int32> length = {},
                           const char* magic = "VC2!")
{
    juce::MemoryBlock block;
    block.append(magic, 4);
    // The length field defaults to the text's size but can be set to disagree with the data, for
    // example 0, -5 or size + 1000, to test how the reader treats a header it cannot trust.
    const auto n = length.value_or((juce::int32)text.size());
    // The bytes are split least significant first: for n = 300 (0x12C) the field reads 2C 01 00
    // 00.
    const unsigned char le[4] = {(unsigned char)(n & 0xff), (unsigned char)((n >> 8) & 0xff),
                                 (unsigned char)((n >> 16) & 0xff),
                                 (unsigned char)((n >> 24) & 0xff)};
    block.append(le, 4);
    block.append(text.data(), text.size());
    // The zero byte comes after the text and is not counted in the length, so a block's size is 8
    // + n + 1.
    block.append("", 1);
    return block;
}

void restore(CorvexAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation(block.getData(), (int)block.getSize());
}

std::string stateText(const char* presetName, const char* params, const char* root = "Dovel2")
{
    // Builds the single-line form the writer produces: the declaration, one space, then the root.
    // presetName is inserted without escaping, so callers must pass plain names.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <") + root + " presetName=\"" +
           presetName + "\">" + params + "</" + root + ">";
}

TEST(StateBlob, FreshProcessorWritesMagicLengthOneLineXmlAndAZeroByte)
{
    CorvexAudioProcessor processor;
    juce::MemoryBlock block;
    // The stale bytes come first, so the magic and size checks below only pass if
    // getStateInformation replaces the block's contents rather than appending to them.
    block.append("stale content", 13);
    processor.getStateInformation(block);

    const auto* bytes = static_cast<const unsigned char*>(block.getData());
    const auto size = block.getSize();
    ASSERT_GT(size, 9u);
    EXPECT_EQ(std::memcmp(bytes, "VC2!", 4), 0);
    // The length is reassembled least significant byte first. The top byte is cast to uint32
    // before its shift, so bit 31 stays in unsigned arithmetic.
    const juce::uint32 n =
        bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | ((juce::uint32)bytes[7] << 24);
    // The size minus 4 magic bytes, 4 length bytes and the 1 trailing zero byte must equal the
    // text length.
    EXPECT_EQ(n, size - 9);
    EXPECT_EQ(bytes[size - 1], 0);

    const std::string text(reinterpret_cast<const char*>(bytes + 8), n);
    // strlen stops at the first zero byte, so equality with n shows that no zero byte occurs
    // before the end of the text.
    EXPECT_EQ(std::strlen(text.c_str()), (size_t)n); // no zero byte inside the text
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Dovel2 ";
    EXPECT_EQ(text.substr(0, declaration.size()), declaration);
    EXPECT_EQ(text.back(), '>');

    auto xml = juce::parseXML(juce::String::fromUTF8(text.data(), (int)text.size()));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "Dovel2");
    EXPECT_TRUE(xml->hasAttribute("presetName"));
    EXPECT_EQ(xml->getStringAttribute("presetName"), "");
    EXPECT_EQ(xml->getNumAttributes(), 1);
    EXPECT_EQ(xml->getNumChildElements(), (int)ParameterTable::parameters.size());

    std::map<juce::String, double> defaults;
    for (const auto& parameter : ParameterTable::parameters)
        defaults[parameter.id] = parameter.defaultValue;
    std::set<juce::String> seen;
    for (auto* param : xml->getChildIterator())
    {
        EXPECT_EQ(param->getTagName(), "PARAM");
        EXPECT_EQ(param->getNumAttributes(), 2);
        const auto id = param->getStringAttribute("id");
        // ASSERT stops here on an unknown id, because defaults.at on the next line would throw.
        ASSERT_EQ(defaults.count(id), 1u) << id;
        EXPECT_NEAR(param->getDoubleAttribute("value"), defaults.at(id), 1.0e-6) << id;
        seen.insert(id);
    }
    // There are as many children as table entries (checked above), and as many distinct ids, so
    // each parameter appears exactly once.
    EXPECT_EQ(seen.size(), ParameterTable::parameters.size());
}

TEST(StateBlob, RoundTripCarriesEveryParameterAndThePresetName)
{
    CorvexAudioProcessor source;
    const std::pair<const char*, float> values[] = {
        {"FlushOn", 0},
        {"CompOn", 1},
        {"FlushSyncOn", 0},
        {"FlushDepth", 0.73f},
        {"FlushGain", -4.2f},
        {"FlushComp", 17.3f},
        {"FlushAtackBias", 1.21f},
        {"FlushReleaseBias", 0.07f},
        {"FlushAtackAngleStart", 0.33f},
        {"FlushAtackAngleEnd", 0.44f},
        {"FlushReleaseAngleStart", 0.55f},
        {"FlushReleaseAngleEnd", 0.66f},
        {"FlushRate", 13.37f},
        {"FlushRateSync", 7},
        {"LowMidCrossoverFreq", 321},
        {"MidHighCrossoverFreq", 4321},
        {"TimeRateSync", 1},
    };
    // The target is later compared with the source's plain values, not with these literals, so any
    // rounding or clamping a range applies affects both sides alike.
    for (const auto& [id, v] : values)
        setPlainValue(source.apvts, id, v);
    source.presetManager->currentPreset = "Deep Lead";

    juce::MemoryBlock block;
    source.getStateInformation(block);

    CorvexAudioProcessor target;
    restore(target, block);
    for (const auto& [id, v] : values)
        EXPECT_FLOAT_EQ(plainValue(target.apvts, id), plainValue(source.apvts, id)) << id;
    EXPECT_EQ(target.presetManager->currentPreset.toString(), "Deep Lead");

    // And the restored processor saves the same block again.
    juce::MemoryBlock again;
    target.getStateInformation(again);
    // Byte-for-byte equality shows the saved block depends only on restored state, so a
    // save-restore-save cycle is stable.
    EXPECT_EQ(again, block);
}

TEST(StateBlob, MalformedBlocksAreIgnored)
{
    // The valid text sets FlushGain to 7, so any wrongly accepted case would move the gain away
    // from -3 below.
    const std::string good = stateText("Ignored", R"(<PARAM id="FlushGain" value="7"/>)");
    struct BadBlock
    {
        const char* what;
        juce::MemoryBlock block;
    };
    std::vector<BadBlock> cases;
    cases.push_back({"other magic", makeBlob(good, {}, "VC1!")});
    cases.push_back({"length zero", makeBlob(good, 0)});
    cases.push_back({"negative length", makeBlob(good, -5)});
    cases.push_back({"empty text", makeBlob("")});
    cases.push_back({"not xml", makeBlob("this is not xml at all")});
    cases.push_back(
        {"unclosed root", makeBlob("<Dovel2 presetName=\"x\"><PARAM id=\"FlushGain\"")});
    {
        auto block = makeBlob(good);
        // Only the magic and the length field remain, with no text and no zero byte.
        block.setSize(8); // header only
        cases.push_back({"eight bytes", block});
    }
    {
        auto block = makeBlob(good);
        block.setSize(3);
        cases.push_back({"three bytes", block});
    }
    {
        // Text that starts with a zero byte is empty.
        auto block = makeBlob(good);
        // Offset 8 is the first text byte, right after the 8-byte header.
        static_cast<char*>(block.getData())[8] = 0;
        cases.push_back({"zero at offset 8", block});
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CorvexAudioProcessor processor;
        // -3 and "Before" are set first, so a partial restore from a rejected block shows up as a
        // change.
        setPlainValue(processor.apvts, "FlushGain", -3.0f);
        processor.presetManager->currentPreset = "Before";
        restore(processor, c.block);
        EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushGain"), -3.0f);
        EXPECT_EQ(processor.presetManager->currentPreset.toString(), "Before");
    }

    CorvexAudioProcessor processor;
    // A null pointer with size zero must also be ignored; FlushGain stays at the 0 a fresh
    // processor has.
    processor.setStateInformation(nullptr, 0);
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushGain"), 0.0f);
}

TEST(StateBlob, RestoreCases)
{
    CorvexAudioProcessor processor;
    setPlainValue(processor.apvts, "FlushGain", -3.0f);
    setPlainValue(processor.apvts, "FlushDepth", 0.9f);
    setPlainValue(processor.apvts, "FlushRate", 11.0f);
    processor.presetManager->currentPreset = "Before";

    // A length field larger than the data: the text is cut at the end of the data and still
    // parses. A PARAM without "value" goes to its default; a missing PARAM keeps its value;
    // an unknown ID changes nothing.
    const auto text = stateText("Cut", R"(<PARAM id="FlushGain" value="7"/>)"
                                       R"(<PARAM id="FlushDepth"/>)"
                                       R"(<PARAM id="NoSuchThing" value="3"/>)");
    // The length runs 1000 bytes past the real text, so the reader must bound the text by the
    // block's size rather than by the header.
    restore(processor, makeBlob(text, (juce::int32)text.size() + 1000));
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushGain"), 7.0f);
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushDepth"), 0.5f);
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushRate"), 11.0f);
    EXPECT_EQ(processor.presetManager->currentPreset.toString(), "Cut");

    // A root with another tag is restored and written back under that tag.
    restore(processor,
            makeBlob(stateText("Other", R"(<PARAM id="FlushGain" value="-2"/>)", "Elsewhere")));
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushGain"), -2.0f);
    EXPECT_EQ(processor.presetManager->currentPreset.toString(), "Other");
    juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    // Skips the 8-byte header and drops the trailing zero byte to leave only the XML text.
    const std::string savedText(static_cast<const char*>(saved.getData()) + 8, saved.getSize() - 9);
    // The declaration-space-root layout is kept, and the restored root tag is written back in
    // place of Dovel2.
    EXPECT_NE(savedText.find("?> <Elsewhere "), std::string::npos);
    EXPECT_NE(savedText.find("FlushRate"), std::string::npos); // missing PARAMs were appended

    // No "presetName": the current name becomes empty.
    restore(processor, makeBlob(R"(<Dovel2><PARAM id="FlushGain" value="1"/></Dovel2>)"));
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushGain"), 1.0f);
    EXPECT_EQ(processor.presetManager->currentPreset.toString(), "");

    // Values outside a range end at the range's end.
    restore(processor, makeBlob(stateText("", R"(<PARAM id="FlushGain" value="99"/>)")));
    // 99 lies above FlushGain's range and ends at its top, which this check shows is 12.
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushGain"), 12.0f);
}

TEST(StateBlob, ValuesThatAreNoFiniteNumberNeverReachAParameter)
{
    // The test does not fix which value each string turns into. It asks only that the stored
    // normalised value stays within 0..1 and that both the plain and raw forms are finite.
    const char* badValues[] = {"nan", "NaN", "inf", "-inf", "Infinity", "1e999", "-1e999",
                               "abc", "",    "0x",  "1e38", "--4",      "  "};
    const char* ids[] = {"FlushGain",  "FlushRate",    "LowMidCrossoverFreq",
                         "FlushDepth", "TimeRateSync", "FlushOn"};
    for (const char* bad : badValues)
    {
        SCOPED_TRACE(bad);
        CorvexAudioProcessor processor;
        std::string params;
        for (const char* id : ids)
            params += std::string("<PARAM id=\"") + id + "\" value=\"" + bad + "\"/>";
        restore(processor, makeBlob(stateText("x", params.c_str())));
        for (const char* id : ids)
        {
            auto* parameter = processor.apvts.getParameter(id);
            const float normalised = parameter->getValue();
            EXPECT_TRUE(std::isfinite(normalised) && normalised >= 0.0f && normalised <= 1.0f)
                << id;
            EXPECT_TRUE(std::isfinite(parameter->convertFrom0to1(normalised))) << id;
            // The raw atomic value is checked as well as the normalised one, since the two are
            // read separately.
            EXPECT_TRUE(std::isfinite(processor.apvts.getRawParameterValue(id)->load())) << id;
        }

        // The processor still makes finite sound from it.
        testhost::prepare(processor, 48000.0, 256);
        auto buffer = testhost::noise(2, 256);
        for (int i = 0; i < 8; ++i)
            testhost::render(processor, buffer, {256});
        EXPECT_TRUE(testsupport::allFinite(buffer));
    }
}

TEST(StateBlob, DeeplyNestedXmlIsRejectedWithoutCrashing)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Dovel2 presetName=\"deep\">";
    // At 200000 levels the whole block must be rejected: the valid FlushGain PARAM after the
    // nesting is not applied, so the gain stays 0 and the name stays "Before".
    const int depth = 200000;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    text += "<PARAM id=\"FlushGain\" value=\"5\"/></Dovel2>";

    CorvexAudioProcessor processor;
    processor.presetManager->currentPreset = "Before";
    restore(processor, makeBlob(text));
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushGain"), 0.0f);
    EXPECT_EQ(processor.presetManager->currentPreset.toString(), "Before");

    // Ordinary nesting of a few levels is still accepted.
    std::string shallow = "<Dovel2 presetName=\"ok\"><x><y><z/></y></x>"
                          "<PARAM id=\"FlushGain\" value=\"5\"/></Dovel2>";
    // This text has no XML declaration and is still accepted.
    restore(processor, makeBlob(shallow));
    EXPECT_FLOAT_EQ(plainValue(processor.apvts, "FlushGain"), 5.0f);
}
} // namespace
