#pragma once

#include "PresetCalloutRow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <vector>

namespace LumDialog
{
// Category key -> expanded; a category whose key is absent is expanded.
using ExpandedStates = std::map<juce::String, bool>;

// A list box that knows which row is under the mouse, the rows included.
class HoverListBox : public juce::ListBox
{
public:
    HoverListBox (const juce::String& name, juce::ListBoxModel* listModel);
    ~HoverListBox() override;

    int getHoveredRow() const { return hoveredRow; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void resized() override;

private:
    void attachToViewportContent();
    void updateHoveredRow (const juce::MouseEvent&);

    juce::ListBoxModel* const rowsModel;
    juce::Component::SafePointer<juce::Component> observedContent;
    int hoveredRow = -1;
};

// The preset list shown in the preset browser's call-out box: presets grouped under
// categories that fold on click, the current preset marked, then a separator, a
// "Save Preset" row and a "Delete Current Preset" row. A choice reaches its
// callback, then the box is dismissed. The list is as high as its visible rows
// (at most 14 before it scrolls) and keeps the box where the owner put it.
class PresetCalloutContent : public juce::Component,
                             public juce::ListBoxModel
{
public:
    PresetCalloutContent (std::vector<PresetCalloutRow> rows,
                          std::function<void (const juce::String& key)> onSelect,
                          std::function<void()> onSave,
                          std::function<void()> onDelete,
                          bool canDelete,
                          ExpandedStates* expandedStates);

    // The top-left, in the box's parent, at which the box is kept.
    void setCalloutPosition (juce::Point<int> position);

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    const std::vector<PresetCalloutRow>& getVisibleRows() const { return visibleRows; }
    HoverListBox& getList() { return list; }

    // The text a row draws: a category's label, a preset's label after the room for
    // the check mark, or the text of an action row; a separator draws none.
    static juce::String getRowText (const PresetCalloutRow& row);

    static constexpr int rowHeight = 28;
    static constexpr int maxVisibleRows = 14;

private:
    static juce::String categoryKey (const PresetCalloutRow& row);
    ExpandedStates& expandedStates();
    bool isCategoryExpanded (const PresetCalloutRow& row);
    void rebuildVisibleRows();
    void updateSize();
    void toggleCategory (const PresetCalloutRow& row);
    void scrollToRow (int row);
    void chooseRow (int row);
    void selectCurrentPresetRow (bool scroll);
    int findCurrentPresetRow() const;
    void dismissCallout();

    template <typename Callback, typename... Args>
    void runThenDismiss (const Callback& callback, Args&&... args);

    std::vector<PresetCalloutRow> visibleRows;
    std::vector<PresetCalloutRow> allRows;
    ExpandedStates* externalExpandedStates = nullptr;
    ExpandedStates ownExpandedStates;
    std::function<void (const juce::String&)> onSelect;
    std::function<void()> onSave;
    std::function<void()> onDelete;
    bool canDelete = false;
    juce::Point<int> calloutPosition;
    bool hasCalloutPosition = false;
    bool scrollToCurrentPending = false;
    juce::String lastToggledCategory;
    bool categoryJustToggled = false;
    HoverListBox list;
};
} // namespace LumDialog
