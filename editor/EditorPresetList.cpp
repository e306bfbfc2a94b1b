#include "OrbAudioProcessorEditor.h"

#include "ConfirmDialog.h"
#include "PresetManager.h"

#include <algorithm>
#include <mutex>

// The editor's preset list, loading a preset into the current slot, and stepping.

namespace
{
constexpr const char* defaultFactoryKey = "Factory/Default";

// The displays that follow the parameters, after a load replaced them.
void refreshParameterDisplays (OrbAudioProcessorEditor& editor)
{
    editor.refreshFromParameters();
    editor.updateLimiterDisplay();
    editor.updateFilterAndPolarityDisplay();
    editor.updateChannelModeDisplay();
}

// A key has a file when it resolves to an existing file (a folder does not count).
bool hasFile (const PresetManager* manager, const juce::String& key)
{
    return manager != nullptr && key.isNotEmpty() && manager->resolvePresetFile (key).existsAsFile();
}

// The row of `key`, 0 when the list lacks it. Keys differing only in letter case
// are listed apart, each for its own file, so the exact key is looked for first:
// matched without case, stepping would keep landing on the first of them.
int findPresetRow (const std::vector<PresetListEntry>& entries, const juce::String& key)
{
    using KeysMatch = bool (*) (const juce::String&, const juce::String&);
    const KeysMatch exactly = [] (const juce::String& a, const juce::String& b) { return a == b; };

    for (const auto match : { exactly, &presetKeysEqual })
        for (size_t row = 0; row < entries.size(); ++row)
            if (match (entries[row].key, key))
                return (int) row;

    return 0;
}

// A file that is not a preset loads nothing: the slot keeps its preset, its
// values and its modified mark, and the user learns why nothing happened.
void showLoadFailure (OrbAudioProcessorEditor& editor, const juce::String& key)
{
    LumDialog::showConfirm (&editor, "Load Failed",
                            "\"" + key + "\" could not be loaded. The file is damaged or is not an ORB preset.",
                            "OK", {}, {});
}

// Loads a key into the shown slot, with the fallbacks for a key without a file;
// returns the key whose file is not a preset (nothing changed then), else empty.
// Needs the editor's preset manager.
juce::String loadIntoCurrentSlot (OrbAudioProcessorEditor& editor, const juce::String& key)
{
    auto& manager = *editor.presetManager;
    editor.closePresetBrowser();

    auto k = key.trim();
    if (k.isEmpty())
        k = editor.getFallbackPresetKey();

    auto file = manager.resolvePresetFile (k);

    for (const juce::String fallback : { defaultFactoryKey, "Default" })
    {
        if (! file.existsAsFile() && ! presetKeysEqual (k, fallback) && hasFile (&manager, fallback))
        {
            k = fallback;
            file = manager.resolvePresetFile (k);
        }
    }

    // A host may restore its state on another thread meanwhile: the slot found active
    // here stays so until the load has named and re-baselined it, and the restore
    // then lands whole instead of between the load and its naming.
    const std::lock_guard<std::recursive_mutex> slotLock (editor.processorRef.slotOperationLock);
    const auto slot = editor.activeSlotInSync();

    if (! file.existsAsFile())
    {
        // Nothing to load: the parameters stay, the slot shows the fallback name.
        editor.slotPresetKeys[slot] = editor.getFallbackPresetKey();
        editor.processorRef.setSlotPresetName (slot, editor.slotPresetKeys[slot]);
        refreshParameterDisplays (editor);
        editor.syncSlotMirror (slot);
        editor.updatePresetDisplay();
        return {};
    }

    if (! manager.loadPresetFile (file, true))
        return k;

    editor.slotPresetKeys[slot] = k;
    editor.processorRef.setSlotPresetName (slot, k);
    refreshParameterDisplays (editor);

    editor.presetFlash.setBounds (editor.presetNameButton.getBounds());
    editor.presetFlash.toFront (false);
    editor.presetFlash.show (50, 300, 0.4f, 1);
    editor.bringTopDialogToFront();

    editor.recaptureSlotMirror (slot);
    editor.updatePresetDisplay();
    return {};
}
} // namespace

bool splitPresetKey (const juce::String& key, juce::String& folder, juce::String& name)
{
    const auto firstSlash = key.indexOfChar ('/');
    if (firstSlash <= 0 || firstSlash == key.length() - 1)
        return false;

    folder = key.substring (0, firstSlash);
    name = key.substring (key.lastIndexOfChar ('/') + 1);
    return folder.isNotEmpty() && name.isNotEmpty();
}

bool isFactoryPresetKey (const juce::String& key)
{
    return key.startsWithIgnoreCase ("Factory/");
}

void OrbAudioProcessorEditor::scanPresetList()
{
    if (presetManager == nullptr)
        return;

    presetEntries.clear();

    for (const auto& name : presetManager->getAllPresetNames())
    {
        const auto key = name.trim();
        if (key.isEmpty())
            continue;

        juce::String folder, displayName;
        if (! splitPresetKey (key, folder, displayName))
            displayName = key;

        presetEntries.push_back ({ key, displayName, isFactoryPresetKey (key) });
    }

    std::sort (presetEntries.begin(), presetEntries.end(),
               [] (const PresetListEntry& a, const PresetListEntry& b) { return naturallyBefore (a.key, b.key); });

    // The fallback everywhere is always offered, even when its file is gone.
    const auto hasDefault = std::any_of (presetEntries.begin(), presetEntries.end(),
                                         [] (const PresetListEntry& e) { return presetKeysEqual (e.key, defaultFactoryKey); });
    if (! hasDefault)
        presetEntries.push_back ({ defaultFactoryKey, "Default", true });

    presetEntriesScanned = true;
}

juce::String OrbAudioProcessorEditor::getFallbackPresetKey()
{
    if (! presetEntriesScanned)
        scanPresetList();

    for (const juce::String key : { defaultFactoryKey, "Default" })
        if (hasFile (presetManager, key))
            return key;

    for (const auto& entry : presetEntries)
        if (hasFile (presetManager, entry.key))
            return entry.key;

    return defaultFactoryKey;
}

void OrbAudioProcessorEditor::loadPresetByKey (const juce::String& key)
{
    if (presetManager == nullptr)
        return;

    if (const auto failed = loadIntoCurrentSlot (*this, key); failed.isNotEmpty())
        showLoadFailure (*this, failed);
}

void OrbAudioProcessorEditor::stepPreset (int direction)
{
    if (! presetEntriesScanned)
        scanPresetList();

    if (presetManager == nullptr || presetEntries.empty())
        return;

    auto k = slotPresetKeys[activeSlotInSync()].trim();
    if (k.isEmpty())
        k = presetEntries.front().key;

    const auto i = findPresetRow (presetEntries, k);
    const auto n = (int) presetEntries.size();

    // A preset that cannot be read is stepped over, so it never blocks the way;
    // the user still learns of the first one passed.
    juce::String firstFailure;

    for (int step = 1; step <= n; ++step)
    {
        const auto j = ((i + step * direction) % n + n) % n;
        const auto failed = loadIntoCurrentSlot (*this, presetEntries[(size_t) j].key);

        if (failed.isEmpty())
            break;

        if (firstFailure.isEmpty())
            firstFailure = failed;
    }

    if (firstFailure.isNotEmpty())
        showLoadFailure (*this, firstFailure);
}
