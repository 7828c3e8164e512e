// A host hands setStateInformation whatever its project file holds: a blob from an older or newer
// version, a damaged file, another plug-in's data. Every such blob must either restore a sound
// state or leave the current one untouched: no crash, no parameter that is not a number, audio
// that stays finite, and a state that still saves and restores afterwards.

#include "common/ProcessorTestSupport.h"
#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using Bytes = std::vector<char>;
using Snapshot = std::map<juce::String, float>;

constexpr char magic[] {'V', 'C', '2', '!'};

Bytes blobWithLength(const std::string& text, juce::uint32 length)
{
    Bytes bytes(magic, magic + 4);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The framing JUCE writes: magic, little-endian text length, the text and a zero byte.
Bytes blob(const std::string& text)
{
    return blobWithLength(text, static_cast<juce::uint32>(text.size()));
}

Snapshot snapshot(CorvexAudioProcessor& processor)
{
    Snapshot values;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            values[ranged->paramID] = ranged->getValue();
    return values;
}

void moveAwayFromDefaults(CorvexAudioProcessor& processor)
{
    testsupport::setPlainValue(processor.apvts, ParamID::FlushGain, 6.0f);
    testsupport::setPlainValue(processor.apvts, ParamID::FlushDepth, 0.9f);
    testsupport::setPlainValue(processor.apvts, ParamID::FlushRate, 2.5f);
    testsupport::setPlainValue(processor.apvts, ParamID::TimeRateSync, 6.0f);
    testsupport::setPlainValue(processor.apvts, ParamID::CompOn, 1.0f);
}

// A valid state that differs from the defaults, as JUCE's own framing writes it.
Bytes validState()
{
    CorvexAudioProcessor source;
    moveAwayFromDefaults(source);
    juce::MemoryBlock state;
    source.getStateInformation(state);
    const auto* data = static_cast<const char*>(state.getData());
    return Bytes(data, data + state.getSize());
}

std::string validXml()
{
    const auto state = validState();
    return std::string(state.data() + 8, state.size() - 9);
}

std::string xmlWithValue(const juce::String& id, const juce::String& value)
{
    return "<Dovel2 presetName=\"\"><PARAM id=\"" + id.toStdString() + "\" value=\"" +
           value.toStdString() + "\"/></Dovel2>";
}

std::string deeplyNested(int depth)
{
    std::string text = "<Dovel2>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</Dovel2>";
}

enum class Outcome
{
    Unchanged,    // the blob is refused and the current state kept
    Restored,     // the blob is the valid state (perhaps with harmless extras) and is taken
    AllOrNothing, // either of the two above, never a mixture
    Sound         // anything, as long as every parameter is sound
};

struct HostileState
{
    const char* name;
    std::function<Bytes()> bytes;
    Outcome outcome;
};

void PrintTo(const HostileState& state, std::ostream* out)
{
    *out << state.name;
}

class HostileStateBlob : public ::testing::TestWithParam<HostileState>
{
};

TEST_P(HostileStateBlob, LeavesASoundStateThatStillSavesAndRestores)
{
    const auto& hostile = GetParam();
    const auto bytes = hostile.bytes();

    CorvexAudioProcessor reference;
    moveAwayFromDefaults(reference);
    const auto restoredValues = snapshot(reference);

    CorvexAudioProcessor processor;
    processor.prepareToPlay(48000.0, 256);
    testsupport::setPlainValue(processor.apvts, ParamID::FlushGain, -3.0f);
    const auto before = snapshot(processor);

    processor.setStateInformation(bytes.empty() ? nullptr : bytes.data(), (int)bytes.size());
    const auto after = snapshot(processor);

    EXPECT_TRUE(testsupport::unsoundParameters(processor).isEmpty())
        << testsupport::unsoundParameters(processor).joinIntoString(", ").toStdString();
    switch (hostile.outcome)
    {
    case Outcome::Unchanged:
        EXPECT_EQ(after, before);
        break;
    case Outcome::Restored:
        EXPECT_EQ(after, restoredValues);
        break;
    case Outcome::AllOrNothing:
        EXPECT_TRUE(after == before || after == restoredValues);
        break;
    case Outcome::Sound:
        break;
    }

    // Audio goes on finite.
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    for (int i = 0; i < 256; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample(ch, i, std::sin(0.01f * (float)i));
    processor.processBlock(buffer, midi);
    EXPECT_TRUE(testsupport::allFinite(buffer, 256));

    // Whatever was taken saves and restores in a new instance to the same values.
    juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    CorvexAudioProcessor reopened;
    reopened.setStateInformation(saved.getData(), (int)saved.getSize());
    EXPECT_EQ(snapshot(reopened), after);
}

Bytes prefix(const Bytes& bytes, size_t length)
{
    return Bytes(bytes.begin(), bytes.begin() + (long)length);
}

Bytes withTrailingGarbage(Bytes bytes, size_t count, char fill)
{
    bytes.insert(bytes.end(), count, fill);
    return bytes;
}

const HostileState hostileStates[] {
    {"Empty", [] { return Bytes(); }, Outcome::Unchanged},
    {"MagicOnly", [] { return Bytes(magic, magic + 4); }, Outcome::Unchanged},
    {"HeaderOnly", [] { return prefix(validState(), 8); }, Outcome::Unchanged},
    {"HeaderAndOneByte", [] { return prefix(validState(), 9); }, Outcome::Unchanged},
    {"TruncatedInTheMiddle",
     []
     {
         const auto state = validState();
         return prefix(state, state.size() / 2);
     },
     Outcome::Unchanged},
    {"MissingFinalZeroByte",
     []
     {
         auto state = validState();
         state.pop_back();
         return state;
     },
     Outcome::AllOrNothing},
    {"Valid", [] { return validState(); }, Outcome::Restored},
    {"OversizedWithGarbageAfterTheText",
     [] { return withTrailingGarbage(validState(), 1 << 20, '\xff'); }, Outcome::Restored},
    {"OversizedWithZerosAfterTheText", [] { return withTrailingGarbage(validState(), 1 << 20, 0); },
     Outcome::Restored},
    {"WrongMagic",
     []
     {
         auto state = validState();
         state[0] = 'X';
         return state;
     },
     Outcome::Unchanged},
    {"BigEndianLength",
     []
     {
         auto state = validState();
         std::reverse(state.begin() + 4, state.begin() + 8);
         return state;
     },
     Outcome::AllOrNothing},
    {"LengthZero", [] { return blobWithLength(validXml(), 0); }, Outcome::Unchanged},
    {"LengthNegative", [] { return blobWithLength(validXml(), 0x80000000u); }, Outcome::Unchanged},
    {"LengthAllOnes", [] { return blobWithLength(validXml(), 0xffffffffu); }, Outcome::Unchanged},
    {"LengthFarBeyondTheData", [] { return blobWithLength(validXml(), 0x7fffffffu); },
     Outcome::Restored},
    {"LengthShorterThanTheText",
     [] { return blobWithLength(validXml(), (juce::uint32)validXml().size() / 2); },
     Outcome::Unchanged},
    {"NotXml", [] { return blob("this is not xml at all"); }, Outcome::Unchanged},
    {"UnclosedElement", [] { return blob("<Dovel2><PARAM id=\"FlushGain\" value=\"1\">"); },
     Outcome::Unchanged},
    {"UnterminatedAttribute",
     [] { return blob("<Dovel2><PARAM id=\"FlushGain value=1/></Dovel2>"); }, Outcome::Unchanged},
    {"UnquotedAttribute", [] { return blob("<Dovel2><PARAM id=FlushGain value=1/></Dovel2>"); },
     Outcome::Sound},
    {"AnglesOnly", [] { return blob("<<<<>>>></>"); }, Outcome::Unchanged},
    {"DeclarationOnly", [] { return blob("<?xml version=\"1.0\"?>"); }, Outcome::Unchanged},
    {"InvalidUtf8", [] { return blob("<Dovel2 presetName=\"\xc3\x28\xff\xfe\"/>"); },
     Outcome::Unchanged},
    // A lead byte that promises more bytes than the text holds made JUCE's parser read on.
    {"InvalidUtf8AtTheEnd", [] { return blob(validXml() + "<a>\xff\xff\xff"); },
     Outcome::Unchanged},
    // Read as the first value; must not be saved as the last.
    {"RepeatedValueAttribute",
     []
     {
         return blob("<Dovel2 presetName=\"a\" presetName=\"b\"><PARAM id=\"FlushGain\" "
                     "value=\"3\" value=\"-9\"/></Dovel2>");
     },
     Outcome::Sound},
    {"BinaryNoise",
     []
     {
         juce::Random random(7);
         std::string text;
         for (int i = 0; i < 4096; ++i)
             text += static_cast<char>(random.nextInt(256));
         return blob(text);
     },
     Outcome::Sound},
    {"NestedFarTooDeep", [] { return blob(deeplyNested(100000)); }, Outcome::Unchanged},
    {"NestedJustBeyondTheLimit", [] { return blob(deeplyNested(64)); }, Outcome::Unchanged},
    {"NestedWithinTheLimit", [] { return blob(deeplyNested(60)); }, Outcome::Sound},
    {"NestedInsideComments", [] { return blob("<!--" + deeplyNested(5000) + "-->" + validXml()); },
     Outcome::Restored},
    // JUCE's parser would loop for ever on this.
    {"InstructionInsideAnElement",
     [] { return blob("<Dovel2><PARAM id=\"FlushGain\" value=\"1\"/><?pi?>text</Dovel2>"); },
     Outcome::Unchanged},
    {"HugeAttribute",
     [] { return blob("<Dovel2 presetName=\"" + std::string(1 << 20, 'x') + "\"/>"); },
     Outcome::Sound},
    {"UnknownParameterIds",
     []
     {
         auto text = validXml();
         text.insert(text.rfind("</"),
                     "<PARAM id=\"NoSuchParameter\" value=\"5\"/><PARAM value=\"7\"/>");
         return blob(text);
     },
     Outcome::Restored},
    // The parameter tree binds a parameter to any child element carrying its id.
    {"NotANumberInAnElementOfAnotherType",
     []
     {
         auto text = validXml();
         text.insert(text.rfind("</"), "<Other id=\"FlushGain\" value=\"nan\"/>");
         return blob(text);
     },
     Outcome::Sound},
    {"DuplicateIds",
     []
     {
         return blob("<Dovel2><PARAM id=\"FlushGain\" value=\"3\"/>"
                     "<PARAM id=\"FlushGain\" value=\"-3\"/></Dovel2>");
     },
     Outcome::Sound},
    {"AnotherPluginsRoot",
     [] { return blob("<SomethingElse><PARAM id=\"FlushGain\" value=\"5\"/></SomethingElse>"); },
     Outcome::Sound},
};

INSTANTIATE_TEST_SUITE_P(Blobs, HostileStateBlob, ::testing::ValuesIn(hostileStates),
                         [](const auto& info) { return std::string(info.param.name); });

// Every "value" text that does not read as a finite number, and some that read oddly, on every
// parameter: each parameter ends up sound, and the texts that mean no number leave the default.
TEST(HostileParameterValues, NeverLeaveAParameterNotANumber)
{
    const char* nonFinite[] {"nan", "NaN", "-nan", "inf", "-inf", "Infinity", "-Infinity"};
    const char* odd[] {"abc",  "",    "1e999", "-1e999",       "1e38",         "-1e38",
                       "0x7f", " 3 ", "1,5",   "\xe2\x88\x9e", "3.4028236e38", "1e-320"};

    CorvexAudioProcessor probe;
    for (auto* parameter : probe.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        ASSERT_NE(ranged, nullptr);
        const auto id = ranged->paramID;

        for (const auto* text : nonFinite)
        {
            CorvexAudioProcessor processor;
            auto* moved = processor.apvts.getParameter(id);
            moved->setValueNotifyingHost(moved->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
            const auto bytes = blob(xmlWithValue(id, text));
            processor.setStateInformation(bytes.data(), (int)bytes.size());
            auto* loaded = processor.apvts.getParameter(id);
            EXPECT_TRUE(testsupport::unsoundParameters(processor).isEmpty()) << id << " = " << text;
            EXPECT_EQ(loaded->getValue(), loaded->getDefaultValue()) << id << " = " << text;
        }
        for (const auto* text : odd)
        {
            CorvexAudioProcessor processor;
            const auto bytes = blob(xmlWithValue(id, text));
            processor.setStateInformation(bytes.data(), (int)bytes.size());
            EXPECT_TRUE(testsupport::unsoundParameters(processor).isEmpty()) << id << " = " << text;
        }
    }
}

// Every cut of a valid blob: all or nothing, never a crash or a half-taken state.
TEST(HostileTruncation, EveryPrefixOfAValidStateIsAllOrNothing)
{
    const auto state = validState();
    CorvexAudioProcessor reference;
    moveAwayFromDefaults(reference);
    const auto restored = snapshot(reference);

    CorvexAudioProcessor processor;
    const auto defaults = snapshot(processor);
    for (size_t length = 0; length <= state.size(); ++length)
    {
        processor.setStateInformation(state.data(), (int)length);
        const auto after = snapshot(processor);
        ASSERT_TRUE(after == defaults || after == restored) << "prefix of " << length << " bytes";
        if (after == restored)
        {
            // Back to the defaults for the next cut.
            CorvexAudioProcessor fresh;
            juce::MemoryBlock defaultState;
            fresh.getStateInformation(defaultState);
            processor.setStateInformation(defaultState.getData(), (int)defaultState.getSize());
        }
    }
}
} // namespace
