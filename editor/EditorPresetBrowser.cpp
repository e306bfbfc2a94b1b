/*
 * Builds and runs the preset browser call-out that opens below the preset bar. showPresetBrowser
 * groups the scanned preset entries by folder and flattens them into category, preset and action
 * rows. It sizes the box from the rows that expanded categories show, then launches it with load,
 * save and delete callbacks that reach the editor through safe pointers. While the box is open,
 * the three preset bar buttons are locked in hover; closing the box, a change in its visibility or
 * its deletion releases that lock. togglePresetBrowser pairs each close with a reopen guard, so a
 * toggle within reopenGuardMs of a close does nothing.
 */
#include "OrbAudioProcessorEditor.h"

#include "CallOutLauncher.h"
#include "MillisecondClock.h"
#include "PresetCalloutContent.h"
#include "X11Focus.h"

#include <algorithm>

// The preset browser call-out under the preset bar.

namespace
{
constexpr int browserWidth = 406;
// Taken from the content class, so the height worked out here matches the rows it lays out.
constexpr int rowHeight = LumDialog::PresetCalloutContent::rowHeight;
constexpr int maxRowsHeight = 392;
constexpr int offsetFromPreviousButton = -80;
constexpr int gapBelowNameButton = 6;
constexpr int fadeInMs = 150;
constexpr juce::uint32 reopenGuardMs = 220;
// Only a capacity hint for the row vector; more rows still fit.
constexpr size_t reservedRows = 256;

using EditorPointer = juce::Component::SafePointer<OrbAudioProcessorEditor>;

// `before` is passed straight to std::sort, so it must be a strict ordering on keys.
void sortByKey (std::vector<PresetListEntry>& entries, bool (*before) (const juce::String&, const juce::String&))
{
    std::sort (entries.begin(), entries.end(),
               [before] (const PresetListEntry& a, const PresetListEntry& b) { return before (a.key, b.key); });
}

// Rows that take room: every header, separator and action row, and the presets
// of expanded categories.
int countVisibleRows (const std::vector<PresetCalloutRow>& rows, const std::map<juce::String, bool>& expanded)
{
    int count = 0;
    // `shown` carries the expanded state of the latest category to the preset rows after it.
    // Presets before any category count, and a category missing from the map counts as expanded.
    // Example: [A collapsed, p1, p2, B absent, p3, separator, save, delete] gives 6.
    bool shown = true;

    for (const auto& row : rows)
    {
        if (row.kind == PresetCalloutRow::category)
        {
            const auto found = expanded.find (row.name);
            shown = found == expanded.end() || found->second;
        }

        if (row.kind != PresetCalloutRow::preset || shown)
            ++count;
    }

    return count;
}
} // namespace

// Keys that split go to their folder, shown by the part after the last slash; other keys stay
// ungrouped under their full key. Example: "Factory/Bass/Deep" goes to folder "Factory" with name
// "Deep".
PresetGroups OrbAudioProcessorEditor::groupPresetEntries() const
{
    PresetGroups groups;

    for (const auto& entry : presetEntries)
    {
        juce::String folder, name;
        if (splitPresetKey (entry.key, folder, name))
            groups.byFolder[folder].push_back ({ entry.key, name, entry.isFactory });
        else
            groups.ungrouped.push_back (entry);
    }

    for (auto& [folder, entries] : groups.byFolder)
    {
        // The factory default leads its folder; everything else reads alphabetically.
        const auto isDefault = [factoryGroup = folder == "Factory"] (const PresetListEntry& e)
        {
            return factoryGroup && presetKeysEqual (e.key, "Factory/Default");
        };

        std::sort (entries.begin(), entries.end(), [&isDefault] (const PresetListEntry& a, const PresetListEntry& b)
        {
            if (isDefault (a) != isDefault (b))
                return isDefault (a);

            return lowerCaseNaturallyBefore (a.displayName, b.displayName);
        });
    }

    // showPresetBrowser sorts this list again without case, so that order wins there.
    sortByKey (groups.ungrouped, naturallyBefore);

    // With no entries at all, a lone Default entry keeps the browser from being empty.
    if (groups.ungrouped.empty() && groups.byFolder.empty())
        groups.ungrouped.push_back ({ "Factory/Default", "Default", true });

    return groups;
}

void OrbAudioProcessorEditor::showPresetBrowser()
{
    // The box takes the keyboard focus, which nothing off screen can have.
    if (isClosing || ! isShowing())
        return;

    closeStateMenu();

    // The list is scanned lazily, on the first opening that needs it.
    if (! presetEntriesScanned)
        scanPresetList();

    auto groups = groupPresetEntries();

    juce::StringArray categories;
    for (const auto& group : groups.byFolder)
        categories.add (group.first);

    std::sort (categories.begin(), categories.end(), lowerCaseNaturallyBefore);
    // indexOf gives -1 when there is no Factory folder and 0 when it already leads, so only a
    // positive index is moved to the top.
    if (const auto factory = categories.indexOf ("Factory"); factory > 0)
        categories.move (factory, 0);

    sortByKey (groups.ungrouped, lowerCaseNaturallyBefore);

    const auto slot = activeSlotInSync();
    const auto currentKey = slotPresetKeys[slot].trim();
    const auto presetRow = [&currentKey] (const PresetListEntry& entry)
    {
        // The row whose key matches the active slot's trimmed key is marked as the current one.
        return PresetCalloutRow { PresetCalloutRow::preset, entry.key, entry.displayName,
                                  presetKeysEqual (entry.key, currentKey), isFactoryPresetKey (entry.key) };
    };

    std::vector<PresetCalloutRow> rows;
    rows.reserve (reservedRows);

    for (const auto& category : categories)
    {
        // The folder key is kept as the row name, so the expanded map is keyed by folder; only the
        // label is upper-cased.
        rows.push_back ({ PresetCalloutRow::category, category, category.toUpperCase(), false, false });
        for (const auto& entry : groups.byFolder[category])
            rows.push_back (presetRow (entry));
    }

    if (! groups.ungrouped.empty())
    {
        // Ungrouped entries come last, under their own category.
        rows.push_back ({ PresetCalloutRow::category, "User Presets", juce::String ("User Presets").toUpperCase(), false, false });
        for (const auto& entry : groups.ungrouped)
            rows.push_back (presetRow (entry));
    }

    // The separator, save and delete rows are always appended, even with no presets.
    for (const auto kind : { PresetCalloutRow::separator, PresetCalloutRow::saveRow, PresetCalloutRow::deleteRow })
        rows.push_back ({ kind, {}, {}, false, false });

    // A factory key disables the delete row; any other key, even an empty one, enables it.
    const auto canDelete = ! isFactoryPresetKey (slotPresetKeys[slot]);
    // The row area is capped at maxRowsHeight before the 8 is added, so the box is never taller
    // than 400. Example: 5 visible rows give 5 × rowHeight + 8 while that product stays under 392.
    const auto height = std::min (rowHeight * countVisibleRows (rows, presetCategoryExpanded), maxRowsHeight) + 8;

    // The save and delete rows close the browser before their dialogs open.
    const auto dismissBrowser = [] (OrbAudioProcessorEditor& editor)
    {
        if (auto* box = dynamic_cast<juce::CallOutBox*> (editor.presetCallout.getComponent()))
            box->dismiss();
    };

    // Each callback captures a SafePointer and does nothing once the editor is gone. The content
    // gets a pointer to presetCategoryExpanded, so expand and collapse state lives in the editor
    // across openings.
    auto content = std::make_unique<LumDialog::PresetCalloutContent> (
        std::move (rows),
        [editor = EditorPointer (this)] (const juce::String& key)
        {
            if (editor != nullptr)
                editor->loadPresetByKey (key);
        },
        [editor = EditorPointer (this), dismissBrowser]
        {
            if (editor == nullptr)
                return;

            dismissBrowser (*editor);
            editor->promptSavePreset();
        },
        [editor = EditorPointer (this), dismissBrowser]
        {
            if (editor == nullptr)
                return;

            dismissBrowser (*editor);
            editor->promptDeletePreset();
        },
        canDelete, &presetCategoryExpanded);

    // These buttons keep their hover while the box is open; releasePresetBarHoverLock undoes both
    // settings.
    for (auto* button : { &previousPresetButton, &presetNameButton, &nextPresetButton })
        button->getProperties().set ("menuHoverLock", true);
    for (auto* button : { &previousPresetButton, &presetNameButton, &nextPresetButton })
        button->setHoverTarget (1.0f);

    // The box sits 80 left of the previous button and 6 below the name button. It is launched
    // against a 1-pixel-high strip at the name button's bottom edge.
    const auto x = previousPresetButton.getX() + offsetFromPreviousButton;
    const auto areaTop = presetNameButton.getBottom();
    const auto y = areaTop + gapBelowNameButton;
    content->setSize (browserWidth, height);

    auto& box = launchCallOut (std::move (content), { x, areaTop, browserWidth, 1 }, *this, isInHostWindow(),
                               mayTakeKeyboardFocus());

    // The look-and-feel is only replaced when it differs from the editor's call-out one.
    if (&box.getLookAndFeel() != calloutLookAndFeel.get())
        box.setLookAndFeel (calloutLookAndFeel.get());
    box.setArrowSize (0.0f);
    // Registering the editor as a listener lets componentVisibilityChanged and
    // componentBeingDeleted hear about this box.
    box.addComponentListener (this);
    box.setSize (browserWidth, height);

    // Must be set before positionPresetBrowser, which finds the box through presetCallout.
    presetCallout = &box;
    positionPresetBrowser (x, y);

    // The framework may move the box again while it settles; it is pinned twice more.
    for (const auto delayMs : { 1, 16 })
        juce::Timer::callAfterDelay (delayMs, [editor = EditorPointer (this), safeBox = juce::Component::SafePointer<juce::Component> (&box), x, y]
        {
            // A late repin acts only while this same box is still the current call-out; after a
            // close or a reopen it does nothing.
            if (editor != nullptr && safeBox != nullptr && editor->presetCallout.getComponent() == safeBox.getComponent())
                editor->positionPresetBrowser (x, y);
        });

    // The box starts transparent and fades in over fadeInMs.
    box.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&box, fadeInMs);

    updateZOrder();
}

// The pin is given in editor coordinates. It is turned into the box's parent coordinates, or into
// screen coordinates when the box has no parent, and then handed to the list as well.
void OrbAudioProcessorEditor::positionPresetBrowser (int x, int y)
{
    auto* box = presetCallout.getComponent();
    if (box == nullptr)
        return;

    const juce::Point<int> pin (x, y);
    const auto p = box->getParentComponent() != nullptr ? box->getParentComponent()->getLocalPoint (this, pin)
                                                         : localPointToGlobal (pin);
    box->setTopLeftPosition (p);

    // The list keeps the box there when it resizes itself.
    for (auto* child : box->getChildren())
        if (auto* list = dynamic_cast<LumDialog::PresetCalloutContent*> (child))
            list->setCalloutPosition (p);
}

void OrbAudioProcessorEditor::closePresetBrowser()
{
    // Off the message thread the box is not touched; only the pointer is dropped.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        presetCallout = nullptr;
        return;
    }

    if (auto* box = dynamic_cast<juce::CallOutBox*> (presetCallout.getComponent()))
    {
        // The animation is cancelled first so a running fade-in cannot act on a dismissed box. The
        // listener is removed so the dismissal does not call back into componentBeingDeleted, and
        // the editor's look-and-feel is detached from the box.
        juce::Desktop::getInstance().getAnimator().cancelAnimation (box, true);
        box->removeComponentListener (this);
        box->setLookAndFeel (nullptr);
        box->dismiss();
    }

    presetCallout = nullptr;
    // The pointer is cleared first, so the "box still showing" check in releasePresetBarHoverLock
    // does not stop the release.
    releasePresetBarHoverLock();
}

void OrbAudioProcessorEditor::togglePresetBrowser()
{
    if (isClosing)
        return;

    if (presetCallout != nullptr)
    {
        closePresetBrowser();
        // Each close starts the reopen guard that showPresetBrowser's caller checks here.
        blockPresetBrowserReopen();
    }
    else if (! isPresetBrowserReopenBlocked())
    {
        showPresetBrowser();
    }
}

bool OrbAudioProcessorEditor::isPresetBrowserReopenBlocked() const
{
    // 0 is no guard. Taken as a wrapped difference, the time left holds across
    // the counter's wrap, and a guard that has run out never blocks again.
    const auto remaining = presetBrowserReopenTime - getMillisecondClock();
    // Example with the guard set at now + 220: at now + 100, remaining is 120 and the reopen is
    // blocked. At now + 220, remaining is 0 and it is allowed. At now + 300, remaining wraps to a
    // huge value and is allowed again.
    return presetBrowserReopenTime != 0 && remaining != 0 && remaining <= reopenGuardMs;
}

void OrbAudioProcessorEditor::blockPresetBrowserReopen()
{
    // jmax keeps 0 meaning "no guard" even when the clock plus 220 wraps to exactly 0.
    presetBrowserReopenTime = juce::jmax (getMillisecondClock() + reopenGuardMs, (juce::uint32) 1);
}

void OrbAudioProcessorEditor::releasePresetBarHoverLock()
{
    // While the browser box is still on screen, the lock stays.
    if (auto* box = dynamic_cast<juce::CallOutBox*> (presetCallout.getComponent()); box != nullptr && box->isShowing())
        return;

    // Asked of the X server, also from a timer: the guard keeps a click that comes in
    // meanwhile from waiting.
    const auto mouse = []
    {
        const X11Focus::ScopedServerQueries queries;
        return juce::Desktop::getMousePosition();
    }();

    for (auto* button : { &previousPresetButton, &presetNameButton, &nextPresetButton })
        button->getProperties().set ("menuHoverLock", false);

    // A button under the mouse keeps its hover, as if it had just been entered.
    for (auto* button : { &previousPresetButton, &presetNameButton, &nextPresetButton })
        if (! button->getScreenBounds().contains (mouse))
            button->setHoverTarget (0.0f);
}

// Reacts only to call-out boxes. The release is deferred by 1 ms and skipped if the editor has
// been deleted by then.
void OrbAudioProcessorEditor::componentVisibilityChanged (juce::Component& component)
{
    if (isClosing || dynamic_cast<juce::CallOutBox*> (&component) == nullptr)
        return;

    juce::Timer::callAfterDelay (1, [editor = EditorPointer (this)]
    {
        if (editor != nullptr)
            editor->releasePresetBarHoverLock();
    });
}

void OrbAudioProcessorEditor::componentBeingDeleted (juce::Component& component)
{
    if (isClosing)
        return;

    // Whichever call-out is being deleted, its pointer is cleared so nothing later reaches a dead
    // box.
    if (presetCallout.getComponent() == &component)
        presetCallout = nullptr;
    if (stateMenuCallout.getComponent() == &component)
        stateMenuCallout = nullptr;

    releasePresetBarHoverLock();

    // With the call-out gone the editor may have no use for keys left.
    if (hostKeyboardFocus != nullptr)
        hostKeyboardFocus->watch();
}
