// Runs every fuzz target once over its committed seed corpus and over the inputs that once found a
// fault (regressions/), in every build, so that a fixed finding stays fixed without a fuzzer.

#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
struct Target
{
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
};

class FuzzReplay : public ::testing::TestWithParam<Target>
{
};

TEST_P(FuzzReplay, SeedCorpusAndRegressionsPass)
{
    const auto& target = GetParam();
    const juce::File data {DOVEL2_FUZZ_DATA_DIR};
    int inputs = 0;
    for (const auto* folder : {"corpus", "regressions"})
    {
        const auto dir = data.getChildFile(folder).getChildFile(target.name);
        for (const auto& entry :
             juce::RangedDirectoryIterator(dir, false, "*", juce::File::findFiles))
        {
            SCOPED_TRACE(entry.getFile().getFullPathName().toStdString());
            juce::MemoryBlock bytes;
            ASSERT_TRUE(entry.getFile().loadFileAsData(bytes));
            // A finding aborts the process with its reason on stderr.
            target.run(static_cast<const std::uint8_t*>(bytes.getData()), bytes.getSize());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no seed corpus for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::Values(Target {"state", fuzz::stateInformation},
                                           Target {"preset", fuzz::presetFile}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
