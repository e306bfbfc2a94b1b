/*
 * Builds sheets of the editor's controls in fixed states, saves each one as a PNG through
 * GallerySheet, then checks a few sampled pixels, ink counts or row counts. Each test creates its
 * controls and places them on the sheet. It pushes hover, value, drag and fade states straight
 * into them, so a single snapshot shows each state. Most tests hold a ScopedFakeClock, so every
 * eased or timed state is frozen at a known point when the snapshot is taken. The sheet only adds
 * controls as children, so each test keeps its controls alive in locals or vectors until the sheet
 * has been saved.
 */
#include "DialogOwner.h"
#include "Gallery.h"

#include "BarButton.h"
#include "ConfirmDialog.h"
#include "EditorLookAndFeels.h"
#include "EphemeralOverlay.h"
#include "EmbeddedTypefaces.h"
#include "IOVerticalSlider.h"
#include "InfoPanel.h"
#include "InteractiveSlider.h"
#include "LumoraPanelToggleHitboxButton.h"
#include "MillisecondClock.h"
#include "MsDelayForPhaseControl.h"
#include "PanelPainter.h"
#include "PhatLookAndFeel.h"
#include "PresetCalloutContent.h"
#include "PresetNameDialog.h"
#include "SimpleVUMeter.h"
#include "SmallKnobTextOverlay.h"
#include "ToggleImageButton.h"

#include <BinaryData.h>

namespace
{
// Used to set the rotary knobs' start and end angles.
constexpr float pi = juce::MathConstants<float>::pi;

// Creates a button, applies the style callback, and then finishes the hover ease at once. The ease
// is advanced to 150 ms past the current clock, which is the point where GuiTests sees an ease
// from 0 reach 1. With a fake clock held, the hover therefore sits exactly at its target when the
// sheet is snapshotted.
std::unique_ptr<BarButton> makeBarButton (const juce::String& text, float fontHeight, float hover,
                                          const std::function<void (BarButton&)>& style)
{
    auto button = std::make_unique<BarButton> (text, makeRegularFont (fontHeight));
    style (*button);
    button->setHoverTarget (hover);
    button->advanceHover (getMillisecondClock() + 150);
    return button;
}

// The top bar as the editor styles it: plain with a hover tint, 12 px corners; only
// the preset controls ("<", the name, ">") have light text.
void topBarStyle (BarButton& b)
{
    b.drawOutline = false;
    b.hoverBackground = true;
    b.setCornerSize (12.0f);
    b.setRoundedCorners (true, true, true, true);
}

// The callers then change the corners, so that "<", the name and ">" read as one joined strip.
void presetBarStyle (BarButton& b)
{
    topBarStyle (b);
    b.lightText = true;
}

// Filled buttons with role colouring, light text and no outline, as used in the dialog gallery
// row.
void dialogStyle (BarButton& b)
{
    b.filled = b.roleColouring = b.lightText = true;
    b.drawOutline = false;
}

// Unlike dialogStyle, this keeps the outline setting as it is and uses contrast text instead of
// light text.
void infoPanelStyle (BarButton& b)
{
    b.filled = b.roleColouring = b.contrastText = true;
}

// Decodes one of the embedded pictures. If the bytes don't decode, the result is an invalid image.
juce::Image loadPicture (const char* data, int size) { return juce::ImageFileFormat::loadFrom (data, (size_t) size); }
} // namespace

TEST (Gallery, BarButtons)
{
    // Freezes the clock, so makeBarButton's advance to now + 150 ms lands exactly at the end of
    // each ease.
    ScopedFakeClock clock;
    GallerySheet sheet (720, 330);
    // The sheet only adds each button as a child, so this vector keeps the buttons alive until the
    // test ends.
    std::vector<std::unique_ptr<BarButton>> buttons;

    const auto add = [&] (std::unique_ptr<BarButton> b, int x, int y, int w, int h, const juce::String& caption)
    {
        sheet.place (*b, x, y, w, h, caption);
        buttons.push_back (std::move (b));
    };

    sheet.heading ("Top bar (plain style, hover tint)", 20, 10);
    // The three preset controls sit edge to edge: "<" at 20 plus width 34 gives 54, where the name
    // starts, and 54 + 150 gives 204, where ">" starts. Each end gets its own pair of rounded
    // corners, and the name gets none.
    add (makeBarButton ("<", 18, 0, [] (BarButton& b) { presetBarStyle (b); b.setRoundedCorners (true, false, false, true); }), 20, 54, 34, 34, "prev");
    add (makeBarButton ("Default", 17, 0, [] (BarButton& b) { presetBarStyle (b); b.setCornerSize (0); b.setRoundedCorners (false, false, false, false); }), 54, 54, 150, 34, "preset name");
    add (makeBarButton (">", 18, 1, [] (BarButton& b) { presetBarStyle (b); b.setRoundedCorners (false, true, true, false); }), 204, 54, 34, 34, "next, hover");
    add (makeBarButton ("A", 18, 0, [] (BarButton& b) { topBarStyle (b); b.setActive (true); }), 270, 54, 34, 34, "A active");
    add (makeBarButton ("B", 18, 1, topBarStyle), 320, 54, 34, 34, "B hover");
    add (makeBarButton ("+", 23, 0, topBarStyle), 370, 54, 34, 34, "+");

    sheet.heading ("Plain style (hover outline)", 440, 10);
    // An empty style callback leaves the button with its default plain style.
    add (makeBarButton ("OFF", 15, 0, [] (BarButton&) {}), 440, 54, 70, 30, "rest");
    add (makeBarButton ("OFF", 15, 1, [] (BarButton&) {}), 530, 54, 70, 30, "hover");
    // Hover is pushed to full here, so the sheet shows how a disabled button draws while it is
    // hovered.
    add (makeBarButton ("OFF", 15, 1, [] (BarButton& b) { b.setEnabled (false); }), 620, 54, 70, 30, "disabled, hover");

    sheet.heading ("Filled style", 20, 110);
    add (makeBarButton ("STEREO", 15, 0, [] (BarButton& b) { b.setFilledStyle(); b.disableHoverOutline(); }), 20, 154, 100, 32, "rest");
    add (makeBarButton ("STEREO", 15, 1, [] (BarButton& b) { b.setFilledStyle(); }), 140, 154, 100, 32, "hover");
    add (makeBarButton ("SAFE", 15, 0, [] (BarButton& b) { b.setFilledStyle(); b.setContrastText (true); b.setCustomColours (juce::Colour (0xFFE6E7E8), juce::Colours::black); }), 260, 154, 100, 32, "bright, contrast");
    add (makeBarButton ("SAFE", 15, 1, [] (BarButton& b) { b.setFilledStyle(); b.setContrastText (true); b.setCustomColours (juce::Colour (0xFFE6E7E8), juce::Colours::black); }), 380, 154, 100, 32, "bright, hover");
    add (makeBarButton ("AGGRO", 15, 0, [] (BarButton& b) { b.setFilledStyle(); b.setContrastText (true); b.setCustomColours (juce::Colour (0xFFD368AC), juce::Colours::white); }), 500, 154, 100, 32, "accent");

    sheet.heading ("Dialog and info panel buttons (role colouring)", 20, 210);
    add (makeBarButton ("CONFIRM", 16, 0, dialogStyle), 20, 254, 128, 32, "dialog rest");
    add (makeBarButton ("CANCEL", 16, 1, dialogStyle), 168, 254, 128, 32, "dialog hover");
    add (makeBarButton ("MANUAL", 15, 0, infoPanelStyle), 316, 254, 110, 32, "info rest");
    // The "role" property is set to "shortcut" before the custom colours, for the role colouring
    // that infoPanelStyle turns on.
    add (makeBarButton ("SHORTCUTS", 15, 0, [] (BarButton& b) { infoPanelStyle (b); b.getProperties().set ("role", "shortcut"); b.setCustomColours (juce::Colour (0xFFD368AC), juce::Colours::white); }), 446, 254, 110, 32, "shortcut on");
    add (makeBarButton ("SHORTCUTS", 15, 1, [] (BarButton& b) { infoPanelStyle (b); b.getProperties().set ("role", "shortcut"); b.setCustomColours (juce::Colour (0xFFD368AC), juce::Colours::white); }), 576, 254, 110, 32, "shortcut hover");

    const auto image = sheet.save ("bar-buttons");

    // Each probe sits 4 px right of a button's left edge, away from the centred text. (100, 60)
    // lies inside the preset name, which spans 54..204 by 54..88. (172, 270) lies inside CANCEL,
    // the hovered dialog button at 168..296.
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (100, 60), juce::Colour (0xFF383838), 2));  // top bar at rest
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (208, 71), juce::Colour (0xFF4C4C4C), 2));  // hovered ">"
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (24, 170), juce::Colour (0xFF2D2D2D), 2));  // filled rest
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (144, 170), juce::Colour (0xFF4C4C4C), 2)); // filled hover
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (172, 270), juce::Colour (0xFFD368AC), 2)); // dialog hover
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (580, 270), juce::Colour (0xFFDC91C2), 2)); // shortcut hover
}

TEST (Gallery, FadersMetersAndKnobs)
{
    ScopedFakeClock clock;
    GallerySheet sheet (720, 400);

    sheet.heading ("Faders over their meters", 20, 10);
    // The label becomes the sheet caption, and the caption becomes the fader's own text.
    struct FaderState
    {
        const char* label;
        const char* caption;
        double value;
        float level;
        bool moving;
    };
    // Every value lies inside the fader range of -24..24 set below. "at rest" sits at the minimum,
    // and "at max, moving" sits at the maximum.
    const FaderState faderStates[] = { { "at rest", "IN", -24.0, 0.0f, false },
                                       { "moving", "IN", 0.0, 0.55f, true },
                                       { "loud signal", "OUT", 6.0, 0.95f, false },
                                       { "at max, moving", "OUT", 24.0, 0.3f, true } };

    std::vector<std::unique_ptr<IOVerticalSlider>> faders;
    std::vector<std::unique_ptr<SimpleVUMeter>> meters;
    int x = 20;

    for (const auto& state : faderStates)
    {
        auto meter = std::make_unique<SimpleVUMeter>();
        auto fader = std::make_unique<IOVerticalSlider> (state.caption);
        fader->setRange (-24.0, 24.0, 0.1);
        fader->setTextValueSuffix (" dB");
        fader->setValue (state.value);
        // A fader that is "moving" shows its value where it would otherwise show its caption. The
        // check below accepts either as white text.
        fader->showValue = state.moving;
        meter->displayedLevel = state.level;

        // The 8 px meter starts at x + 26, which centres it under the 60 px fader: 26 + 4 = 30.
        // The fader is placed afterwards and brought to the front, so it paints over the meter
        // without taking the focus.
        sheet.place (*meter, x + 26, 68, 8, 176, {});
        sheet.place (*fader, x, 54, 60, 266, state.label);
        fader->toFront (false);
        faders.push_back (std::move (fader));
        meters.push_back (std::move (meter));
        // Faders land at x = 20, 110, 200 and 290, which are the positions the white-text loop
        // after the save walks through.
        x += 90;
    }

    sheet.heading ("Knobs", 390, 10);
    PhatLookAndFeel phat;
    LumoraWhiteSmallKnobVectorLNF white;
    std::vector<std::unique_ptr<InteractiveSlider>> knobs;
    std::vector<std::unique_ptr<SmallKnobTextOverlay>> texts;

    const auto addKnob = [&] (juce::LookAndFeel& lnf, double proportion, int kx, int ky, int size, const juce::String& caption)
    {
        auto knob = std::make_unique<InteractiveSlider>();
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // The knob sweeps 1.5π, from 1.25π to 2.75π, and stops at the ends. For example, the value
        // 50 gives 1.25π + 0.5 × 1.5π = 2π, which points straight up.
        knob->setRotaryParameters (1.25f * pi, 2.75f * pi, true);
        knob->setRange (0.0, 100.0);
        knob->setValue (proportion * 100.0);
        knob->setLookAndFeel (&lnf);
        sheet.place (*knob, kx, ky, size, size, caption);
        knobs.push_back (std::move (knob));
    };

    addKnob (phat, 0.0, 390, 54, 96, "drive min");
    addKnob (phat, 0.5, 500, 54, 96, "middle");
    addKnob (phat, 1.0, 610, 54, 96, "max");

    // Each entry holds a knob proportion, the overlay caption, the overlay display mode, and
    // whether the knob's value is being shown as if dragged.
    const std::tuple<double, const char*, int, bool> small[] = { { 0.1, "hpf", SmallKnobTextOverlay::hertz, false },
                                                                  { 0.5, "mix", SmallKnobTextOverlay::percent, true },
                                                                  { 0.9, "lpf", SmallKnobTextOverlay::hertz, false } };
    int kx = 400;
    for (const auto& [proportion, caption, mode, dragging] : small)
    {
        // Knobs land at x = 400, 500 and 600. Each overlay starts at kx - 18 and is 80 px wide, so
        // its centre is kx + 22, the same as the 44 px knob's centre.
        addKnob (white, proportion, kx, 230, 44, dragging ? "dragged" : "white knob");
        auto text = std::make_unique<SmallKnobTextOverlay>();
        text->caption = caption;
        text->displayMode = mode;
        // The overlay reads the knob that was just created. That pointer stays valid because the
        // knob lives in its own unique_ptr inside knobs.
        text->slider = knobs.back().get();
        if (dragging)
            text->beginValueDisplay();
        // The middle overlay lands at 500 - 18 = 482, which is the area the last white-text check
        // counts.
        sheet.place (*text, kx - 18, 280, 80, 20, {});
        texts.push_back (std::move (text));
        kx += 100;
    }

    const auto image = sheet.save ("faders-meters-knobs");

    // (50, 244) is in the middle of the first fader, at the bottom of the meter span 68..244,
    // where the thumb sits because the value is -24.
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (50, 244), juce::Colours::white, 2));  // thumb at the bottom
    // x = 230 is the centre of the third meter (200 + 26 + 4). The loud level of 0.95 reaches up
    // to y = 80.
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (230, 80), juce::Colour (0xFFC01C2C), 2)); // red top of a loud meter
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (230, 220), juce::Colours::white, 2));  // white body of that meter
    // (422, 236) is the horizontal centre of the first white knob, which spans 400..444, just
    // below its top.
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (422, 236), juce::Colour (0xFFE6E7E8), 2)); // white knob disc
    // The pixel at the corner of the picture knob's box is used as the background colour. More
    // than 500 pixels that differ from it count as the knob being drawn.
    EXPECT_GT (UiTest::countInk (image, { 390, 54, 96, 96 }, image.getPixelAt (392, 56)), 500); // the picture knob

    // White text under every fader (caption or value) and the dragged knob's value.
    for (int faderX = 20; faderX < 380; faderX += 90)
        EXPECT_GT (UiTest::countNear (image.getClippedImage ({ faderX, 262, 60, 26 }), juce::Colours::white, 60), 15) << faderX;
    // Only the overlay whose value display was begun is checked here.
    EXPECT_GT (UiTest::countNear (image.getClippedImage ({ 482, 280, 80, 20 }), juce::Colours::white, 60), 15);

    // Detaches the look-and-feels from the knobs before the test ends.
    for (auto& knob : knobs)
        knob->setLookAndFeel (nullptr);
}

TEST (Gallery, PanelsPhaseDelayOverlaysAndHitbox)
{
    ScopedFakeClock clock;
    GallerySheet sheet (720, 420);

    sheet.heading ("Information panel", 20, 10);
    InfoPanel info;
    sheet.place (info, 20, 54, 300, 150, "InfoPanel");
    // These buttons become children of the info panel, so the bounds set below are relative to the
    // panel's own origin.
    BarButton manual ("MANUAL", makeRegularFont (15.0f)), website ("WEBSITE", makeRegularFont (15.0f)), shortcuts ("SHORTCUTS", makeRegularFont (15.0f));
    for (auto* b : { &manual, &website, &shortcuts })
        infoPanelStyle (*b);
    shortcuts.getProperties().set ("role", "shortcut");
    shortcuts.setCustomColours (juce::Colour (0xFFD368AC), juce::Colours::white);
    info.addAndMakeVisible (manual);
    info.addAndMakeVisible (website);
    info.addAndMakeVisible (shortcuts);
    manual.setBounds (20, 20, 120, 32);
    website.setBounds (160, 20, 120, 32);
    shortcuts.setBounds (20, 68, 260, 32);

    sheet.heading ("Phase delay", 360, 10);
    struct PillState
    {
        const char* caption;
        float value, hover;
    };
    // Zero and non-zero values, each at rest and at full hover. The value 2.35 is checked below as
    // a light pill.
    const PillState pills[] = { { "0 ms", 0.0f, 0.0f }, { "0 ms, hover", 0.0f, 1.0f }, { "2.35 ms", 2.35f, 0.0f }, { "2.35 ms, hover", 2.35f, 1.0f } };
    std::vector<std::unique_ptr<MsDelayForPhaseControl>> controls;
    int x = 360;
    for (const auto& pill : pills)
    {
        auto control = std::make_unique<MsDelayForPhaseControl>();
        const auto value = pill.value;
        // The getter returns a fixed value and the setter does nothing. Both gesture callbacks are
        // left empty, because nothing here drags the control.
        control->setCallbacks ([value] { return value; }, [] (float) {}, {}, {});
        control->hoverAmount = pill.hover;
        sheet.place (*control, x, 54, 60, 32, pill.caption);
        controls.push_back (std::move (control));
        x += 90;
    }

    auto dragged = std::make_unique<MsDelayForPhaseControl>();
    dragged->setCallbacks ([] { return 1.2f; }, [] (float) {}, {}, {});
    // Calls mouseDown through a juce::Component reference, with a press at the control's centre
    // (30, 16 of 60 × 32). This puts the control into its dragging look before the snapshot.
    static_cast<juce::Component&> (*dragged).mouseDown (UiTest::mouseEvent (*dragged, 30, 16, UiTest::leftButton()));
    sheet.place (*dragged, 360, 120, 60, 32, "dragging");

    sheet.heading ("Call-out panel style", 450, 110);
    struct CalloutPanel : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            // Draws the callout panel style over a mid-grey fill, with its corner size forced to
            // 12.
            auto style = getCalloutPanelStyle (juce::Colour (0xFF4C4C4C));
            style.cornerSize = 12.0f;
            paintPanel (g, getLocalBounds().toFloat(), style);
        }
    } callout;
    sheet.place (callout, 450, 150, 250, 80, "getCalloutPanelStyle");

    sheet.heading ("Flash overlays, hitbox, footswitch", 20, 250);
    BarButton flashed ("A", makeRegularFont (18.0f));
    topBarStyle (flashed);
    sheet.place (flashed, 20, 294, 34, 34, "flash");
    EphemeralOverlay flash;
    flash.setOverlayColour (juce::Colours::white);
    // The overlay is shown, then ticked 60 ms later, so the snapshot catches a single frame of the
    // flash and not its start.
    flash.show (60, 260, 0.4f, 1);
    flash.tick (clock.now() + 60);
    // It is added after the button and given the same bounds, so it lies exactly over the button
    // and in front of it.
    sheet.addChildComponent (flash);
    flash.setBounds (flashed.getBounds());

    BarButton dimmedBase ("PEDAL", makeRegularFont (15.0f));
    dimmedBase.setFilledStyle();
    sheet.place (dimmedBase, 90, 294, 100, 34, "bypass dimmer held");
    EphemeralOverlay dimmer;
    dimmer.setOverlayColour (juce::Colours::black);
    dimmer.setCornerSize (0.0f);
    // In hold mode the overlay fades toward alpha 0.72 over 200 ms, starting now. Ticking it at
    // +200 ms ends the fade, which leaves the filled button darker than its 0xFF2D2D2D fill.
    dimmer.mode = EphemeralOverlay::hold;
    dimmer.targetAlpha = 0.72f;
    dimmer.fadeInMs = 200;
    dimmer.phaseStartMs = clock.now();
    dimmer.setVisible (true);
    dimmer.tick (clock.now() + 200);
    sheet.addChildComponent (dimmer);
    dimmer.setBounds (dimmedBase.getBounds());

    LumoraHitboxLNF hitboxLnf;
    LumoraPanelToggleHitboxButton hitboxRest, hitboxHover;
    for (auto* hitbox : { &hitboxRest, &hitboxHover })
    {
        hitbox->setLookAndFeel (&hitboxLnf);
        // All four TextButton colours are cleared, so only the hitbox look-and-feel's own drawing
        // shows on the sheet.
        for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
            hitbox->setColour (id, juce::Colours::transparentBlack);
    }
    hitboxHover.hoverAmount = 1.0f;
    sheet.place (hitboxRest, 230, 294, 110, 40, "hitbox rest");
    sheet.place (hitboxHover, 370, 294, 110, 40, "hitbox hover");

    ToggleImageButton footswitch ("bypassOn");
    footswitch.setOnImage (loadPicture (BinaryData::TAV_PEDALS_CMP_TOGGLE_png, BinaryData::TAV_PEDALS_CMP_TOGGLE_pngSize));
    // Pressed, so the footswitch shows the picture given as its on image.
    footswitch.setState (juce::Button::buttonDown);
    sheet.place (footswitch, 520, 284, 56, 56, "footswitch pressed");

    const auto image = sheet.save ("panels-phase-delay-overlays");

    // The pills start at x = 360 and step by 90, so 364 falls in the 0 ms pill and 544 in the
    // first 2.35 ms pill. (364, 136) falls in the dragged control at y 120..152.
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (364, 70), juce::Colour (0xFF2D2D2D), 2)); // pill at zero
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (544, 70), juce::Colour (0xFFE6E7E8), 2)); // pill with a value
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (364, 136), juce::Colour (0xFF4C4C4C), 2)); // dragging
    // (170, 190) lies inside the info panel (20..320 by 54..204) but below its lowest button,
    // which ends at 54 + 68 + 32 = 154.
    EXPECT_LT (image.getPixelAt (170, 190).getBrightness(), 0.2f);                                 // dark panel body
    // The flash must lift the "A" button more than 0.1 brightness above the top bar's rest colour.
    EXPECT_GT (image.getPixelAt (24, 300).getBrightness(), juce::Colour (0xFF383838).getBrightness() + 0.1f); // flashed
    EXPECT_LT (image.getPixelAt (94, 300).getBrightness(), juce::Colour (0xFF2D2D2D).getBrightness());        // dimmed

    // Detaches the shared hitbox look-and-feel from both buttons before the test ends.
    for (auto* hitbox : { &hitboxRest, &hitboxHover })
        hitbox->setLookAndFeel (nullptr);
}

TEST (Gallery, Typography)
{
    GallerySheet sheet (720, 278);
    struct Sample : juce::Component
    {
        // A single row that draws its text in the sheet's heading colour, left aligned, with the
        // given font.
        Sample (const juce::Font& f, const juce::String& t) : font (f), text (t) {}
        juce::Font font;
        juce::String text;
        void paint (juce::Graphics& g) override
        {
            g.setColour (juce::Colour (0xFFF2F0E9));
            g.setFont (font);
            g.drawText (text, getLocalBounds(), juce::Justification::centredLeft, true);
        }
    };

    const std::pair<juce::Font, const char*> samples[] = {
        { makeRegularFont (22.0f), "Montserrat Medium: Default  Bass Grind  0.00ms" },
        { makeBoldFont (22.0f), "Montserrat Bold: lumora  |  FACTORY" },
        { makeEmbeddedFont (getMontserratLightFamilyName(), 22.0f, juce::Font::plain, getLightTypeface()), "Montserrat Light: ORB v1.2.3" },
        { makeJostFont (30.0f), "Jost Black: ORB" },
        // CJK, Arabic, an emoji and a control character: one empty box each.
        { makeRegularFont (22.0f), "Other scripts: \xe6\x97\xa5\xe6\x9c\xac \xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a \xf0\x9f\x8e\xb8 \x01" },
    };

    std::vector<std::unique_ptr<Sample>> rows;
    int y = 30;
    for (const auto& [font, text] : samples)
    {
        // The literals hold UTF-8 bytes, so they are decoded with fromUTF8 and not taken as plain
        // char text.
        auto row = std::make_unique<Sample> (font, juce::String::fromUTF8 (text));
        sheet.place (*row, 20, y, 680, 36, {});
        rows.push_back (std::move (row));
        // Rows land at y = 30, 78, 126, 174 and 222. The last one ends at 258, which fits inside
        // the 278 px sheet.
        y += 48;
    }

    const auto image = sheet.save ("typography");
    // More than 2000 text-coloured pixels across all the rows show that the embedded fonts
    // actually drew glyphs.
    EXPECT_GT (UiTest::countNear (image, juce::Colour (0xFFF2F0E9), 10), 2000);
}

namespace
{
// A dialog owner that looks like the editor underneath its dialogs.
class EditorLikeOwner : public DialogOwner
{
public:
    void paint (juce::Graphics& g) override
    {
        // The background is decoded once and shared by every owner and every repaint. It is
        // stretched to fill the owner.
        static const auto background = loadPicture (BinaryData::PEDALS_BG_png, BinaryData::PEDALS_BG_pngSize);
        g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
    }
};

// Returns the top dialog's content as Content. It returns null when there is no top dialog, when
// the top one is not an embedded host, or when its content is of another type.
template <typename Content>
Content* topContent (DialogOwner& owner)
{
    auto* host = dynamic_cast<LumDialog::EmbeddedDialogHost*> (owner.getTopDialog());
    return host != nullptr ? dynamic_cast<Content*> (host->getContent()) : nullptr;
}

// Same trick as makeBarButton: advancing the ease 150 ms past the clock leaves the button at full
// hover.
void hoverFully (BarButton& button)
{
    button.setHoverTarget (1.0f);
    button.advanceHover (getMillisecondClock() + 150);
}

// Builds the preset list: FACTORY and its four presets, USER and its two presets, then a
// separator, a save row and a delete row, which makes 11 rows. A preset row is flagged current
// only when its path equals current. The last flag is true only for the factory rows.
std::vector<PresetCalloutRow> galleryRows (const juce::String& current)
{
    using Row = PresetCalloutRow;
    std::vector<Row> rows { { Row::category, "Factory", "FACTORY", false, true } };
    for (auto name : { "Default", "Bass But Bigger", "Fat Snare", "Kick Click" })
        rows.push_back ({ Row::preset, "Factory/" + juce::String (name), name, current == "Factory/" + juce::String (name), true });
    rows.push_back ({ Row::category, "User", "USER", false, false });
    for (auto name : { "Lead Grit", "Room Crush" })
        rows.push_back ({ Row::preset, "User/" + juce::String (name), name, current == "User/" + juce::String (name), false });
    for (auto kind : { Row::separator, Row::saveRow, Row::deleteRow })
        rows.push_back ({ kind, {}, {}, false, false });
    return rows;
}
} // namespace

TEST (Gallery, Dialogs)
{
    ScopedFakeClock clock;
    GallerySheet sheet (1600, 600);
    EditorLikeOwner question, notice, naming;

    LumDialog::showConfirm (&question, "Overwrite Preset", "A preset named \"Lead Grit\" already exists. Replace it?",
                            "Overwrite", "Cancel", {});
    LumDialog::showConfirm (&notice, "Cannot Delete", "Factory presets cannot be deleted.", {}, {}, {});
    LumDialog::showPresetNameDialog (&naming, "Save Preset", "Name your preset", "Lead Grit", {});

    // Dereferenced without a check, because showConfirm has just put a ConfirmContent on top of
    // this owner.
    hoverFully (topContent<LumDialog::ConfirmContent> (question)->confirmButton);

    // Each owner is 512 × 528 and sits 12 px after the previous one, so the three fit inside the
    // 1600 px sheet.
    sheet.place (question, 20, 44, 512, 528, "confirm, CONFIRM hovered");
    sheet.place (notice, 544, 44, 512, 528, "notice");
    sheet.place (naming, 1068, 44, 512, 528, "preset name");

    const auto image = sheet.save ("dialogs");

    // Each probe adds fixed offsets into the dialog's layout to the owner's origin, for example
    // (20, 44) here. CANCEL is probed 148 px to the right of CONFIRM, on the same row.
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (20 + 16 + 102 + 4, 44 + 174 + 136 + 16), juce::Colour (0xFFD368AC), 2)); // hovered CONFIRM
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (20 + 16 + 250 + 4, 44 + 174 + 136 + 16), juce::Colour (0xFF2D2D2D), 2)); // CANCEL
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (544 + 16 + 176 + 4, 44 + 174 + 136 + 16), juce::Colour (0xFF2D2D2D), 2)); // OK
    // (30, 60) lies on the editor picture behind the first dialog, which must appear darkened
    // there.
    EXPECT_LT (image.getPixelAt (30, 60).getBrightness(), 0.15f);                                                          // dimmed editor
    EXPECT_GT (UiTest::countNear (image, juce::Colour (0xFFF2F0E9), 20), 100);                                              // header text
}

TEST (Gallery, PresetList)
{
    GallerySheet sheet (1330, 480);
    // Marks the "Factory" category as folded for the collapsed list.
    LumDialog::ExpandedStates folded { { "Factory", false } };

    LumDialog::PresetCalloutContent open (galleryRows ("User/Lead Grit"), {}, {}, {}, true, nullptr);
    LumDialog::PresetCalloutContent collapsed (galleryRows ("Factory/Default"), {}, {}, {}, false, &folded);

    // One category, 24 presets and 3 action rows make 28 rows, with "Take 12" current. The list is
    // long enough that it must scroll to bring that preset into view.
    std::vector<PresetCalloutRow> many;
    many.push_back ({ PresetCalloutRow::category, "User", "USER", false, false });
    for (int i = 1; i <= 24; ++i)
        many.push_back ({ PresetCalloutRow::preset, "User/Take " + juce::String (i), "Take " + juce::String (i), i == 12, false });
    for (auto kind : { PresetCalloutRow::separator, PresetCalloutRow::saveRow, PresetCalloutRow::deleteRow })
        many.push_back ({ kind, {}, {}, false, false });
    LumDialog::PresetCalloutContent scrolling (many, {}, {}, {}, true, nullptr);

    // Each list is given the height it reports for itself.
    sheet.place (open, 20, 44, 406, open.getHeight(), "expanded, user preset current, row hovered");
    sheet.place (collapsed, 462, 44, 406, collapsed.getHeight(), "FACTORY folded, delete not allowed");
    sheet.place (scrolling, 904, 44, 406, scrolling.getHeight(), "long list, scrolled to the current preset");

    auto& list = open.getList();
    // Rows are 28 px high, so y = 2 × 28 + 14 is the middle of row 2, "Bass But Bigger", which
    // becomes the hovered row.
    list.mouseMove (UiTest::mouseEvent (list, 60.0f, 2 * 28.0f + 14.0f));

    const auto image = sheet.save ("preset-list");

    // The list starts 4 px inside the content. For example, rowY(6) = 44 + 4 + 168 + 14 = 230,
    // which is the middle of "Lead Grit": row 0 is FACTORY, rows 1 to 4 are its presets, row 5 is
    // USER, and row 6 is the first user preset.
    const auto rowY = [] (int row) { return 44 + 4 + row * 28 + 14; };
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (20 + 4 + 6, rowY (6)), juce::Colour (0xFF1C1C1C), 2)); // current "Lead Grit"
    EXPECT_GT (image.getPixelAt (20 + 4 + 6, rowY (2)).getBrightness(), 0.45f);                                // hovered row
    EXPECT_GT (UiTest::countNear (image, juce::Colours::white, 30), 500);                                       // row texts
    // Folding FACTORY hides its four presets, so 11 - 4 = 7 rows are left.
    EXPECT_EQ (collapsed.getNumRows(), 7);
    // A view position above zero means the long list scrolled down to its current preset.
    EXPECT_GT (scrolling.getList().getViewport()->getViewPositionY(), 0);
}
