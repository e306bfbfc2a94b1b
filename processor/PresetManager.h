#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <mutex>

// Outcome of a preset save or save-target check; the editor turns it into a dialog.
struct PresetResult
{
    enum Code
    {
        ok = 0,
        invalidName = 1,
        folderError = 2,
        noWriteAccess = 3,
        temporaryFileError = 4,
        writeError = 5,
        commitError = 6,
        serialiseError = 7
    };

    PresetResult (int c = ok, juce::String m = {}) : code (c), message (std::move (m)) {}

    bool wasOk() const noexcept { return code == ok; }

    int code;
    juce::String message;
};

// The per-user preset library: factory presets installed from the embedded
// texts, user presets saved as small XML files, keys such as "Factory/Default".
// Everything here runs on the message thread; nothing is ever written outside
// the library folder.
class PresetManager
{
public:
    PresetManager (juce::AudioProcessorValueTreeState& parameters,
                   const juce::String& makerFolder,
                   const juce::String& productFolder,
                   std::atomic<bool>* stateSwapFlag,
                   std::atomic<bool>* stateLoadingFlag,
                   std::function<void (const juce::String&)> onPresetLoaded);

    // True when the file was a preset and replaced the parameter state; anything
    // else (missing, a folder, not a preset) changes nothing and gives false.
    // With keepLiveBypass the plug-in's bypass stays as it is, so the host hears
    // of no bypass change.
    bool loadPresetFile (const juce::File& file, bool keepLiveBypass = false);
    bool loadDefaultPreset();

    PresetResult checkSaveTarget (const juce::File& target);
    PresetResult savePresetFile (const juce::File& target);
    PresetResult saveUserPreset (const juce::String& name);
    void writeDefaultPreset();
    bool installFactoryPreset (const juce::String& fileName, const juce::String& text, bool force);

    juce::StringArray getAllPresetNames() const;

    // The one mapping between keys and files, used by every list, load, save, step
    // and delete: a key is the file's path below the library, "/" between folders,
    // less exactly one ".lum"; a key's file has ".lum" added back. So every listed
    // file's key leads back to that file, and no key leads to two files.
    // Keys and names compare without letter case: where no file has the exact name,
    // an existing one whose name differs only in case is the one meant.
    juce::String keyForFile (const juce::File& file) const;
    juce::File resolvePresetFile (const juce::String& key) const;
    juce::File getUserPresetFile (const juce::String& name) const;

    static juce::String sanitisePresetName (const juce::String& text, juce::String& error);
    static bool isReservedWindowsName (const juce::String& upperCaseName);
    juce::StringArray getFactoryPresetFileNames() const;
    juce::String getFactoryPresetText (const juce::String& fileName) const;
    bool isValidPresetText (const juce::String& text) const;

    juce::AudioProcessorValueTreeState& parameters;
    std::atomic<bool>* stateSwapFlag = nullptr;
    std::atomic<bool>* stateLoadingFlag = nullptr;
    std::function<void (const juce::String&)> onPresetLoaded;
    juce::File presetsFolder;
    juce::File factoryFolder;
    juce::File userFolder;

    // When set, held while a loaded preset replaces the state and onPresetLoaded
    // runs: the processor's slotOperationLock, which host state calls hold too.
    std::recursive_mutex* loadLock = nullptr;

private:
    // Taken once: the live tree may be replaced from a host thread at any time.
    const juce::String stateType;

    void installFactoryPresets();

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
