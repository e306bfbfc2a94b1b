#include "OrbAudioProcessorEditor.h"

#include "ConfirmDialog.h"
#include "PresetManager.h"

#include <algorithm>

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

    closePresetBrowser();

    auto k = key.trim();
    if (k.isEmpty())
        k = getFallbackPresetKey();

    auto file = presetManager->resolvePresetFile (k);

    for (const juce::String fallback : { defaultFactoryKey, "Default" })
    {
        if (! file.existsAsFile() && ! presetKeysEqual (k, fallback) && hasFile (presetManager, fallback))
        {
            k = fallback;
            file = presetManager->resolvePresetFile (k);
        }
    }

    const auto slot = currentSlot;

    if (! file.existsAsFile())
    {
        // Nothing to load: the parameters stay, the slot shows the fallback name.
        slotPresetKeys[slot] = getFallbackPresetKey();
        processorRef.setSlotPresetName (slot, slotPresetKeys[slot]);
        refreshParameterDisplays (*this);
        syncSlotMirror (slot);
        updatePresetDisplay();
        return;
    }

    // A file that is not a preset loads nothing: the slot keeps its preset, its
    // values and its modified mark, and the user learns why nothing happened.
    if (! presetManager->loadPresetFile (file, true))
    {
        LumDialog::showConfirm (this, "Load Failed",
                                "\"" + k + "\" could not be loaded. The file is damaged or is not an ORB preset.",
                                "OK", {}, {});
        return;
    }

    slotPresetKeys[slot] = k;
    processorRef.setSlotPresetName (slot, k);
    refreshParameterDisplays (*this);

    presetFlash.setBounds (presetNameButton.getBounds());
    presetFlash.toFront (false);
    presetFlash.show (50, 300, 0.4f, 1);

    if (embeddedDialogCount > 0)
        if (auto* dialog = topEmbeddedDialog.getComponent())
            dialog->toFront (true);

    recaptureSlotMirror (slot);
    updatePresetDisplay();
}

void OrbAudioProcessorEditor::stepPreset (int direction)
{
    if (! presetEntriesScanned)
        scanPresetList();

    if (presetManager == nullptr || presetEntries.empty())
        return;

    auto k = slotPresetKeys[currentSlot].trim();
    if (k.isEmpty())
        k = presetEntries.front().key;

    const auto found = std::find_if (presetEntries.begin(), presetEntries.end(),
                                     [&k] (const PresetListEntry& e) { return presetKeysEqual (e.key, k); });
    const auto i = found != presetEntries.end() ? (int) std::distance (presetEntries.begin(), found) : 0;
    const auto n = (int) presetEntries.size();
    const auto j = ((i + direction) % n + n) % n;

    loadPresetByKey (presetEntries[(size_t) j].key);
}
