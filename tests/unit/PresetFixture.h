#pragma once

#include "ProcessorFixture.h"
#include "PresetManager.h"
#include "TestEnvironment.h"

#include <BinaryData.h>

// A processor whose preset manager works on the real library inside the test's
// temporary HOME, with helpers to lay out and inspect files there.
class PresetFixture : public ProcessorFixture
{
protected:
    PresetManager& manager() { return *processor->presetManager; }

    static juce::File library() { return OrbTest::presetsFolder(); }
    static juce::File factory (const juce::String& fileName) { return library().getChildFile ("Factory/" + fileName); }
    static juce::File user (const juce::String& relativePath) { return library().getChildFile ("User/" + relativePath); }

    // Writes in place, as a user's editor might (no temporary file beside it).
    static void write (const juce::File& file, const juce::String& text)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        out.setPosition (0);
        out.truncate();
        out.writeText (text, false, false, nullptr);
        out.flush();
        ASSERT_FALSE (out.getStatus().failed());
    }

    static juce::MemoryBlock bytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }

    static juce::MemoryBlock embedded (const char* resourceName)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (resourceName, size);
        return { data, (size_t) size };
    }

    // Every file and folder below `folder`, as sorted relative paths.
    static juce::StringArray entriesBelow (const juce::File& folder)
    {
        juce::StringArray paths;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                    juce::File::FollowSymlinks::no))
            paths.add (f.getRelativePathFrom (folder));
        paths.sort (false);
        return paths;
    }

    // Files below the temporary HOME that lie outside the preset library.
    static juce::StringArray filesOutsideLibrary()
    {
        juce::StringArray outside;
        for (const auto& f : OrbTest::homeFolder().findChildFiles (juce::File::findFiles, true, "*",
                                                                   juce::File::FollowSymlinks::no))
            if (! f.isAChildOf (library()))
                outside.add (f.getFullPathName());
        return outside;
    }

    // A preset document with the given PARAM elements, as a user or a tool might write it.
    static juce::String presetText (std::initializer_list<std::pair<const char*, const char*>> params,
                                    const juce::String& root = "ORBParamsV1")
    {
        juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<" + root + ">\n";
        for (const auto& [id, value] : params)
            text << "  <PARAM id=\"" << id << "\" value=\"" << value << "\"/>\n";
        return text + "</" + root + ">\n";
    }
};

namespace juce
{
// Readable failure messages for lists of keys and paths.
inline void PrintTo (const StringArray& strings, std::ostream* os) { *os << "{" << strings.joinIntoString (" | ") << "}"; }
inline void PrintTo (const File& file, std::ostream* os) { *os << file.getFullPathName(); }
} // namespace juce
