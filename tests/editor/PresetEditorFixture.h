#pragma once

#include "EditorFixture.h"
#include "TestEnvironment.h"

#include "ConfirmDialog.h"
#include "PresetCalloutContent.h"
#include "PresetManager.h"
#include "PresetNameDialog.h"

// The editor over a preset library on disk in the temporary HOME: the factory
// presets as installed, an empty user folder, helpers to write preset files and
// to read and answer the editor's in-window dialogs.
class PresetEditorFixture : public EditorFixture
{
protected:
    PresetEditorFixture()
    {
        // Every test starts from the installed library alone, even when several
        // tests share one process (and so one HOME).
        for (const auto& entry : presets.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            entry.deleteRecursively();

        for (const auto& name : manager().getFactoryPresetFileNames())
            manager().installFactoryPreset (name, manager().getFactoryPresetText (name), true);

        manager().userFolder.createDirectory();
    }

    PresetManager& manager() { return *processor->presetManager; }
    juce::File userFolder() { return manager().userFolder; }
    juce::File factoryFolder() { return manager().factoryFolder; }
    juce::File userPreset (const juce::String& name) { return userFolder().getChildFile (name + ".lum"); }

    // A preset file with its drive (dB) and bypass; the other parameters take their defaults.
    static void writePreset (const juce::File& file, float driveDb, bool bypassOn = false)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<ORBParamsV1>\n"
                                           "  <PARAM id=\"bypassOn\" value=\"" + juce::String (bypassOn ? "1.0" : "0.0") + "\"/>\n"
                                           "  <PARAM id=\"orbDriveDb\" value=\"" + juce::String (driveDb) + "\"/>\n"
                                           "</ORBParamsV1>\n"));
    }

    // The drive a preset file holds, as the preset manager reads it back.
    static float driveInFile (const juce::File& file)
    {
        const auto xml = juce::parseXML (file);
        if (xml == nullptr)
            return -1.0f;

        for (const auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            if (param->getStringAttribute ("id") == "orbDriveDb")
                return (float) param->getDoubleAttribute ("value");

        return -1.0f;
    }

    // Keeps only these factory presets on disk, so lists can be written out whole.
    void keepOnlyFactoryPresets (const juce::StringArray& names)
    {
        for (const auto& file : factoryFolder().findChildFiles (juce::File::findFiles, false, "*.lum"))
            EXPECT_TRUE (names.contains (file.getFileNameWithoutExtension()) || file.deleteFile()) << file.getFileName();
    }

    // Every file and folder below HOME outside the user folder, with a hash of its
    // content: two equal snapshots mean nothing there was written or deleted.
    juce::StringArray outsideUserFolder()
    {
        juce::StringArray entries;
        for (const auto& file : OrbTest::homeFolder().findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                                      juce::File::FollowSymlinks::no))
            if (file != userFolder() && ! file.isAChildOf (userFolder()))
            {
                juce::MemoryBlock content;
                file.loadFileAsData (content);
                entries.add (file.getFullPathName() + " " + juce::String::toHexString (content.toBase64Encoding().hashCode64()));
            }
        entries.sort (false);
        return entries;
    }

    juce::String currentKey() const { return editor->slotPresetKeys[editor->currentSlot]; }

    void setCurrentKey (const juce::String& key)
    {
        editor->slotPresetKeys[editor->currentSlot] = key;
        processor->setSlotPresetName (editor->currentSlot, key);
    }

    juce::StringArray scannedKeys() const
    {
        juce::StringArray keys;
        for (const auto& entry : editor->presetEntries)
            keys.add (entry.key);
        return keys;
    }

    //==============================================================================
    // Dialogs
    template <typename Content>
    Content* openDialog() const
    {
        auto* host = dynamic_cast<LumDialog::EmbeddedDialogHost*> (editor->topEmbeddedDialog.getComponent());
        return host != nullptr ? dynamic_cast<Content*> (host->getContent()) : nullptr;
    }

    // "Title: message" of the open question or notice; empty when there is none.
    juce::String openQuestion() const
    {
        auto* dialog = openDialog<LumDialog::ConfirmContent>();
        return dialog != nullptr ? dialog->titleLabel.getText() + ": " + dialog->messageLabel.getText() : juce::String();
    }

    // The button texts of the open question, "" for a hidden cancel button.
    juce::String openQuestionButtons() const
    {
        auto* dialog = openDialog<LumDialog::ConfirmContent>();
        if (dialog == nullptr)
            return {};

        return dialog->confirmButton.getButtonText() + "|"
             + (dialog->cancelButton.isVisible() ? dialog->cancelButton.getButtonText() : juce::String());
    }

    // Presses a dialog button and lets the dialog finish: it closes, or the next opens.
    void press (juce::Button& button)
    {
        auto* before = editor->topEmbeddedDialog.getComponent();
        button.triggerClick();
        EXPECT_TRUE (UiTest::waitUntil ([&] { return editor->topEmbeddedDialog.getComponent() != before; }));
    }

    void answerQuestion (bool confirm)
    {
        auto* dialog = openDialog<LumDialog::ConfirmContent>();
        ASSERT_NE (dialog, nullptr);
        press (confirm ? dialog->confirmButton : dialog->cancelButton);
    }

    // Opens the save flow and answers the name dialog with `name`.
    void saveAs (const juce::String& name)
    {
        editor->promptSavePreset();
        auto* dialog = openDialog<LumDialog::PresetNameContent>();
        ASSERT_NE (dialog, nullptr);
        dialog->textEditor.setText (name);
        press (dialog->confirmButton);
    }

    //==============================================================================
    // The preset browser
    juce::CallOutBox* browserBox() const { return dynamic_cast<juce::CallOutBox*> (editor->presetCallout.getComponent()); }

    LumDialog::PresetCalloutContent* browserList() const
    {
        if (auto* box = browserBox())
            for (auto* child : box->getChildren())
                if (auto* list = dynamic_cast<LumDialog::PresetCalloutContent*> (child))
                    return list;

        return nullptr;
    }

    // Clicks a visible row of the open browser, as the list box reports a click.
    void clickBrowserRow (int row)
    {
        auto* list = browserList();
        ASSERT_NE (list, nullptr);
        list->listBoxItemClicked (row, UiTest::mouseEvent (*list, 10.0f, 10.0f, UiTest::leftButton()));
    }

    int browserRowIndex (int kind, const juce::String& name = {}) const
    {
        const auto& rows = browserList()->getVisibleRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == kind && (name.isEmpty() || rows[i].name == name))
                return (int) i;
        return -1;
    }

    const juce::File presets = OrbTest::presetsFolder();
};
