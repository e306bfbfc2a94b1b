#include "PresetManager.h"

#include "ParameterIds.h"
#include "PresetFile.h"
#include "ScopedLoadFlags.h"
#include "UserDataFolder.h"

#include <BinaryData.h>

#include <vector>

namespace
{
constexpr const char* defaultPresetFileName = "Default.lum";

// The factory install runs for the first manager of the process only.
std::atomic<int> factoryInstallClaimed { 0 };

constexpr const char* presetExtension = ".lum";

// The entry of `folder` named `name`. On Linux File::getChildFile takes a name
// beginning with "~" for a home folder; a preset called "~Lead" is a name like any other.
juce::File childNamed (const juce::File& folder, const juce::String& name)
{
    return folder.getChildFile (name.startsWithChar ('~') ? "./" + name : name);
}

// The entry of `folder` named `name`, or failing that one whose name differs only
// in letter case and ends exactly in `suffix`; a child of that name (not existing)
// when there is neither.
juce::File existingChildIgnoringCase (const juce::File& folder, const juce::String& name, const juce::String& suffix)
{
    const auto exact = childNamed (folder, name);
    if (exact.exists() || ! folder.isDirectory())
        return exact;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto entryName = entry.getFile().getFileName();
        if (entryName.equalsIgnoreCase (name) && entryName.endsWith (suffix))
            return entry.getFile();
    }

    return exact;
}

// The preset file of `stem` (a path below `folder`, "/" between folders, without
// the extension). Keys compare without letter case but Linux names do not, so a
// missing file or folder of the path is looked for again without case ("User/lead"
// finds "User/Lead.lum"); the extension itself must match exactly, as the library's
// listing only takes such files.
juce::File presetFileBelow (const juce::File& folder, const juce::String& stem)
{
    const auto exact = childNamed (folder, stem + presetExtension);

    if (exact.exists() || ! exact.isAChildOf (folder))
        return exact;

    const auto parts = juce::StringArray::fromTokens (exact.getRelativePathFrom (folder), juce::File::getSeparatorString(), {});
    auto found = folder;
    for (int i = 0; i < parts.size(); ++i)
        found = existingChildIgnoringCase (found, parts[i], i == parts.size() - 1 ? presetExtension : "");

    return found;
}

struct EmbeddedPreset
{
    juce::String fileName;
    juce::String text;
};

// Every embedded "_lum" resource that has a source file name and some data.
std::vector<EmbeddedPreset> embeddedPresets()
{
    std::vector<EmbeddedPreset> presets;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const auto* resource = BinaryData::namedResourceList[i];
        if (! juce::String (resource).endsWithIgnoreCase ("_lum"))
            continue;

        const auto* fileName = BinaryData::getNamedResourceOriginalFilename (resource);
        int size = 0;
        const auto* data = BinaryData::getNamedResource (resource, size);

        if (fileName != nullptr && data != nullptr && size >= 1)
            presets.push_back ({ fileName, juce::String::fromUTF8 (data, size) });
    }

    return presets;
}
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parametersToUse,
                              const juce::String& makerFolder,
                              const juce::String& productFolder,
                              std::atomic<bool>* stateSwapFlagToUse,
                              std::atomic<bool>* stateLoadingFlagToUse,
                              std::function<void (const juce::String&)> onPresetLoadedToUse)
    : parameters (parametersToUse),
      stateSwapFlag (stateSwapFlagToUse),
      stateLoadingFlag (stateLoadingFlagToUse),
      onPresetLoaded (std::move (onPresetLoadedToUse)),
      stateType (parametersToUse.state.getType().toString())
{
    presetsFolder = getUserApplicationDataFolder().getChildFile (makerFolder).getChildFile (productFolder).getChildFile ("Presets");
    presetsFolder.createDirectory();
    factoryFolder = presetsFolder.getChildFile ("Factory");
    factoryFolder.createDirectory();
    userFolder = presetsFolder.getChildFile ("User");
    userFolder.createDirectory();

    int unclaimed = 0;
    if (factoryInstallClaimed.compare_exchange_strong (unclaimed, 1))
        installFactoryPresets();

    if (! factoryFolder.getChildFile (defaultPresetFileName).existsAsFile())
        writeDefaultPreset();
}

void PresetManager::installFactoryPresets()
{
    // Missing presets come back, and Default.lum is always restored; other
    // factory files the user edited stay as they are.
    for (const auto& name : getFactoryPresetFileNames())
        installFactoryPreset (name, getFactoryPresetText (name), name.equalsIgnoreCase (defaultPresetFileName));
}

//==============================================================================
bool PresetManager::loadPresetFile (const juce::File& file, bool keepLiveBypass)
{
    const auto document = PresetFile::parse (PresetFile::read (file), stateType);

    if (document == nullptr)
        return false;

    auto state = PresetFile::makeState (*document, stateType, parameters.processor);

    // Kept inside the new state, the bypass never changes, so the host hears of
    // no change (setting it back afterwards would announce two).
    auto bypassParam = state.getChildWithProperty ("id", ParameterIds::bypassOn);
    const auto* bypass = parameters.getParameter (ParameterIds::bypassOn);
    if (keepLiveBypass && bypass != nullptr && bypassParam.isValid())
        bypassParam.setProperty ("value", bypass->convertFrom0to1 (bypass->getValue()), nullptr);

    // A host saving or restoring meanwhile sees the old preset with its key or
    // the new one with its key, never the new values under the old key.
    std::unique_lock<std::recursive_mutex> serialised;
    if (loadLock != nullptr)
        serialised = std::unique_lock<std::recursive_mutex> (*loadLock);

    {
        // The audio thread passes audio through and the slot tracking ignores
        // the parameter changes while the state is replaced.
        const ScopedLoadFlags flags (stateLoadingFlag, stateSwapFlag);
        parameters.replaceState (state);
    }

    if (onPresetLoaded)
        onPresetLoaded (keyForFile (file));

    return true;
}

bool PresetManager::loadDefaultPreset()
{
    const auto file = factoryFolder.getChildFile (defaultPresetFileName);

    if (! file.existsAsFile())
        return false;

    loadPresetFile (file);
    return true;
}

//==============================================================================
PresetResult PresetManager::checkSaveTarget (const juce::File& target)
{
    if (! target.isAChildOf (presetsFolder))
        return { PresetResult::invalidName, "Preset name is invalid." };

    const auto parent = target.getParentDirectory();

    if (! parent.isDirectory() && ! parent.createDirectory())
        return { PresetResult::folderError, "Failed to create preset parent directory." };

    if (! (target.existsAsFile() ? target : parent).hasWriteAccess())
        return { PresetResult::noWriteAccess, "Write access denied for preset target." };

    return {};
}

PresetResult PresetManager::savePresetFile (const juce::File& target)
{
    const auto check = checkSaveTarget (target);
    if (! check.wasOk())
        return check;

    auto tree = parameters.copyState();
    tree.removeProperty ("isStateA", nullptr);
    tree.removeProperty ("presetName", nullptr);

    const auto xml = tree.createXml();
    if (xml == nullptr)
        return { PresetResult::serialiseError, "Could not serialise preset state." };

    // Written beside the target and swapped in only when complete; the
    // temporary file is deleted with this object whatever happens.
    const juce::TemporaryFile temporary (target);

    {
        juce::FileOutputStream stream (temporary.getFile(), 32768);

        if (! stream.openedOk())
            return { PresetResult::temporaryFileError, "Failed to open temporary preset file." };

        xml->writeTo (stream);
        stream.flush();

        if (stream.getStatus().failed())
            return { PresetResult::writeError, "Failed while writing temporary preset file." };
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return { PresetResult::commitError, "Failed to replace preset target with temporary file." };

    return {};
}

PresetResult PresetManager::saveUserPreset (const juce::String& name)
{
    const auto trimmed = name.trim();

    if (trimmed.isEmpty())
        return { PresetResult::invalidName, "Preset name cannot be empty." };

    if (trimmed.startsWithIgnoreCase ("Factory/"))
        return { PresetResult::invalidName, "Cannot save into Factory." };

    // A cleaned name never holds a separator; a raw one would make folders, or
    // reach past the user folder ("../Factory/Default", an absolute path).
    if (trimmed.containsAnyOf ("/\\"))
        return { PresetResult::invalidName, "Preset name is invalid." };

    const auto file = getUserPresetFile (trimmed);

    const auto result = savePresetFile (file);
    if (! result.wasOk())
        return result;

    if (! file.existsAsFile() || file.getSize() < 1)
        return { PresetResult::commitError, "Preset file missing after save." };

    return {};
}

void PresetManager::writeDefaultPreset()
{
    savePresetFile (factoryFolder.getChildFile (defaultPresetFileName));
}

bool PresetManager::installFactoryPreset (const juce::String& fileName, const juce::String& text, bool force)
{
    const auto target = factoryFolder.getChildFile (fileName);

    if (! target.isAChildOf (factoryFolder))
        return false;

    if (! force && target.existsAsFile())
        return true;

    if (text.isEmpty() || ! checkSaveTarget (target).wasOk())
        return false;

    return target.replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8())
        && target.existsAsFile() && target.getSize() >= 1;
}

//==============================================================================
juce::String PresetManager::keyForFile (const juce::File& file) const
{
    auto key = file.getRelativePathFrom (presetsFolder).replaceCharacter ('\\', '/');

    // Exactly one extension goes, the one the listing matched (without letter case
    // where file names ignore it): "Lead.lum.lum" is the preset "Lead.lum".
    const bool matched = juce::File::areFileNamesCaseSensitive() ? key.endsWith (presetExtension)
                                                                : key.endsWithIgnoreCase (presetExtension);
    return matched ? key.dropLastCharacters (juce::String (presetExtension).length()) : key;
}

juce::StringArray PresetManager::getAllPresetNames() const
{
    juce::StringArray names;

    for (const auto& file : presetsFolder.findChildFiles (juce::File::findFiles, true, juce::String ("*") + presetExtension,
                                                          juce::File::FollowSymlinks::noCycles))
    {
        // A file its key cannot lead back to (a name with spaces at its ends, a
        // loose file shadowed by a user or factory preset of its name) is left out:
        // choosing it would load, and deleting it would remove, another preset.
        const auto key = keyForFile (file);
        if (resolvePresetFile (key) == file)
            names.add (key);
    }

    names.sort (true);
    return names;
}

juce::File PresetManager::getUserPresetFile (const juce::String& name) const
{
    // A backslash separates folders on Windows; reading it the same way here
    // keeps a name's file, its key and the folder checks in agreement.
    return presetFileBelow (userFolder, name.trim().replaceCharacter ('\\', '/'));
}

juce::File PresetManager::resolvePresetFile (const juce::String& key) const
{
    // The inverse of keyForFile: the extension is only ever added, never cut, so
    // the key "User/Lead.lum" names "Lead.lum.lum" and never "Lead.lum".
    const auto k = key.trim().replaceCharacter ('\\', '/');

    if (k.containsChar ('/'))
        return presetFileBelow (presetsFolder, k);

    // A bare name: a user preset first, then a factory one, then a loose file of
    // the library itself; when none exists, the user file it would be.
    const auto userFile = presetFileBelow (userFolder, k);
    for (const auto& file : { userFile, presetFileBelow (factoryFolder, k), presetFileBelow (presetsFolder, k) })
        if (file.existsAsFile())
            return file;

    return userFile;
}

//==============================================================================
juce::StringArray PresetManager::getFactoryPresetFileNames() const
{
    juce::StringArray names;

    for (const auto& preset : embeddedPresets())
        if (isValidPresetText (preset.text))
            names.addIfNotAlreadyThere (preset.fileName);

    names.sort (true);
    return names;
}

juce::String PresetManager::getFactoryPresetText (const juce::String& fileName) const
{
    for (const auto& preset : embeddedPresets())
        if (preset.fileName.equalsIgnoreCase (fileName))
            return isValidPresetText (preset.text) ? preset.text : juce::String();

    return {};
}

bool PresetManager::isValidPresetText (const juce::String& text) const
{
    return PresetFile::parse (text, stateType) != nullptr;
}
