#include "engine/StateGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace
{
// The deepest element nesting of an XML text, found by a scan that skips quoted attribute
// values, comments, CDATA sections and declarations, so the parser is only handed texts that it
// can walk without running out of stack.
int nestingDepth(const juce::String& text)
{
    const auto s = text.toStdString();
    const auto n = s.size();
    int depth = 0, deepest = 0;

    auto skipPast = [&](size_t from, const char* terminator)
    {
        const auto at = s.find(terminator, from);
        return at == std::string::npos ? n : at + std::strlen(terminator);
    };

    for (size_t i = 0; i < n;)
    {
        if (s[i] != '<')
        {
            ++i;
            continue;
        }
        if (s.compare(i, 4, "<!--") == 0)
            i = skipPast(i + 4, "-->");
        else if (s.compare(i, 9, "<![CDATA[") == 0)
            i = skipPast(i + 9, "]]>");
        else if (i + 1 < n && (s[i + 1] == '?' || s[i + 1] == '!'))
            i = skipPast(i + 2, ">");
        else if (i + 1 < n && s[i + 1] == '/')
        {
            --depth;
            i = skipPast(i + 2, ">");
        }
        else
        {
            // An opening tag: find its end outside quoted values; "/>" closes it at once.
            char quote = 0;
            size_t j = i + 1;
            for (; j < n; ++j)
            {
                if (quote != 0)
                {
                    if (s[j] == quote)
                        quote = 0;
                }
                else if (s[j] == '"' || s[j] == '\'')
                    quote = s[j];
                else if (s[j] == '>')
                    break;
            }
            if (j >= n || s[j - 1] != '/')
                deepest = std::max(deepest, ++depth);
            i = j + 1;
        }
    }
    return deepest;
}

// JUCE's parser loops for ever on a processing instruction ("<?...?>") inside an element when
// text follows it. A state written by JUCE has none after its root element opens (a '<' in a
// value is escaped), so a text with one anywhere after the first element tag is refused.
bool hasInstructionAfterFirstElement(const juce::String& text)
{
    const auto s = text.toStdString();
    auto skipPast = [&](size_t from, const char* terminator)
    {
        const auto at = s.find(terminator, from);
        return at == std::string::npos ? std::string::npos : at + std::strlen(terminator);
    };

    for (auto i = s.find('<'); i != std::string::npos && i + 1 < s.size(); i = s.find('<', i))
    {
        if (s.compare(i, 4, "<!--") == 0)
            i = skipPast(i + 4, "-->");
        else if (s[i + 1] == '?' || s[i + 1] == '!')
            i = skipPast(i + 2, ">");
        else
            return s.find("<?", i) != std::string::npos;
        if (i == std::string::npos)
            break;
    }
    return false;
}

// A property set twice (an XML element with a repeated attribute) reads as its first value but is
// written back with its last, so that a saved and reopened state would differ from the one in
// use: only the first is kept.
void keepFirstOfRepeatedProperties(juce::ValueTree& tree)
{
    std::set<juce::String> seen, repeated;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (!seen.insert(tree.getPropertyName(i).toString()).second)
            repeated.insert(tree.getPropertyName(i).toString());

    for (const auto& name : repeated)
    {
        const juce::Identifier id {name};
        const auto first = tree.getProperty(id);
        while (tree.hasProperty(id))
            tree.removeProperty(id, nullptr);
        tree.setProperty(id, first, nullptr);
    }
}
} // namespace

std::unique_ptr<juce::XmlElement> StateGuard::parseXml(const juce::String& text)
{
    // JUCE's parser steps over the end of a text that is not valid UTF-8.
    const auto* raw = text.toRawUTF8();
    if (!juce::CharPointer_UTF8::isValidString(raw, (int)std::strlen(raw)))
        return nullptr;

    if (nestingDepth(text) > maxNestingDepth || hasInstructionAfterFirstElement(text))
        return nullptr;
    return juce::XmlDocument::parse(text);
}

void StateGuard::sanitiseParameterValues(juce::ValueTree& state)
{
    keepFirstOfRepeatedProperties(state);

    // Every child, whatever its type: the parameter tree binds a parameter to any child that
    // carries its id, not only to PARAM elements.
    static const juce::Identifier value {"value"};
    for (auto child : state)
    {
        keepFirstOfRepeatedProperties(child);
        if (child.hasProperty(value) &&
            !std::isfinite(static_cast<double>(child.getProperty(value))))
            child.removeProperty(value, nullptr);
    }
}

void StateGuard::keepMissingParameters(juce::ValueTree& state,
                                       juce::AudioProcessorValueTreeState& apvts)
{
    static const juce::Identifier param {"PARAM"}, id {"id"}, value {"value"};
    for (auto* parameter : apvts.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        if (ranged == nullptr || state.getChildWithProperty(id, ranged->paramID).isValid())
            continue;

        juce::ValueTree child(param);
        child.setProperty(id, ranged->paramID, nullptr);
        child.setProperty(value, ranged->convertFrom0to1(ranged->getValue()), nullptr);
        state.appendChild(child, nullptr);
    }
}

bool StateGuard::restoreState(const juce::String& xmlText,
                              juce::AudioProcessorValueTreeState& apvts)
{
    const auto xml = parseXml(xmlText);
    if (xml == nullptr)
        return false;

    auto state = juce::ValueTree::fromXml(*xml);
    if (!state.isValid())
        return false;

    sanitiseParameterValues(state);
    if (!readsBackUnchanged(state))
        return false;

    keepMissingParameters(state, apvts);
    apvts.replaceState(state);
    return true;
}

// JUCE's parser takes some names that it then writes out in a form it cannot read again (an
// element name with an over-long UTF-8 sequence, for one). A state is only taken when what it
// would save reads back as the same tree; otherwise the project saved after it would no longer
// open.
bool StateGuard::readsBackUnchanged(const juce::ValueTree& state)
{
    const auto written = state.createXml();
    if (written == nullptr)
        return false;

    const auto reread = parseXml(written->toString(juce::XmlElement::TextFormat().singleLine()));
    return reread != nullptr && juce::ValueTree::fromXml(*reread).isEquivalentTo(state);
}
