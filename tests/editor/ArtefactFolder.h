#pragma once

#include <juce_core/juce_core.h>

namespace editortest
{
// Where the editor tests leave their pictures: in the build tree, for a person to look at.
inline juce::File artefactFolder()
{
#ifdef DOVEL2_EDITOR_ARTIFACT_DIR
    auto folder = juce::File(DOVEL2_EDITOR_ARTIFACT_DIR).getChildFile("artefacts");
#else
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile("artefacts");
#endif
    folder.createDirectory();
    return folder;
}
} // namespace editortest
