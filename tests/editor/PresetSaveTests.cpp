/*
 * Each test drives the editor through fixture helpers: it sets the current key, opens a dialog
 * with saveAs or a prompt call, reads the open question's text and buttons, and answers it. Then
 * it checks the user folder's files, the slot's key and dirty flag, and parameter values. A
 * question has to be answered before the next step, and the embedded dialog count coming back to
 * zero shows that it closed. Apart from the dialog tests, describeSaveFailure is checked on its
 * own as a table from code to title and message.
 */
#include "PresetEditorFixture.h"

#include "PresetSaveFailure.h"

// Saving, overwriting and deleting presets through the editor's dialogs, on real files.

namespace
{
// This is the title and message of failure code 1 in the table below, joined by ": ", which is the
// form openQuestion gives them in.
const juce::String invalidNameNotice
    = "Invalid Name: That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces.";

// Lists every file and folder below the given folder, recursively, as paths relative to it. The
// tests join these into one string and compare it exactly.
juce::StringArray fileNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
        names.add (file.getRelativePathFrom (folder));
    // The sort is case-sensitive, so 'L' (0x4C) sorts before 'l' (0x6C), and "Lead.LUM" always
    // comes before "Lead.lum".
    names.sort (false);
    return names;
}
} // namespace

using PresetSaveTest = PresetEditorFixture;

TEST_F (PresetSaveTest, SaveDialogOffersTheCurrentUserPresetsName)
{
    // Each pair is a current key and the name the dialog should offer. Only a key under "User/"
    // gives its last path segment, and that holds at any depth. Factory keys in any case, and the
    // empty key, offer "My Preset". " Lead " has no category and comes back trimmed. "User/" with
    // nothing after it is offered exactly as it stands.
    const std::pair<const char*, const char*> cases[] = {
        { "Factory/Rat Parade", "My Preset" },
        { "factory/Lead", "My Preset" },
        { "User/Lead", "Lead" },
        { "User/Live/Lead", "Lead" },
        { " Lead ", "Lead" },
        { "User/", "User/" },
        { "", "My Preset" },
    };

    for (const auto& [key, offered] : cases)
    {
        setCurrentKey (key);
        editor->promptSavePreset();

        auto* dialog = openDialog<LumDialog::PresetNameContent>();
        ASSERT_NE (dialog, nullptr) << key;
        EXPECT_EQ (dialog->titleLabel.getText(), "Save Preset");
        EXPECT_EQ (dialog->promptLabel.getText(), "Enter a name for the new preset");
        EXPECT_EQ (dialog->textEditor.getText(), offered) << key;

        // Cancelling closes the dialog before the next case opens a new one. The check at the end
        // shows that cancelling never writes a file.
        press (dialog->cancelButton);
        EXPECT_EQ (editor->embeddedDialogCount, 0);
    }

    EXPECT_TRUE (fileNames (userFolder()).isEmpty());
}

TEST_F (PresetSaveTest, SavingUnderANewNameWritesTheCleanedNameAndLoadsIt)
{
    // Scanning first means the key found at the end can only have been added by the save's own
    // rescan.
    editor->scanPresetList();
    set ("orbDriveDb", 12.5f);

    // The typed name has surrounding spaces, reserved characters and the preset extension. It is
    // written as "My Preset.lum", so none of them reach the file name and the extension is not
    // doubled.
    saveAs ("  My:Preset?.lum ");

    EXPECT_EQ (editor->embeddedDialogCount, 0);
    EXPECT_EQ (fileNames (userFolder()).joinIntoString ("|"), "My Preset.lum");
    EXPECT_FLOAT_EQ (driveInFile (userPreset ("My Preset")), 12.5f);
    EXPECT_EQ (currentKey(), "User/My Preset");
    EXPECT_EQ (processor->slotPresetNames[0], "User/My Preset");
    EXPECT_FALSE (processor->slotDirty[0]);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " My Preset ");
    EXPECT_TRUE (editor->presetFlash.isVisible());
    EXPECT_TRUE (scannedKeys().contains ("User/My Preset")); // the list was scanned again
}

TEST_F (PresetSaveTest, AnExistingNameIsOverwrittenOnlyWhenConfirmed)
{
    writePreset (userPreset ("Lead"), 7.0f);
    editor->loadPresetByKey ("Factory/Rat Parade");
    set ("orbDriveDb", 25.0f);
    // This snapshot is taken before any save, and the last check compares it again to show that
    // nothing changed outside the user folder.
    const auto outside = outsideUserFolder();

    // Spaces around the name do not make it another preset.
    saveAs (" Lead ");
    EXPECT_EQ (openQuestion(), "Overwrite Preset: \"Lead\" already exists. Overwrite it?");
    EXPECT_EQ (openQuestionButtons(), "OVERWRITE|CANCEL");
    // Answering false is CANCEL. The file keeps its 7.0, the factory key stays, and the slot
    // remains dirty.
    answerQuestion (false);

    EXPECT_EQ (editor->embeddedDialogCount, 0);
    EXPECT_FLOAT_EQ (driveInFile (userPreset ("Lead")), 7.0f);
    EXPECT_EQ (currentKey(), "Factory/Rat Parade");
    EXPECT_TRUE (processor->slotDirty[0]);

    saveAs ("Lead");
    // Answering true is OVERWRITE. The saved key becomes current and the slot is no longer dirty.
    answerQuestion (true);

    EXPECT_EQ (editor->embeddedDialogCount, 0);
    EXPECT_FLOAT_EQ (driveInFile (userPreset ("Lead")), 25.0f);
    EXPECT_EQ (currentKey(), "User/Lead");
    EXPECT_FALSE (processor->slotDirty[0]);
    EXPECT_EQ (fileNames (userFolder()).joinIntoString ("|"), "Lead.lum"); // no temporary file left
    EXPECT_EQ (outsideUserFolder(), outside);
}

TEST_F (PresetSaveTest, ANameDifferingOnlyInCaseOverwritesTheExistingPreset)
{
    writePreset (userPreset ("Lead"), 7.0f);
    set ("orbDriveDb", 25.0f);

    // The question names the file's existing spelling, and afterwards the file and the key keep
    // "Lead", not the typed "lEAD".
    saveAs ("lEAD");
    EXPECT_EQ (openQuestion(), "Overwrite Preset: \"Lead\" already exists. Overwrite it?");
    answerQuestion (true);

    EXPECT_EQ (fileNames (userFolder()).joinIntoString ("|"), "Lead.lum");
    EXPECT_FLOAT_EQ (driveInFile (userPreset ("Lead")), 25.0f);
    EXPECT_EQ (currentKey(), "User/Lead");
}

// A hand-copied "Lead.LUM" is no preset of the library, whose listing takes ".lum"
// only: saving "Lead" writes a new preset beside it without asking and leaves it alone.
TEST_F (PresetSaveTest, AFileWithACapitalExtensionIsNeitherAskedAboutNorOverwritten)
{
    const auto capital = userFolder().getChildFile ("Lead.LUM");
    writePreset (capital, 7.0f);
    juce::MemoryBlock before;
    ASSERT_TRUE (capital.loadFileAsData (before));
    set ("orbDriveDb", 25.0f);

    saveAs ("Lead");

    // An empty string means no question is open: the save went through without asking.
    EXPECT_EQ (openQuestion(), "");
    // Both files are listed, the new lowercase one beside the untouched capital one.
    EXPECT_EQ (fileNames (userFolder()).joinIntoString ("|"), "Lead.LUM|Lead.lum");
    EXPECT_FLOAT_EQ (driveInFile (userPreset ("Lead")), 25.0f);
    EXPECT_EQ (currentKey(), "User/Lead");
    juce::MemoryBlock after;
    ASSERT_TRUE (capital.loadFileAsData (after));
    EXPECT_EQ (after, before);
}

TEST_F (PresetSaveTest, UnusableNamesSaveNothingAndSayWhy)
{
    // The cases are dots only, spaces only, a reserved device name bare and with the extension,
    // reserved characters only, and nothing at all. Each is refused with the code 1 notice and a
    // single OK button.
    for (const auto* typed : { "...", "   ", "con", "LPT1.lum", " ?*: ", "" })
    {
        saveAs (typed);
        EXPECT_EQ (openQuestion(), invalidNameNotice) << typed;
        EXPECT_EQ (openQuestionButtons(), "OK|") << typed;
        // This dismisses the notice so the next name starts with no dialog open.
        answerQuestion (true);
        EXPECT_EQ (editor->embeddedDialogCount, 0);
    }

    EXPECT_TRUE (fileNames (userFolder()).isEmpty());
    EXPECT_EQ (currentKey(), "Factory/Default");
}

TEST_F (PresetSaveTest, FailedSavesShowTheirOwnNoticeAndChangeNothing)
{
    set ("orbDriveDb", 25.0f);
    const auto outside = outsideUserFolder();

    // A name the manager refuses (the dialog's cleaning never lets one through).
    editor->savePresetNamed ("Factory/Sneaky");
    EXPECT_EQ (openQuestion(), invalidNameNotice);
    answerQuestion (true);

    // A temporary file name too long for the file system.
    editor->savePresetNamed (juce::String::repeatedString ("n", 250));
    EXPECT_EQ (openQuestion(), "Temporary File Error: A temporary preset file could not be created.");
    answerQuestion (true);

    // A folder in the way of the preset file.
    ASSERT_TRUE (userPreset ("Blocked").getChildFile ("keep").create());
    editor->savePresetNamed ("Blocked");
    EXPECT_EQ (openQuestion(), "Commit Error: The preset file could not replace the target file.");
    answerQuestion (true);

    // The user folder is a file.
    ASSERT_TRUE (userFolder().deleteRecursively());
    ASSERT_TRUE (userFolder().create());
    saveAs ("Fresh");
    EXPECT_EQ (openQuestion(), "Preset Folder Error: The preset folder could not be created.");
    EXPECT_EQ (openQuestionButtons(), "OK|");
    answerQuestion (true);

    // After all four failures the slot still has its old key, is still dirty, and keeps the
    // unsaved value.
    EXPECT_EQ (currentKey(), "Factory/Default");
    EXPECT_TRUE (processor->slotDirty[0]);
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), 25.0f);
    EXPECT_EQ (outsideUserFolder(), outside);
}

TEST (PresetSaveFailure, EveryCodeHasItsTitleAndMessage)
{
    // Codes 1 to 7 each have their own title. Codes outside that range, such as 8 and -1, fall
    // back to "Save Failed" with an empty message.
    const std::tuple<int, const char*, const char*> cases[] = {
        { 1, "Invalid Name", "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces." },
        { 2, "Preset Folder Error", "The preset folder could not be created." },
        { 3, "No Write Access", "This preset location is not writable. Check folder permissions." },
        { 4, "Temporary File Error", "A temporary preset file could not be created." },
        { 5, "Write Error", "The preset data could not be written to disk." },
        { 6, "Commit Error", "The preset file could not replace the target file." },
        { 7, "Save Failed", "The preset could not be saved." },
        { 8, "Save Failed", "" },
        { -1, "Save Failed", "" },
    };

    for (const auto& [code, title, message] : cases)
    {
        const auto text = describeSaveFailure (code);
        EXPECT_EQ (text.title, title) << code;
        EXPECT_EQ (text.message, message) << code;
    }
}

//==============================================================================
using PresetDeleteTest = PresetEditorFixture;

TEST_F (PresetDeleteTest, AUserPresetIsDeletedOnlyWhenConfirmed)
{
    writePreset (userPreset ("Lead"), 7.0f);
    writePreset (userPreset ("Other"), 8.0f);
    editor->loadPresetByKey ("User/Lead");
    // Scanning first makes the later check that the deleted key is gone from the list meaningful.
    editor->scanPresetList();

    editor->promptDeletePreset();
    EXPECT_EQ (openQuestion(), "Delete Preset: Are you sure you want to permanently delete\n\"User/Lead\"?");
    EXPECT_EQ (openQuestionButtons(), "DELETE|CANCEL");
    // Cancelling keeps the file, the key, and the loaded value 7.0.
    answerQuestion (false);

    EXPECT_TRUE (userPreset ("Lead").existsAsFile());
    EXPECT_EQ (currentKey(), "User/Lead");
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), 7.0f);

    editor->promptDeletePreset();
    answerQuestion (true);

    // Confirming removes only Lead.lum. The slot falls back to "Factory/Default", and the 18.0
    // read afterwards comes from that fallback load.
    EXPECT_EQ (editor->embeddedDialogCount, 0);
    EXPECT_EQ (fileNames (userFolder()).joinIntoString ("|"), "Other.lum");
    EXPECT_FALSE (scannedKeys().contains ("User/Lead"));
    EXPECT_EQ (currentKey(), "Factory/Default");
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), 18.0f);
}

TEST_F (PresetDeleteTest, FactoryPresetsAndNoPresetAreRefusedWithANotice)
{
    // These keys are refused before any confirmation, so only an OK notice shows. The factory
    // check ignores case, as "factory/rat parade" shows.
    const std::pair<const char*, const char*> cases[] = {
        { "Factory/Rat Parade", "Delete Preset: Factory presets cannot be deleted." },
        { "factory/rat parade", "Delete Preset: Factory presets cannot be deleted." },
        { "", "Delete Preset: No preset selected. Select a preset to delete." },
    };

    for (const auto& [key, notice] : cases)
    {
        setCurrentKey (key);
        editor->promptDeletePreset();
        EXPECT_EQ (openQuestion(), notice) << key;
        EXPECT_EQ (openQuestionButtons(), "OK|") << key;
        answerQuestion (true);
        EXPECT_EQ (editor->embeddedDialogCount, 0);
    }

    // The fixed count of 14 checks that no entry was removed from the factory folder.
    EXPECT_EQ (fileNames (factoryFolder()).size(), 14);
}

TEST_F (PresetDeleteTest, RefusedOrImpossibleDeletesKeepTheFileAndTheSlot)
{
    // Outside the user folder: next to the library, and behind a link inside it.
    const auto outside = presets.getParentDirectory().getChildFile ("Outside.lum");
    writePreset (outside, 9.0f);
    const auto elsewhere = OrbTest::homeFolder().getChildFile ("elsewhere");
    writePreset (elsewhere.getChildFile ("Victim.lum"), 9.0f);
    // The link named "Linked" inside the user folder points to a folder outside it, so
    // "User/Linked/Victim" looks like a user path but leads elsewhere.
    ASSERT_TRUE (elsewhere.createSymbolicLink (userFolder().getChildFile ("Linked"), false));
    const auto outsideBefore = outsideUserFolder();

    // The cases are a bare name without a category, a path that climbs out with "..", a path
    // through the link, and a user key with no file. Unlike factory keys, each of these is
    // confirmed first and refused afterwards.
    const std::pair<const char*, const char*> cases[] = {
        { "Rat Parade", "Delete Preset: Only presets in the user preset folder can be deleted." }, // a bare name of a factory file
        { "User/../../Outside", "Delete Preset: Only presets in the user preset folder can be deleted." },
        { "User/Linked/Victim", "Delete Preset: Only presets in the user preset folder can be deleted." },
        { "User/Gone", "Delete Preset: The preset file could not be found." },
    };

    for (const auto& [key, notice] : cases)
    {
        setCurrentKey (key);
        // Setting 30.0 before each case lets the check after the refusal show that no preset was
        // reloaded.
        set ("orbDriveDb", 30.0f);

        editor->promptDeletePreset();
        EXPECT_EQ (openQuestion(), "Delete Preset: Are you sure you want to permanently delete\n\"" + juce::String (key) + "\"?");
        answerQuestion (true);

        // This second question is the refusal that follows the confirmation.
        EXPECT_EQ (openQuestion(), notice) << key;
        answerQuestion (true);
        EXPECT_EQ (currentKey(), key);
        EXPECT_FLOAT_EQ (get ("orbDriveDb"), 30.0f) << key;
    }

    EXPECT_EQ (outsideUserFolder(), outsideBefore);
    EXPECT_TRUE (factoryFolder().getChildFile ("Rat Parade.lum").existsAsFile());
    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_TRUE (elsewhere.getChildFile ("Victim.lum").existsAsFile());
}

//==============================================================================
TEST_F (PresetSaveTest, ClosingTheEditorWithADialogOpenRunsNoLateAnswer)
{
    writePreset (userPreset ("Lead"), 7.0f);
    set ("orbDriveDb", 25.0f);

    saveAs ("Lead");
    // The overwrite question is reached through the editor's top embedded dialog so that the test
    // can close it directly, the way pressing Return does.
    auto* overwrite = dynamic_cast<LumDialog::EmbeddedDialogHost*> (editor->topEmbeddedDialog.getComponent());
    ASSERT_NE (overwrite, nullptr);
    overwrite->close (1); // Return: the answer is posted...
    closeEditor();        // ...and the editor goes first
    // Running the message loop delivers the posted answer after the editor is gone. The file
    // keeping 7.0 and the slot keeping its key show that the answer was dropped.
    runMessageLoop (50);

    EXPECT_FLOAT_EQ (driveInFile (userPreset ("Lead")), 7.0f);
    EXPECT_EQ (processor->slotPresetNames[0], "Factory/Default");

    // The same with the name dialog and a delete question simply left open.
    createEditor();
    editor->promptSavePreset();
    closeEditor();
    createEditor();
    setCurrentKey ("User/Lead");
    editor->promptDeletePreset();
    closeEditor();
    runMessageLoop (50);
    EXPECT_TRUE (userPreset ("Lead").existsAsFile());
}

//==============================================================================
// Every name the save dialog takes is stored under a key that leads back to the
// file just written, whatever other preset a looser reading of the key would hit.
TEST_F (PresetSaveTest, ASavedPresetsKeyLoadsAndDeletesExactlyTheFileWritten)
{
    struct Case
    {
        const char* typed;
        const char* written;  // the file in the user folder, "" when the name is refused
        const char* key;      // the key the slot stores
        const char* namesake; // another user preset a looser reading might reach
    };

    // "Lead.lum" drops its typed extension and lands on the same file as "Lead". "Lead.lum.lum"
    // keeps one ".lum" in its key. In "x.LUM.lum" only the lowercase ending counts as the
    // extension. A leading dot becomes "_", and "CON.lum" is refused.
    const Case cases[] = {
        { "Lead", "Lead.lum", "User/Lead", "Lead.lum.lum" },
        { "Lead.lum", "Lead.lum", "User/Lead", "Lead.lum.lum" },
        { "Lead.lum.lum", "Lead.lum.lum", "User/Lead.lum", "Lead.lum" },
        { "x.LUM.lum", "x.LUM.lum", "User/x.LUM", "x.lum" },
        { "a.lum.lum.lum", "a.lum.lum.lum", "User/a.lum.lum", "a.lum.lum" },
        { ".hidden", "_hidden.lum", "User/_hidden", "hidden.lum" },
        { ". dot", "_ dot.lum", "User/_ dot", "dot.lum" },
        { "CON.lum", "", "", "CON.lum" },
    };

    for (const auto& c : cases)
    {
        // Each case runs once beside its namesake and once alone, so resolving the key cannot
        // depend on whether the namesake exists.
        for (const bool withNamesake : { true, false })
        {
            SCOPED_TRACE (juce::String (c.typed) + (withNamesake ? " beside its namesake" : " alone"));
            // Each run starts with a fresh, empty user folder, so the exact listings below hold.
            ASSERT_TRUE (userFolder().deleteRecursively() && userFolder().createDirectory());
            // Loading the default first keeps the key from the previous run out of the slot.
            editor->loadPresetByKey ("Factory/Default");

            juce::MemoryBlock namesakeBytes;
            if (withNamesake)
            {
                writePreset (userFolder().getChildFile (c.namesake), 7.0f);
                ASSERT_TRUE (userFolder().getChildFile (c.namesake).loadFileAsData (namesakeBytes));
            }
            // This is the listing expected once the saved file is deleted or was never written:
            // the namesake alone, or nothing.
            const auto namesakeOnly = withNamesake ? juce::String (c.namesake) : juce::String();

            set ("orbDriveDb", 25.0f);
            saveAs (c.typed);

            if (juce::String (c.written).isEmpty())
            {
                EXPECT_EQ (openQuestion(), invalidNameNotice);
                answerQuestion (true);
                EXPECT_EQ (fileNames (userFolder()).joinIntoString ("|"), namesakeOnly);
                continue;
            }

            // The open question, if there is one, is printed so that an unexpected refusal shows
            // its reason.
            ASSERT_EQ (editor->embeddedDialogCount, 0) << openQuestion();
            const auto written = userFolder().getChildFile (c.written);
            EXPECT_FLOAT_EQ (driveInFile (written), 25.0f);
            EXPECT_EQ (currentKey(), c.key);
            EXPECT_EQ (processor->slotPresetNames[0], c.key);
            // The manager resolves the stored key to exactly the file just written, not to the
            // namesake.
            EXPECT_EQ (manager().resolvePresetFile (c.key), written);
            EXPECT_TRUE (scannedKeys().contains (c.key));

            // The save's own reload kept the saved sound, and loading the key again gives it back.
            EXPECT_FLOAT_EQ (get ("orbDriveDb"), 25.0f);
            EXPECT_FALSE (processor->slotDirty[0]);
            // Changing the value to 3.0 means the reload that follows must read 25.0 back from the
            // file.
            set ("orbDriveDb", 3.0f);
            editor->loadPresetByKey (currentKey());
            EXPECT_FLOAT_EQ (get ("orbDriveDb"), 25.0f);
            EXPECT_EQ (currentKey(), c.key);

            // Deleting the current preset removes that file and nothing else.
            editor->promptDeletePreset();
            EXPECT_EQ (openQuestion(), "Delete Preset: Are you sure you want to permanently delete\n\"" + juce::String (c.key) + "\"?");
            answerQuestion (true);
            EXPECT_EQ (fileNames (userFolder()).joinIntoString ("|"), namesakeOnly);

            if (withNamesake)
            {
                juce::MemoryBlock after;
                ASSERT_TRUE (userFolder().getChildFile (c.namesake).loadFileAsData (after));
                // The namesake's bytes are unchanged, so the delete neither touched nor rewrote
                // it.
                EXPECT_EQ (after, namesakeBytes);
            }
        }
    }
}
