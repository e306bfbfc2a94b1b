#include "OrbAudioProcessorEditor.h"

#include "ConfirmDialog.h"
#include "PresetManager.h"
#include "PresetNameDialog.h"
#include "PresetSaveFailure.h"

#include <algorithm>
#include <filesystem>

// Saving, overwriting and deleting presets through the in-window dialogs.

namespace
{
using EditorPointer = juce::Component::SafePointer<OrbAudioProcessorEditor>;

const juce::String invalidNameMessage
    = "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces.";

// A single-button notice.
void showNotice (OrbAudioProcessorEditor& editor, const juce::String& title, const juce::String& message)
{
    LumDialog::showConfirm (&editor, title, message, "OK", {}, {});
}

// The path with every link followed, as far as it exists; empty when it cannot be read.
std::filesystem::path realPath (const juce::File& file)
{
    std::error_code error;
    auto path = std::filesystem::weakly_canonical (std::filesystem::u8path (file.getFullPathName().toRawUTF8()), error);
    return error ? std::filesystem::path() : path;
}

bool isStrictlyInside (const std::filesystem::path& path, const std::filesystem::path& folder)
{
    if (path.empty() || folder.empty())
        return false;

    const auto [folderEnd, pathRest] = std::mismatch (folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() && pathRest != path.end();
}

// Only a regular file inside the user folder, and not inside the factory folder,
// may be deleted, both by its path and by where its links really lead: a key from
// a host's project or a linked folder must never reach anything else.
bool mayDelete (const juce::File& file, const PresetManager& manager)
{
    if (file.isAChildOf (manager.factoryFolder) || ! file.isAChildOf (manager.userFolder))
        return false;

    const auto real = realPath (file);
    return isStrictlyInside (real, realPath (manager.userFolder)) && ! isStrictlyInside (real, realPath (manager.factoryFolder));
}
} // namespace

SaveFailureText describeSaveFailure (int code)
{
    switch (code)
    {
        case PresetResult::invalidName:        return { "Invalid Name", invalidNameMessage };
        case PresetResult::folderError:        return { "Preset Folder Error", "The preset folder could not be created." };
        case PresetResult::noWriteAccess:      return { "No Write Access", "This preset location is not writable. Check folder permissions." };
        case PresetResult::temporaryFileError: return { "Temporary File Error", "A temporary preset file could not be created." };
        case PresetResult::writeError:         return { "Write Error", "The preset data could not be written to disk." };
        case PresetResult::commitError:        return { "Commit Error", "The preset file could not replace the target file." };
        case PresetResult::serialiseError:     return { "Save Failed", "The preset could not be saved." };
        default:                               return { "Save Failed", {} };
    }
}

void OrbAudioProcessorEditor::promptSavePreset()
{
    if (! presetEntriesScanned)
        scanPresetList();

    const auto key = slotPresetKeys[activeSlotInSync()].trim();
    juce::String initialName = "My Preset";

    // A user preset offers its own name; a factory preset must be saved under a new one.
    if (key.isNotEmpty() && ! isFactoryPresetKey (key))
    {
        juce::String folder, name;
        if (! splitPresetKey (key, folder, name))
            name = key;

        if (name.trim().isNotEmpty())
            initialName = name.trim();
    }

    LumDialog::showPresetNameDialog (this, "Save Preset", "Enter a name for the new preset", initialName,
                                     [editor = EditorPointer (this)] (int result, juce::String text)
                                     {
                                         if (editor != nullptr)
                                             editor->handleSavePresetName (result, text);
                                     });
}

void OrbAudioProcessorEditor::handleSavePresetName (int result, const juce::String& text)
{
    if (result != 1 || presetManager == nullptr)
    {
        repaint();
        return;
    }

    juce::String error;
    auto cleaned = PresetManager::sanitisePresetName (text, error);

    if (cleaned.isEmpty())
    {
        showNotice (*this, "Invalid Name", invalidNameMessage);
        repaint();
        return;
    }

    const auto target = presetManager->getUserPresetFile (cleaned);

    if (! target.existsAsFile())
    {
        savePresetNamed (cleaned);
        repaint();
        return;
    }

    // The existing preset keeps its own name: "lead" typed over "Lead" overwrites "Lead".
    cleaned = target.getFileNameWithoutExtension();

    LumDialog::showConfirm (this, "Overwrite Preset", "\"" + cleaned + "\" already exists. Overwrite it?",
                            "Overwrite", "Cancel",
                            [editor = EditorPointer (this), cleaned] (int answer)
                            {
                                if (editor == nullptr)
                                    return;

                                if (answer == 1)
                                    editor->savePresetNamed (cleaned);

                                editor->repaint();
                            });
}

void OrbAudioProcessorEditor::savePresetNamed (const juce::String& name)
{
    if (presetManager == nullptr)
        return;

    const auto result = presetManager->saveUserPreset (name);

    if (! result.wasOk())
    {
        const auto text = describeSaveFailure (result.code);
        showNotice (*this, text.title, text.message);
        return;
    }

    // The key of the file just written, so the slot names exactly that file.
    scanPresetList();
    loadPresetByKey (presetManager->keyForFile (presetManager->getUserPresetFile (name)));
}

void OrbAudioProcessorEditor::promptDeletePreset()
{
    if (! presetEntriesScanned)
        scanPresetList();

    const auto key = slotPresetKeys[activeSlotInSync()];

    if (key.isEmpty())
    {
        showNotice (*this, "Delete Preset", "No preset selected. Select a preset to delete.");
        return;
    }

    if (isFactoryPresetKey (key))
    {
        showNotice (*this, "Delete Preset", "Factory presets cannot be deleted.");
        return;
    }

    LumDialog::showConfirm (this, "Delete Preset", "Are you sure you want to permanently delete\n\"" + key + "\"?",
                            "Delete", "Cancel",
                            [editor = EditorPointer (this), key] (int result)
                            {
                                if (editor != nullptr)
                                    editor->deletePresetConfirmed (result, key);
                            });
}

void OrbAudioProcessorEditor::deletePresetConfirmed (int result, const juce::String& key)
{
    if (result != 1 || presetManager == nullptr)
    {
        repaint();
        return;
    }

    const auto file = presetManager->resolvePresetFile (key);
    const auto exists = file.getFullPathName().isNotEmpty() && file.existsAsFile();
    const auto allowed = exists && mayDelete (file, *presetManager);
    const auto deleted = allowed && file.deleteFile() && ! file.exists();

    scanPresetList();

    // The slot moves to the default only once its preset is really gone; otherwise
    // it keeps its settings and the user learns why nothing was deleted.
    if (deleted)
        loadPresetByKey ("Factory/Default");
    else if (! exists)
        showNotice (*this, "Delete Preset", "The preset file could not be found.");
    else if (! allowed)
        showNotice (*this, "Delete Preset", "Only presets in the user preset folder can be deleted.");
    else
        showNotice (*this, "Delete Preset", "The preset file could not be deleted. Check folder permissions.");

    repaint();
}
