/*
 * Shows a flat list of preset rows as a folding list inside a call-out box. allRows keeps every
 * row given, and rebuildVisibleRows filters it into visibleRows according to the expanded-state
 * map, which is the owner's when one is passed. The ListBoxModel methods paint and click
 * visibleRows by index. HoverListBox tracks the row under the mouse so that action rows can light
 * up. A click either folds a category, which rebuilds and re-sizes the list, or runs a callback
 * and then dismisses the box. updateSize keeps the box at the pinned position while its height
 * follows the number of visible rows.
 */
#include "PresetCalloutContent.h"

#include "FontMakers.h"
#include "PanelPainter.h"

namespace LumDialog
{
namespace
{
// Built once on first use; every painted row shares the same object.
const juce::Colour& darkRowColour()
{
    static const juce::Colour colour (0xFF1C1C1C);
    return colour;
}

const juce::Colour& hoverRowColour()
{
    static const juce::Colour colour = juce::Colour (0xFF8E8E8E).withAlpha ((juce::uint8) 0xD9);
    return colour;
}

const juce::Colour& disabledTextColour()
{
    static const juce::Colour colour = juce::Colour::fromString ("FF1C1C1C");
    return colour;
}

// The kinds that react to the mouse and so get the hover fill; categories and separators never do.
bool isActionKind (int kind)
{
    return kind == PresetCalloutRow::preset || kind == PresetCalloutRow::saveRow || kind == PresetCalloutRow::deleteRow;
}

// Draws a folder outline inside the largest centred square of the area. For example, a 20x16 area
// gives s 16, a corner radius of min(2.88, 3) = 2.88 and a left edge 2 px in from the area.
void drawFolderGlyph (juce::Graphics& g, juce::Rectangle<float> area, float opacity)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto r = juce::jmin (0.18f * s, 3.0f);
    const auto left = area.getX() + (area.getWidth() - s) / 2.0f;
    const auto top = area.getY() + (area.getHeight() - s) / 2.0f;
    const auto right = left + s, bottom = top + s;
    const auto bodyTop = top + 0.33f * s, tabTop = top + 0.18f * s;

    juce::Path glyph;
    // Starts just past the body's top-left corner, rises into a tab between 0.2s and 0.65s, and
    // goes round the body's four rounded corners back to the start.
    glyph.startNewSubPath (left + r, bodyTop);
    glyph.lineTo (left + 0.1f * s, bodyTop);
    glyph.lineTo (left + 0.2f * s, tabTop);
    glyph.lineTo (left + 0.65f * s, tabTop);
    glyph.lineTo (left + 0.75f * s, bodyTop);
    glyph.lineTo (right - r, bodyTop);
    glyph.quadraticTo (right, bodyTop, right, bodyTop + r);
    glyph.lineTo (right, bottom - r);
    glyph.quadraticTo (right, bottom, right - r, bottom);
    glyph.lineTo (left + r, bottom);
    glyph.quadraticTo (left, bottom, left, bottom - r);
    glyph.lineTo (left, bodyTop + r);
    glyph.quadraticTo (left, bodyTop, left + r, bodyTop);

    g.setColour (juce::Colours::white.withAlpha (opacity));
    g.strokePath (glyph, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// The tick's three points are fractions of the area, so it scales with whatever box it is given.
void drawCheckMark (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    juce::Path tick;
    tick.startNewSubPath (x + 0.15f * w, y + 0.55f * h);
    tick.lineTo (x + 0.4f * w, y + 0.8f * h);
    tick.lineTo (x + 0.85f * w, y + 0.2f * h);

    g.setColour (juce::Colours::white);
    g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

//==============================================================================
HoverListBox::HoverListBox (const juce::String& name, juce::ListBoxModel* listModel)
    : juce::ListBox (name, listModel),
      rowsModel (listModel)
{
    // While the content component does not exist yet this does nothing; resized tries again.
    attachToViewportContent();
}

HoverListBox::~HoverListBox()
{
    // observedContent is a SafePointer, so content that is already deleted is simply skipped.
    if (observedContent != nullptr)
        observedContent->removeMouseListener (this);
}

void HoverListBox::resized()
{
    juce::ListBox::resized();
    attachToViewportContent(); // the viewport may have a new content component now
}

// Keeps exactly one registration: the listener moves from the old content to the new one and is
// not added twice to the same content.
void HoverListBox::attachToViewportContent()
{
    auto* content = getViewport() != nullptr ? getViewport()->getViewedComponent() : nullptr;

    if (content == nullptr)
        return;

    if (observedContent != nullptr && observedContent != content)
        observedContent->removeMouseListener (this);

    // Listening on the content, nested children included, brings the rows' events.
    if (content != observedContent)
        content->addMouseListener (this, true);

    observedContent = content;
}

void HoverListBox::updateHoveredRow (const juce::MouseEvent& e)
{
    // Maps the event into list coordinates, then adds the scroll offset and removes the viewport's
    // top. For example, a local y of 50, a view position of 56 and a viewport at y 0 give 106, and
    // 106 / 28 is row 3. Points outside the width, or below the last row, give -1.
    const auto local = e.getEventRelativeTo (this);
    auto row = -1;

    if (local.x >= 0 && local.x < getWidth())
    {
        auto* rowsViewport = getViewport();
        const auto y = local.y + rowsViewport->getViewPositionY() - rowsViewport->getY();
        const auto numRows = rowsModel != nullptr ? rowsModel->getNumRows() : 0;

        if (y >= 0 && y / getRowHeight() < numRows)
            row = y / getRowHeight();
    }

    // An unchanged row repaints nothing, so plain mouse moves within a row cost no drawing.
    if (row == hoveredRow)
        return;

    // Both the row that loses the hover and the row that gains it are repainted, so the old fill
    // disappears.
    const auto previous = std::exchange (hoveredRow, row);

    if (previous >= 0)
        repaintRow (previous);

    if (row >= 0)
        repaintRow (row);
}

void HoverListBox::mouseMove (const juce::MouseEvent& e) { updateHoveredRow (e); }

void HoverListBox::mouseDrag (const juce::MouseEvent& e) { updateHoveredRow (e); }

// Clears the hover and repaints that row; a later move over a row sets the hover again.
void HoverListBox::mouseExit (const juce::MouseEvent&)
{
    if (hoveredRow < 0)
        return;

    repaintRow (std::exchange (hoveredRow, -1));
}

//==============================================================================
PresetCalloutContent::PresetCalloutContent (std::vector<PresetCalloutRow> rows,
                                            std::function<void (const juce::String&)> selectCallback,
                                            std::function<void()> saveCallback,
                                            std::function<void()> deleteCallback,
                                            bool deleteAllowed,
                                            ExpandedStates* expandedStatesOfOwner)
    : visibleRows (std::move (rows)),
      externalExpandedStates (expandedStatesOfOwner),
      onSelect (std::move (selectCallback)),
      onSave (std::move (saveCallback)),
      onDelete (std::move (deleteCallback)),
      canDelete (deleteAllowed),
      list ("PresetList", this)
{
    // The panel paints rounded corners and shadows, so the pixels around them must stay
    // see-through.
    setOpaque (false);
    addAndMakeVisible (list);

    list.setMultipleSelectionEnabled (false);
    // Scrolling and sizing compute positions as row index times rowHeight, so the list must use
    // the same height.
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);

    auto& scrollBar = list.getViewport()->getVerticalScrollBar();
    scrollBar.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x80));
    scrollBar.setColour (juce::ScrollBar::trackColourId, juce::Colour::fromString ("FF383838"));

    // visibleRows holds the full list only until the rebuild below filters it.
    allRows = visibleRows;

    // Unknown categories start expanded, and the owner's map remembers them so.
    for (const auto& row : allRows)
        if (row.kind == PresetCalloutRow::category)
            expandedStates().emplace (categoryKey (row), true);

    // Runs before the first resize; updateSize then sets the height, possibly before any call-out
    // box exists.
    rebuildVisibleRows();

    // At this point the list has no real size, so the scroll to the current preset waits for the
    // first resized.
    if (const auto current = findCurrentPresetRow(); current >= 0)
    {
        list.selectRow (current, true, true);
        scrollToCurrentPending = true;
    }

    setWantsKeyboardFocus (true);
}

void PresetCalloutContent::setCalloutPosition (juce::Point<int> position)
{
    calloutPosition = position;
    hasCalloutPosition = true;
}

// A category without a name is keyed by its label, so two unnamed categories with the same label
// share one fold state.
juce::String PresetCalloutContent::categoryKey (const PresetCalloutRow& row)
{
    return row.name.isNotEmpty() ? row.name : row.label;
}

// The owner's map, when given, outlives this content, so fold states survive a reopened list.
ExpandedStates& PresetCalloutContent::expandedStates()
{
    return externalExpandedStates != nullptr ? *externalExpandedStates : ownExpandedStates;
}

// A key missing from the map counts as expanded.
bool PresetCalloutContent::isCategoryExpanded (const PresetCalloutRow& row)
{
    const auto& states = expandedStates();
    const auto found = states.find (categoryKey (row));
    return found == states.end() || found->second;
}

// Searches only the visible rows, so it returns -1 when the current preset is folded away or when
// no row is current.
int PresetCalloutContent::findCurrentPresetRow() const
{
    for (size_t i = 0; i < visibleRows.size(); ++i)
        if (visibleRows[i].kind == PresetCalloutRow::preset && visibleRows[i].isCurrent)
            return (int) i;

    return -1;
}

// Saves the scroll position before the rows change and consumes the toggle flag, so a later
// rebuild does not scroll to the header again.
void PresetCalloutContent::rebuildVisibleRows()
{
    auto* viewport = list.getViewport();
    const auto rememberedPosition = viewport->getViewPosition();
    const auto toggled = std::exchange (categoryJustToggled, false);

    visibleRows.clear();
    visibleRows.reserve (allRows.size());
    // Tracks the most recent category; presets before any category are shown.
    bool shown = true;

    for (const auto& row : allRows)
    {
        switch (row.kind)
        {
            case PresetCalloutRow::category:
                shown = isCategoryExpanded (row);
                visibleRows.push_back (row);
                break;

            case PresetCalloutRow::preset:
                if (shown)
                    visibleRows.push_back (row);
                break;

            case PresetCalloutRow::separator:
            case PresetCalloutRow::saveRow:
            case PresetCalloutRow::deleteRow:
                visibleRows.push_back (row);
                break;

            // Unknown kinds are dropped here, so they are never drawn or clicked.
            default:
                break;
        }
    }

    // The list must know the new row count before the size and view position are set from it.
    list.updateContent();
    updateSize();

    // A folded or unfolded header moves to the top of the view, as far as it scrolls.
    auto newPosition = rememberedPosition;

    // For example, a header at visible index 5 asks for y 140; the viewport clamps this when the
    // list cannot scroll that far.
    if (toggled)
    {
        for (size_t i = 0; i < visibleRows.size(); ++i)
        {
            if (visibleRows[i].kind == PresetCalloutRow::category && categoryKey (visibleRows[i]) == lastToggledCategory)
            {
                newPosition = { rememberedPosition.x, (int) i * rowHeight };
                break;
            }
        }
    }

    viewport->setViewPosition (newPosition);

    // Keeps the list selection on the current preset after indices shift. After a toggle the
    // header position wins and no scroll to the preset follows.
    if (const auto current = findCurrentPresetRow(); current >= 0)
    {
        list.selectRow (current, true, true);

        if (! toggled)
            scrollToRow (current);
    }
    else
    {
        list.deselectAllRows();
    }

    repaint();
}

// Leaves one row above the target in view: row 6 scrolls to y 140, while rows 0 and 1 both scroll
// to 0.
void PresetCalloutContent::scrollToRow (int row)
{
    auto* viewport = list.getViewport();
    viewport->setViewPosition (viewport->getViewPositionX(), juce::jmax (0, row - 1) * rowHeight);
}

void PresetCalloutContent::updateSize()
{
    // The extra 8 px matches the 4 px inset at the top and bottom in resized. For example, 3 rows
    // give 92 px, and 20 rows are capped at 14 for 400 px.
    const auto height = rowHeight * juce::jmin (maxVisibleRows, (int) visibleRows.size()) + 8;
    auto* box = findParentComponentOfClass<juce::CallOutBox>();

    if (box == nullptr)
    {
        if (height != getHeight())
            setSize (getWidth(), height);

        return;
    }

    // The position is taken before the resize, because the box moves itself when its size changes.
    const auto keep = hasCalloutPosition ? calloutPosition : box->getPosition();

    if (height != getHeight())
    {
        setSize (getWidth(), height);
        box->setBounds (box->getX(), box->getY(), getWidth(), height);
    }

    // The box re-centres itself on its arrow after a size change; the delayed move
    // puts it back where the owner pinned it.
    box->setTopLeftPosition (keep);
    juce::Component::SafePointer<juce::Component> safeBox (box);
    // The SafePointer lets the delayed move skip a box that closed in the meantime.
    juce::Timer::callAfterDelay (1, [safeBox, keep]
    {
        if (safeBox != nullptr)
            safeBox->setTopLeftPosition (keep);
    });
}

// Flips the fold state and records which header to bring to the top. The row may live in
// visibleRows, so the key is copied before the rebuild clears that vector.
void PresetCalloutContent::toggleCategory (const PresetCalloutRow& row)
{
    const auto key = categoryKey (row);
    const auto expanded = isCategoryExpanded (row);
    expandedStates()[key] = ! expanded;
    lastToggledCategory = key;
    categoryJustToggled = true;
    rebuildVisibleRows();
}

void PresetCalloutContent::dismissCallout()
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

// Copies the callback and guards this object with a SafePointer. The callback may destroy this
// content, member callback included, so the copy keeps it alive and the dismiss runs only if the
// content still exists.
template <typename Callback, typename... Args>
void PresetCalloutContent::runThenDismiss (const Callback& callback, Args&&... args)
{
    // The callback may open a dialog, reload the presets or even close this list.
    juce::Component::SafePointer<juce::Component> self (this);
    const auto keepCallback = callback;

    if (keepCallback)
        keepCallback (std::forward<Args> (args)...);

    if (self != nullptr)
        dismissCallout();
}

void PresetCalloutContent::chooseRow (int row)
{
    list.selectRow (row, true, true);
    // Copied before the callback runs, since the callback may reload or destroy the rows.
    const auto key = visibleRows[(size_t) row].name;
    runThenDismiss (onSelect, key);
}

int PresetCalloutContent::getNumRows() { return (int) visibleRows.size(); }

void PresetCalloutContent::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row < 0 || row >= getNumRows())
        return;

    // Taken by value, because toggleCategory rebuilds visibleRows.
    const auto clicked = visibleRows[(size_t) row];

    switch (clicked.kind)
    {
        case PresetCalloutRow::category:
            toggleCategory (clicked);
            // Clearing the selection stops headers and separators from keeping a selected look.
            list.deselectAllRows();
            break;

        case PresetCalloutRow::separator:
            list.deselectAllRows();
            break;

        case PresetCalloutRow::preset:
            chooseRow (row);
            break;

        case PresetCalloutRow::saveRow:
            runThenDismiss (onSave);
            break;

        // A disabled delete row only closes the box.
        case PresetCalloutRow::deleteRow:
            if (canDelete)
                runThenDismiss (onDelete);
            else
                dismissCallout();
            break;

        default:
            break;
    }
}

juce::String PresetCalloutContent::getRowText (const PresetCalloutRow& row)
{
    switch (row.kind)
    {
        case PresetCalloutRow::category: return row.label;
        // The current preset gets the shorter padding, and its check mark is drawn in the space in
        // front.
        case PresetCalloutRow::preset: return (row.isCurrent ? "  " : "       ") + row.label;
        case PresetCalloutRow::saveRow: return "Save Preset";
        case PresetCalloutRow::deleteRow: return "Delete Current Preset";
        default: return {};
    }
}

void PresetCalloutContent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (row < 0 || row >= getNumRows())
        return;

    const auto& item = visibleRows[(size_t) row];
    // Text areas stop 20 px short of the right edge.
    const auto w = juce::jmax (0, width - 20);
    const auto fullHeight = juce::jmax (0, height);

    // The current preset, a selected save row, or a selected and allowed delete row gets the solid
    // fill; otherwise an action row under the mouse gets the hover fill.
    const auto dark = (item.kind == PresetCalloutRow::preset && item.isCurrent)
                   || (item.kind == PresetCalloutRow::saveRow && rowIsSelected)
                   || (item.kind == PresetCalloutRow::deleteRow && rowIsSelected && canDelete);
    const auto hovered = isActionKind (item.kind) && row == list.getHoveredRow();

    if (dark || hovered)
    {
        g.setColour (dark ? darkRowColour() : hoverRowColour());
        g.fillRoundedRectangle (4.0f, 2.0f, (float) juce::jmax (0, width - 8), (float) juce::jmax (0, height - 4), 12.0f);
    }

    const auto drawLine = [&] (const juce::String& text, juce::Rectangle<int> area)
    {
        g.drawText (text, area, juce::Justification::centredLeft, true);
    };

    switch (item.kind)
    {
        case PresetCalloutRow::category:
        {
            g.setFont (makeBoldFont (18.0f));
            g.setColour (juce::Colours::white);
            // The text leaves 26 px on the right for the folder glyph. For example, width 300
            // gives w 280, text from x 10 spanning 254 px, and the glyph at x 270 to 290. The
            // glyph is brighter when the category is expanded.
            drawLine (getRowText (item), { 10, 0, w - juce::jmin (w, 26), fullHeight });
            drawFolderGlyph (g, { (float) (w - 10), 6.0f, 20.0f, (float) juce::jmax (0, height - 12) },
                             isCategoryExpanded (item) ? 0.9f : 0.45f);
            break;
        }

        case PresetCalloutRow::preset:
        {
            g.setFont (makeRegularFontWithFallback (17.0f));
            g.setColour (juce::Colours::white);
            // The check mark takes at most 16 px and starts at x 12; the text then shifts right by
            // the mark width.
            const auto markWidth = juce::jmin (w, 16);

            if (item.isCurrent)
            {
                drawCheckMark (g, { 12.0f, 6.0f, (float) juce::jmax (0, markWidth - 4), (float) juce::jmax (0, height - 12) });
                drawLine (getRowText (item), { markWidth + 10, 0, w - markWidth, fullHeight });
            }
            else
            {
                drawLine (getRowText (item), { 10, 0, w, fullHeight });
            }
            break;
        }

        case PresetCalloutRow::separator:
            g.setColour (juce::Colours::black);
            // Separator rows draw only a thin line across the middle.
            g.drawLine (8.0f, (float) (height / 2), (float) (width - 8), (float) (height / 2), 1.0f);
            break;

        case PresetCalloutRow::saveRow:
            g.setFont (makeRegularFontWithFallback (17.0f));
            g.setColour (juce::Colours::white);
            drawLine (getRowText (item), { 10, 0, w, fullHeight });
            break;

        case PresetCalloutRow::deleteRow:
            g.setFont (makeRegularFontWithFallback (17.0f));
            // A disabled delete row keeps its text but is drawn in the disabled colour.
            g.setColour (canDelete ? juce::Colours::white : disabledTextColour());
            drawLine (getRowText (item), { 10, 0, w, fullHeight });
            break;

        default:
            break;
    }
}

void PresetCalloutContent::paint (juce::Graphics& g)
{
    // Every paint builds the call-out style again from a fixed accent and draws it over the whole
    // bounds, with smaller corners.
    auto style = getCalloutPanelStyle (juce::Colour::fromString ("FF4C4C4C"));
    style.cornerSize = 12.0f;
    paintPanel (g, getLocalBounds().toFloat(), style);
}

void PresetCalloutContent::resized()
{
    // The 4 px inset keeps rows inside the panel's rounded edge.
    list.setBounds (4, 4, juce::jmax (0, getWidth() - 8), juce::jmax (0, getHeight() - 8));

    // The scroll requested by the constructor happens once, on the first resize, when the list has
    // a real height.
    if (! std::exchange (scrollToCurrentPending, false))
        return;

    if (const auto current = findCurrentPresetRow(); current >= 0)
    {
        list.selectRow (current, true, true);
        scrollToRow (current);
    }
}
} // namespace LumDialog
