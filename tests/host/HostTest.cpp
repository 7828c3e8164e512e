// The built Dovel2.vst3 as a DAW sees it: loaded by tools/host through JUCE's VST3 hosting in a
// separate process, inspected, rendered and restored.

#include "common/CurveReference.h"
#include "host/HostProcess.h"

#include "engine/CorvexAudioProcessor.h"
#include "engine/ParameterTable.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double sampleRate = 44100.0;

class ScratchFolder
{
public:
    ScratchFolder() : folder(HostProcess::makeScratchFolder()) {}
    ~ScratchFolder() { folder.deleteRecursively(); }
    juce::File file(const juce::String& name) const { return folder.getChildFile(name); }

private:
    juce::File folder;
};

juce::AudioBuffer<float> makeSine(double seconds, double frequency, float amplitude)
{
    juce::AudioBuffer<float> audio(2, static_cast<int>(seconds * sampleRate));
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const auto value = static_cast<float>(
            amplitude * std::sin(juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
        audio.setSample(0, i, value);
        audio.setSample(1, i, value);
    }
    return audio;
}

// Noise over a low tone: energy in every band, different on the two channels.
juce::AudioBuffer<float> makeRichSignal(double seconds)
{
    juce::AudioBuffer<float> audio(2, static_cast<int>(seconds * sampleRate));
    juce::Random random(42);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample(ch, i,
                            0.2f * (2.0f * random.nextFloat() - 1.0f) +
                                0.3f * static_cast<float>(std::sin(0.01 * (ch + 1) * i)));
    return audio;
}

juce::StringArray joined(juce::StringArray first, const juce::StringArray& second)
{
    first.addArray(second);
    return first;
}

struct Rendered
{
    HostProcess::Result result;
    juce::AudioBuffer<float> audio;
};

Rendered render(const juce::File& input, const juce::File& output, const juce::StringArray& options)
{
    juce::StringArray arguments {"render", HostProcess::bundle().getFullPathName(),
                                 input.getFullPathName(), output.getFullPathName()};
    arguments.addArray(options);
    Rendered rendered;
    rendered.result = HostProcess::run(arguments);
    double rate = 0.0;
    if (rendered.result.exitCode == 0)
    {
        EXPECT_TRUE(HostProcess::readWav(output, rendered.audio, rate)) << output.getFullPathName();
        EXPECT_EQ(rate, sampleRate);
    }
    return rendered;
}

double rms(const juce::AudioBuffer<float>& audio, int start, int end)
{
    double sum = 0.0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = start; i < end; ++i)
            sum += audio.getSample(ch, i) * static_cast<double>(audio.getSample(ch, i));
    return std::sqrt(sum / (audio.getNumChannels() * (end - start)));
}

} // namespace

TEST(HostInfo, ShowsIdentityBusesAndParametersInOrder)
{
    const auto info = HostProcess::run({"info", HostProcess::bundle().getFullPathName()});
    ASSERT_EQ(info.exitCode, 0) << info.output;

    const auto plugins = info.linesOfType("plugin");
    ASSERT_EQ(plugins.size(), 1) << info.output;
    const auto& plugin = plugins.getReference(0);
    EXPECT_EQ(plugin["name"].toString(), "Dovel2");
    EXPECT_EQ(plugin["vendor"].toString(), "Quorvane");
    EXPECT_EQ(plugin["category"].toString(), "Fx|Dynamics");
    EXPECT_EQ(plugin["version"].toString(), "1.1.0");
    EXPECT_EQ(plugin["format"].toString(), "VST3");
    EXPECT_FALSE(static_cast<bool>(plugin["acceptsMidi"]));
    EXPECT_FALSE(static_cast<bool>(plugin["producesMidi"]));
    EXPECT_TRUE(static_cast<bool>(plugin["hasEditor"]));
    EXPECT_EQ(static_cast<int>(plugin["latencySamples"]), 0);
    EXPECT_EQ(static_cast<double>(plugin["tailSeconds"]), 0.0);

    // The class IDs are what projects store to find the plug-in again.
    const auto factories = info.linesOfType("factory");
    ASSERT_EQ(factories.size(), 1) << info.output;
    EXPECT_EQ(factories.getReference(0)["vendor"].toString(), "Quorvane");
    EXPECT_EQ(factories.getReference(0)["email"].toString(), "");
    EXPECT_EQ(static_cast<int>(factories.getReference(0)["flags"]), 16);
    juce::StringArray classes;
    for (const auto& line : info.linesOfType("class"))
        classes.add(line["category"].toString() + " | " + line["name"].toString() + " | " +
                    line["classId"].toString());
    EXPECT_EQ(classes.joinIntoString("\n"),
              "Audio Module Class | Dovel2 | ABCDEF01 9182FAEB 51525631 64766C32\n"
              "Component Controller Class | Dovel2 | ABCDEF01 1234ABCD 51525631 64766C32");

    juce::StringArray buses;
    for (const auto& line : info.linesOfType("bus"))
        buses.add(line["direction"].toString() + " " + line["name"].toString() + " " +
                  line["layout"].toString() + " " + line["channels"].toString());
    EXPECT_EQ(buses.joinIntoString(", "), "input Input Stereo 2, output Output Stereo 2");

    // The host sees the plug-in's own parameter table, in order, with the texts the processor
    // itself writes; after them comes the bypass switch that the VST3 wrapper adds.
    const CorvexAudioProcessor reference;
    const auto count = static_cast<int>(ParameterTable::parameters.size());
    const auto parameters = info.linesOfType("parameter");
    ASSERT_EQ(parameters.size(), count + 1) << info.output;
    EXPECT_EQ(static_cast<int>(plugin["parameters"]), count + 1);
    for (int i = 0; i < count; ++i)
    {
        const auto& entry = ParameterTable::parameters[static_cast<size_t>(i)];
        const auto& own = *reference.getParameters()[i];
        const auto& line = parameters.getReference(i);
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(line["id"].toString(), entry.id);
        EXPECT_EQ(line["name"].toString(), entry.id);
        EXPECT_EQ(line["label"].toString(), "");
        EXPECT_TRUE(static_cast<bool>(line["automatable"]));

        const auto defaultText = own.getText(own.getDefaultValue(), 1024);
        EXPECT_EQ(line["minText"].toString(), own.getText(0.0f, 1024));
        EXPECT_EQ(line["maxText"].toString(), own.getText(1.0f, 1024));
        EXPECT_EQ(line["defaultText"].toString(), defaultText);
        EXPECT_EQ(line["valueText"].toString(), defaultText);

        // Plain values as scripts read them; a number's as its text shows it, so within a
        // fraction of its interval.
        using Kind = ParameterTable::Kind;
        EXPECT_EQ(line["kind"].toString(), entry.kind == Kind::toggle   ? "toggle"
                                           : entry.kind == Kind::number ? "number"
                                                                        : "choice");
        const double slack = 1.0e-3 * entry.interval;
        EXPECT_NEAR(static_cast<double>(line["plainMin"]), entry.start, slack);
        EXPECT_NEAR(static_cast<double>(line["plainMax"]), entry.end, slack);
        EXPECT_NEAR(static_cast<double>(line["plainDefault"]), entry.defaultValue, slack);
        EXPECT_NEAR(static_cast<double>(line["plainValue"]), entry.defaultValue, slack);

        // Switches and choices reach the host with their steps. A number's interval does not
        // (VST3 shows JUCE's float parameters as continuous); where a step is given, it is the
        // interval.
        if (entry.kind != Kind::number)
        {
            EXPECT_EQ(static_cast<int>(line["steps"]), own.getNumSteps());
        }
        if (entry.kind != Kind::number || !line["plainStep"].isVoid())
        {
            EXPECT_NEAR(static_cast<double>(line["plainStep"]), entry.interval, slack);
        }
    }
    EXPECT_EQ(parameters.getReference(count)["name"].toString(), "Bypass");
}

// Where, relative to the beat, the gain of the default curve at depth 1 comes closest to zero, by
// the independent rendering of the curve's formula, run over a few cycles of a quarter note at
// 120 BPM and 44.1 kHz. It lies a little before the beat: the blend of the cycle's last 15 % into
// the next attack pulls the release through zero there.
double deepestGainOffsetSeconds()
{
    const int length = 22050;
    curveref::Curve curve {curveref::Shape {}, sampleRate, 0.0f};
    float position = 0.0f;
    int deepest = 0;
    float deepestMagnitude = 2.0f;
    for (int cycle = 0; cycle < 3; ++cycle)
        for (int p = 0; p < length; ++p)
        {
            const float gain = curve.next(position, 1.0f, length, length / 2, 1.0f);
            if (cycle == 2 && std::abs(gain) < deepestMagnitude)
            {
                deepestMagnitude = std::abs(gain);
                deepest = p;
            }
        }
    // Positions past the middle of the cycle belong to the next beat.
    return (deepest > length / 2 ? deepest - length : deepest) / sampleRate;
}

struct DipCase
{
    double startPpq;
    int blockSize;
    bool playing;
};

class HostRenderDips : public ::testing::TestWithParam<DipCase>
{
};

// A steady sine through the middle band at depth 1, 120 BPM, "1/4": the gain falls to about zero
// on every quarter note and recovers fully in between, locked to the host's position whatever the
// start position and block size. With the transport stopped the curve holds still at 1.
TEST_P(HostRenderDips, MiddleBandDipsOncePerQuarterNoteOnTheBeat)
{
    const auto& param = GetParam();
    constexpr double bpm = 120.0;
    constexpr double seconds = 3.0;
    constexpr float amplitude = 0.5f;
    ScratchFolder scratch;
    const auto input = scratch.file("sine.wav");
    ASSERT_TRUE(HostProcess::writeWav(input, makeSine(seconds, 1000.0, amplitude), sampleRate));

    const auto rendered =
        render(input, scratch.file("out.wav"),
               {"--bpm", "120", "--ppq", juce::String(param.startPpq), "--playing",
                param.playing ? "1" : "0", "--block", juce::String(param.blockSize), "--set",
                "FlushDepth=1", "--set", "TimeRateSync=1/4", "--set", "FlushSyncOn=On"});
    ASSERT_EQ(rendered.result.exitCode, 0) << rendered.result.output;
    const auto& audio = rendered.audio;
    ASSERT_EQ(audio.getNumChannels(), 2);
    ASSERT_EQ(audio.getNumSamples(), static_cast<int>(seconds * sampleRate));

    // Envelope: the largest magnitude within one period of the sine around each point, every
    // half millisecond. The depth glides in over the first half second, so the analysis starts
    // at 1 s.
    const int hop = 22;
    const int halfWindow = 23;
    std::vector<double> times;
    std::vector<float> envelope;
    for (int centre = static_cast<int>(1.0 * sampleRate);
         centre + halfWindow < audio.getNumSamples(); centre += hop)
    {
        float peak = 0.0f;
        for (int ch = 0; ch < 2; ++ch)
            peak = std::max(peak, audio.getMagnitude(ch, centre - halfWindow, 2 * halfWindow));
        times.push_back(centre / sampleRate);
        envelope.push_back(peak / amplitude);
    }

    if (!param.playing)
    {
        const auto [low, high] = std::minmax_element(envelope.begin(), envelope.end());
        EXPECT_GT(*low, std::pow(10.0, -0.5 / 20.0));
        EXPECT_LT(*high, std::pow(10.0, 0.5 / 20.0));
        return;
    }

    // Dips: stretches where the envelope is below -20 dB; each one's deepest point.
    std::vector<double> dipTimes;
    float deepestInDip = 1.0f;
    double deepestTime = 0.0;
    bool inDip = false;
    for (size_t i = 0; i < envelope.size(); ++i)
    {
        if (envelope[i] < 0.1f)
        {
            if (!inDip || envelope[i] < deepestInDip)
            {
                deepestInDip = envelope[i];
                deepestTime = times[i];
            }
            inDip = true;
        }
        else if (inDip)
        {
            dipTimes.push_back(deepestTime);
            inDip = false;
            deepestInDip = 1.0f;
        }
    }

    // The beats inside the analysed stretch, from the start position and the tempo alone.
    const double secondsPerBeat = 60.0 / bpm;
    std::vector<double> beats;
    for (double beat = std::ceil(param.startPpq);; beat += 1.0)
    {
        const double time = (beat - param.startPpq) * secondsPerBeat;
        if (time >= times.back() - 0.06)
            break;
        if (time > times.front() + 0.06)
            beats.push_back(time);
    }

    // Dips at the edges of the stretch may be cut off; compare those well inside it.
    const double first = times.front() + 0.06;
    const double last = times.back() - 0.06;
    dipTimes.erase(std::remove_if(dipTimes.begin(), dipTimes.end(),
                                  [&](double t) { return t <= first || t >= last; }),
                   dipTimes.end());

    ASSERT_EQ(dipTimes.size(), beats.size()) << "dips do not come once per quarter note";
    const double offset = deepestGainOffsetSeconds();
    EXPECT_NEAR(offset, -0.0214, 0.001); // a check of the check: the blend's zero crossing
    for (size_t i = 0; i < beats.size(); ++i)
        EXPECT_NEAR(dipTimes[i], beats[i] + offset, 0.002) << "dip " << i;

    // Between two beats the gain comes all the way back.
    for (size_t i = 0; i + 1 < beats.size(); ++i)
    {
        float highest = 0.0f;
        for (size_t j = 0; j < times.size(); ++j)
            if (times[j] > beats[i] && times[j] < beats[i + 1])
                highest = std::max(highest, envelope[j]);
        EXPECT_GT(highest, 0.9f) << "after beat " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(StartPositionsAndBlockSizes, HostRenderDips,
                         ::testing::Values(DipCase {0.0, 512, true}, DipCase {0.25, 441, true},
                                           DipCase {3.5, 64, true}, DipCase {0.0, 512, false}));

// A state saved by the host into a project and restored into a fresh instance gives back every
// parameter and, from there, exactly the same audio.
TEST(HostState, SavedStateRestoresParametersAndABitIdenticalRender)
{
    ScratchFolder scratch;
    const auto input = scratch.file("in.wav");
    ASSERT_TRUE(HostProcess::writeWav(input, makeRichSignal(2.0), sampleRate));
    const auto state = scratch.file("state.bin");

    struct Setting
    {
        const char* id;
        const char* text;
    };
    const Setting settings[] = {
        {"CompOn", "On"},
        {"FlushDepth", "0.80"},
        {"FlushGain", "-3.5"},
        {"FlushComp", "10.0"},
        {"FlushAtackBias", "1.20"},
        {"FlushReleaseAngleStart", "0.30"},
        {"FlushRate", "7.50"},
        {"FlushRateSync", "1/2"},
        {"LowMidCrossoverFreq", "300"},
        {"MidHighCrossoverFreq", "4000"},
        {"TimeRateSync", "1/8"},
    };
    juce::StringArray options {"--bpm", "128", "--ppq", "1.5", "--block", "256"};
    for (const auto& setting : settings)
        options.addArray({"--set", juce::String(setting.id) + "=" + setting.text});

    const auto original = render(input, scratch.file("original.wav"),
                                 joined(options, {"--state-out", state.getFullPathName()}));
    ASSERT_EQ(original.result.exitCode, 0) << original.result.output;
    ASSERT_TRUE(state.existsAsFile());

    const auto info = HostProcess::run(
        {"info", HostProcess::bundle().getFullPathName(), "--state-in", state.getFullPathName()});
    ASSERT_EQ(info.exitCode, 0) << info.output;
    int changed = 0;
    for (const auto& line : info.linesOfType("parameter"))
    {
        const auto id = line["id"].toString();
        SCOPED_TRACE(id.toStdString());
        const auto* setting = std::find_if(std::begin(settings), std::end(settings),
                                           [&](const Setting& s) { return id == s.id; });
        if (setting != std::end(settings))
        {
            EXPECT_EQ(line["valueText"].toString(), setting->text);
            ++changed;
        }
        else
        {
            EXPECT_EQ(line["valueText"].toString(), line["defaultText"].toString());
        }
    }
    EXPECT_EQ(changed, static_cast<int>(std::size(settings)));

    juce::StringArray transportOnly {"--bpm", "128", "--ppq", "1.5", "--block", "256"};
    const auto restored = render(input, scratch.file("restored.wav"),
                                 joined(transportOnly, {"--state-in", state.getFullPathName()}));
    ASSERT_EQ(restored.result.exitCode, 0) << restored.result.output;
    ASSERT_EQ(restored.audio.getNumChannels(), original.audio.getNumChannels());
    ASSERT_EQ(restored.audio.getNumSamples(), original.audio.getNumSamples());
    for (int ch = 0; ch < original.audio.getNumChannels(); ++ch)
        EXPECT_EQ(std::memcmp(original.audio.getReadPointer(ch), restored.audio.getReadPointer(ch),
                              sizeof(float) * static_cast<size_t>(original.audio.getNumSamples())),
                  0)
            << "channel " << ch << " differs after the restore";

    // The state must matter: without it the same transport gives other audio.
    const auto plain = render(input, scratch.file("plain.wav"), transportOnly);
    ASSERT_EQ(plain.result.exitCode, 0) << plain.result.output;
    EXPECT_GT(std::abs(rms(plain.audio, 0, plain.audio.getNumSamples()) -
                       rms(original.audio, 0, original.audio.getNumSamples())),
              1e-3);
}

// "FlushGain" is the output level in dB: set through the host as a plain value, it scales the
// output by exactly that many decibels once its 20 ms glide is over.
TEST(HostRender, FlushGainScalesTheOutputByItsDecibels)
{
    ScratchFolder scratch;
    const auto input = scratch.file("sine.wav");
    ASSERT_TRUE(HostProcess::writeWav(input, makeSine(1.0, 440.0, 0.4f), sampleRate));

    const auto reference = render(input, scratch.file("reference.wav"),
                                  {"--set", "FlushDepth=0", "--set", "FlushGain=0"});
    ASSERT_EQ(reference.result.exitCode, 0) << reference.result.output;
    const int from = static_cast<int>(0.1 * sampleRate);
    const int to = reference.audio.getNumSamples();

    for (const double decibels : {-6.0, 12.0, -0.1})
    {
        SCOPED_TRACE(decibels);
        const auto changed =
            render(input, scratch.file("gain.wav"),
                   {"--set", "FlushDepth=0", "--set", "FlushGain=" + juce::String(decibels)});
        ASSERT_EQ(changed.result.exitCode, 0) << changed.result.output;
        const double measured =
            20.0 * std::log10(rms(changed.audio, from, to) / rms(reference.audio, from, to));
        EXPECT_NEAR(measured, decibels, 0.001);
    }
}

// Mistyped commands fail with a message and leave no output file behind; a value outside a
// parameter's range is refused rather than quietly clamped.
TEST(HostRender, RejectsBadArgumentsWithoutWritingOutput)
{
    ScratchFolder scratch;
    const auto input = scratch.file("in.wav");
    ASSERT_TRUE(HostProcess::writeWav(input, makeSine(0.2, 440.0, 0.4f), sampleRate));
    const auto output = scratch.file("out.wav");
    const auto bundle = HostProcess::bundle().getFullPathName();

    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
    };
    const juce::StringArray renderArguments {"render", bundle, input.getFullPathName(),
                                             output.getFullPathName()};
    const Case cases[] = {
        {joined(renderArguments, {"--set", "NoSuchParameter=1"}), 2},
        {joined(renderArguments, {"--set", "FlushGain=-20"}), 2},
        {joined(renderArguments, {"--set", "TimeRateSync=3/7"}), 2},
        {joined(renderArguments, {"--set", "FlushGain"}), 2},
        {joined(renderArguments, {"--block", "0"}), 2},
        {joined(renderArguments, {"--bpm", "fast"}), 2},
        {joined(renderArguments, {"--tempo", "120"}), 2},
        {{"render", bundle, scratch.file("missing.wav").getFullPathName(),
          output.getFullPathName()},
         1},
        {{"info", scratch.file("Missing.vst3").getFullPathName()}, 1},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.arguments.joinIntoString(" "));
        const auto result = HostProcess::run(testCase.arguments);
        EXPECT_EQ(result.exitCode, testCase.exitCode) << result.output;
        EXPECT_TRUE(result.output.contains("dovel2-host: ")) << result.output;
        EXPECT_FALSE(output.exists());
    }
}

// The plug-in's window opened by the host through the VST3 wrapper in a real X window, while the
// audio thread runs, and closed again: ten times in a row without a crash, an assertion, a leak
// report or a callback left behind.
TEST(HostEditor, OpensAndClosesTenTimesWhileAudioRuns)
{
    const auto screenshot = juce::File(DOVEL2_HOST_ARTEFACTS).getChildFile("host-editor.png");
    screenshot.deleteFile();

    const auto result =
        HostProcess::run({"editor", HostProcess::bundle().getFullPathName(), "--rounds", "10",
                          "--seconds", "0.5", "--screenshot", screenshot.getFullPathName()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_FALSE(result.output.contains("Leaked objects")) << result.output;
    EXPECT_FALSE(result.output.contains("JUCE Assertion")) << result.output;

    const auto rounds = result.linesOfType("editor");
    ASSERT_EQ(rounds.size(), 10) << result.output;
    for (const auto& round : rounds)
    {
        const auto text = juce::JSON::toString(round, true);
        EXPECT_TRUE(static_cast<bool>(round["visible"])) << text;
        // Opening and closing the window, with nobody touching it, changes no setting.
        EXPECT_EQ(static_cast<int>(round["parameterChanges"]), 0) << text;
        EXPECT_EQ(static_cast<int>(round["gestures"]), 0) << text;
        // The window keeps the 401:854 shape of its design at whatever size it opens.
        const int roundWidth = round["width"];
        const int roundHeight = round["height"];
        EXPECT_GE(roundWidth, 133) << text;
        EXPECT_LE(roundWidth, 802) << text;
        EXPECT_NEAR(static_cast<double>(roundWidth) / roundHeight, 401.0 / 854.0, 0.01) << text;
    }

    // Each opening reopens at the size the last one stored, cut to whole pixels, so the size may
    // step down once or twice before it settles; it must not keep creeping on every reopening.
    const int width = rounds.getReference(9)["width"];
    const int height = rounds.getReference(9)["height"];
    for (int i = 5; i < 10; ++i)
    {
        EXPECT_EQ(static_cast<int>(rounds.getReference(i)["width"]), width) << "round " << i;
        EXPECT_EQ(static_cast<int>(rounds.getReference(i)["height"]), height) << "round " << i;
    }

    const auto summary = result.linesOfType("editor-summary");
    ASSERT_EQ(summary.size(), 1);
    EXPECT_GT(static_cast<int>(summary.getReference(0)["blocks"]), 0);
    EXPECT_GT(static_cast<double>(summary.getReference(0)["peak"]), 0.0);

    const auto image = juce::ImageFileFormat::loadFrom(screenshot);
    ASSERT_TRUE(image.isValid()) << screenshot.getFullPathName();
    // The photograph is of the first opening.
    EXPECT_EQ(image.getWidth(), static_cast<int>(rounds.getReference(0)["width"]));
    EXPECT_EQ(image.getHeight(), static_cast<int>(rounds.getReference(0)["height"]));

    // The plug-in painted into the window the host gave it: the picture is not one flat colour.
    const auto corner = image.getPixelAt(0, 0);
    int differing = 0;
    for (int y = 0; y < image.getHeight(); y += 4)
        for (int x = 0; x < image.getWidth(); x += 4)
            if (image.getPixelAt(x, y) != corner)
                ++differing;
    EXPECT_GT(differing, (image.getWidth() / 4) * (image.getHeight() / 4) / 10);
}
