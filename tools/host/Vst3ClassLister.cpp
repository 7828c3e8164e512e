/*
 * Reads a VST3 module's factory directly. findLibrary picks the binary inside the bundle for this
 * platform. list opens that binary, calls its exported GetPluginFactory entry and copies the
 * factory's vendor fields and every class it can describe into FactoryInfo, with each class ID
 * rendered by formatClassId.
 */
#include "tools/host/Vst3ClassLister.h"

// The SDK's interface headers, from the copy that JUCE's VST3 hosting is compiled against.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
#include <pluginterfaces/base/ipluginbase.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace
{
// The SDK's fixed-size text fields need not end in a zero byte when they are full.
juce::String fixedString(const char* text, size_t capacity)
{
    // Stops at the first zero byte or at the field's capacity, whichever comes first, so a field
    // filled to capacity yields every byte.
    size_t length = 0;
    while (length < capacity && text[length] != '\0')
        ++length;
    return juce::String::fromUTF8(text, static_cast<int>(length));
}

juce::uint32 bigEndianWord(const unsigned char* b)
{
    // Byte 0 becomes the most significant, so 01 02 03 04 reads as 0x01020304.
    return (juce::uint32(b[0]) << 24) | (juce::uint32(b[1]) << 16) | (juce::uint32(b[2]) << 8) |
           juce::uint32(b[3]);
}
} // namespace

juce::String Vst3ClassLister::formatClassId(const char bytes[16])
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    juce::uint32 words[4];
#if COM_COMPATIBLE
    // On Windows the first half of the ID is laid out as a GUID: one little-endian 32-bit word and
    // two little-endian 16-bit words.
    words[0] = (juce::uint32(b[3]) << 24) | (juce::uint32(b[2]) << 16) | (juce::uint32(b[1]) << 8) |
               juce::uint32(b[0]);
    // Bytes 4 to 7 are two swapped pairs, so 05 06 07 08 becomes 0x06050807.
    words[1] = (juce::uint32(b[5]) << 24) | (juce::uint32(b[4]) << 16) | (juce::uint32(b[7]) << 8) |
               juce::uint32(b[6]);
#else
    words[0] = bigEndianWord(b);
    words[1] = bigEndianWord(b + 4);
#endif
    words[2] = bigEndianWord(b + 8);
    words[3] = bigEndianWord(b + 12);

    juce::StringArray groups;
    // Each word is padded to eight upper-case hex digits, and the four groups are joined with
    // spaces.
    for (auto word : words)
        groups.add(juce::String::toHexString(static_cast<juce::int64>(word))
                       .paddedLeft('0', 8)
                       .toUpperCase());
    return groups.joinIntoString(" ");
}

juce::File Vst3ClassLister::findLibrary(const juce::File& bundle)
{
    if (!bundle.isDirectory())
        return bundle;

#if JUCE_WINDOWS
    const juce::String pattern = "*.vst3";
    const juce::String machine = "x86_64-win";
#elif JUCE_LINUX || JUCE_BSD
    const juce::String pattern = "*.so";
#if JUCE_INTEL
    const juce::String machine = "x86_64-linux";
#else
    const juce::String machine = "aarch64-linux";
#endif
#else
    const juce::String pattern = "*";
    const juce::String machine = "MacOS";
#endif

    const auto candidates =
        bundle.getChildFile("Contents").findChildFiles(juce::File::findFiles, true, pattern);
    // The first candidate whose folder is named for this machine wins; otherwise the first match
    // is taken, and an empty File is returned when nothing matches.
    for (const auto& candidate : candidates)
        if (candidate.getParentDirectory().getFileName() == machine)
            return candidate;
    return candidates.isEmpty() ? juce::File() : candidates.getFirst();
}

bool Vst3ClassLister::list(const juce::File& bundle, FactoryInfo& info, juce::String& error)
{
    const auto library = findLibrary(bundle);
    juce::DynamicLibrary module;
    // An empty File from findLibrary counts as a failure to open.
    if (library == juce::File() || !module.open(library.getFullPathName()))
    {
        error = "cannot open the library of " + bundle.getFullPathName();
        return false;
    }

    using GetFactory = Steinberg::IPluginFactory*(PLUGIN_API*)();
    auto getFactory = reinterpret_cast<GetFactory>(module.getFunction("GetPluginFactory"));
    Steinberg::IPluginFactory* factory = getFactory != nullptr ? getFactory() : nullptr;
    // A missing export and a factory call that returns null both end here.
    if (factory == nullptr)
    {
        error = "the library has no plug-in factory";
        return false;
    }

    Steinberg::PFactoryInfo factoryInfo {};
    // If the factory refuses its info, vendor, url, email and flags keep whatever info held
    // before.
    if (factory->getFactoryInfo(&factoryInfo) == Steinberg::kResultOk)
    {
        info.vendor = fixedString(factoryInfo.vendor, sizeof(factoryInfo.vendor));
        info.url = fixedString(factoryInfo.url, sizeof(factoryInfo.url));
        info.email = fixedString(factoryInfo.email, sizeof(factoryInfo.email));
        info.flags = static_cast<int>(factoryInfo.flags);
    }

    // Classes whose info cannot be read are skipped, and found classes are appended to
    // info.classes without clearing it first.
    for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo classInfo {};
        if (factory->getClassInfo(i, &classInfo) != Steinberg::kResultOk)
            continue;
        info.classes.push_back({fixedString(classInfo.category, sizeof(classInfo.category)),
                                fixedString(classInfo.name, sizeof(classInfo.name)),
                                formatClassId(classInfo.cid)});
    }

    // Releases the reference that GetPluginFactory handed out; module closes its handle when it
    // goes out of scope.
    factory->release();
    return true;
}
