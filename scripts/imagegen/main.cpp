// orb_imagegen: draws the editor's pictures (background, pedal knob, LED,
// pressed footswitch, white knob) and writes them as PNG files.
//
// Everything is vector-drawn with JUCE's software renderer and seeded noise,
// so a re-run reproduces the same files. Usage:
//     orb_imagegen <output folder> [--preview <preview.png>]

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <iostream>

using namespace juce;

namespace
{
constexpr float pi = MathConstants<float>::pi;

// The editor is 512 x 528; the background picture is drawn at twice that.
constexpr int editorW = 512, editorH = 528, headerH = 64;
// The background image is 1024 x 1056 pixels. Every drawing into it runs under a scale of bgScale,
// so all coordinates below stay in editor pixels.
constexpr float bgScale = 2.0f;

// Centres of the controls the editor lays over the background.
const Point<float> driveCentre  { 192.0f, 144.0f };   // knob box 152, 104, 80 x 80
const Point<float> amountCentre { 320.0f, 144.0f };   // knob box 280, 104
const Point<float> freqCentre   { 256.0f, 224.0f };   // knob box 216, 184
const Point<float> ledCentre    { 256.0f, 320.0f };   // LED box 216, 280, 80 x 80
const Point<float> switchCentre { 256.0f, 368.0f };   // footswitch box 232, 344, 48 x 48
const Rectangle<float> inMeter  { 64.0f, 176.0f, 8.0f, 176.0f };
const Rectangle<float> outMeter { 440.0f, 176.0f, 8.0f, 176.0f };
// Spans x 124 to 388 and y 80 to 504, so its horizontal centre is 256, the x shared by the
// frequency knob, LED, footswitch and wordmark.
const Rectangle<float> pedalArea { 124.0f, 80.0f, 264.0f, 424.0f };

// Picture sizes and how large they end up in the editor.
constexpr int knobPx = 121, ledPx = 120, switchPx = 96, whiteKnobPx = 128;
constexpr float knobBoxPx = 80.0f, ledBoxPx = 80.0f, switchBoxPx = 48.0f;
constexpr float knobRadiusPx = 50.0f;                                        // in the knob picture
// The skirt's radius once the 121-px picture is shown in its 80-px box: 50 * 80 / 121 = 33.06.
// drawKnobSeat sizes the knob's cast shadows with it.
constexpr float knobRadius = knobRadiusPx * knobBoxPx / (float) knobPx;      // ~33 editor px
// makeLed scales this by 120 / 80 = 1.5 to a 13.95-px lens. That lens shrinks back to 9.3 when the
// picture is fitted to its box, covering the dark lens drawLedSeat paints.
constexpr float ledLensRadius = 9.3f;                                        // editor px

// The knob sweep JUCE's rotary sliders use by default (1.2 pi .. 2.8 pi).
constexpr float sweepStart = -0.8f * pi, sweepEnd = 0.8f * pi;

const Colour ink     { 0xffe9e5dc };   // printed off-white
const Colour accent  { 0xffd368ac };   // the UI's accent pink

//==============================================================================
Path circle (Point<float> c, float r)
{
    Path p;
    p.addEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r);
    return p;
}

void fillCircle (Graphics& g, Point<float> c, float r)   { g.fillEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r); }

void strokeCircle (Graphics& g, Point<float> c, float r, float width)
{
    g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, width);
}

Point<float> polar (Point<float> c, float r, float angle)   // angle 0 = 12 o'clock, clockwise
{
    return c.getPointOnCircumference (r, angle);
}

// The first stop's colour sits at the centre and the last's at radius r. Only stops strictly
// between 0 and 1 are added, so the list must not be empty, and any other stop at exactly 0 or 1
// is dropped.
ColourGradient radial (Point<float> c, float r, std::initializer_list<std::pair<double, Colour>> stops)
{
    ColourGradient grad (stops.begin()->second, c, (stops.end() - 1)->second, c.translated (r, 0.0f), true);
    for (auto& s : stops)
        if (s.first > 0.0 && s.first < 1.0)
            grad.addColour (s.first, s.second);
    return grad;
}

// Both end points share x = 0, so the colour changes only along y, from y1 to y2. Stops are
// handled as in radial.
ColourGradient vertical (float y1, float y2, std::initializer_list<std::pair<double, Colour>> stops)
{
    ColourGradient grad (stops.begin()->second, 0.0f, y1, (stops.end() - 1)->second, 0.0f, y2, false);
    for (auto& s : stops)
        if (s.first > 0.0 && s.first < 1.0)
            grad.addColour (s.first, s.second);
    return grad;
}

void strokeLine (Graphics& g, Point<float> a, Point<float> b, float width)
{
    Path p;
    p.startNewSubPath (a);
    p.lineTo (b);
    g.strokePath (p, PathStrokeType (width, PathStrokeType::curved, PathStrokeType::rounded));
}

// The DropShadow is built with a zero offset, so the offset is applied by moving a copy of the
// path, leaving the caller's path as it was.
void shadow (Graphics& g, const Path& p, Colour c, int radius, Point<float> offset = {})
{
    auto moved = p;
    moved.applyTransform (AffineTransform::translation (offset));
    DropShadow (c, radius, {}).drawForPath (g, moved);
}

// A shadow cast inside a shape by its rim, as in a recess.
void innerShadow (Graphics& g, const Path& p, Colour c, int radius, Point<float> offset)
{
    // Limits drawing to the shape until the saved state is restored on return.
    Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (p);
    Path inverse;
    // A rectangle around the shape, with the shape as a hole under even-odd filling. Its shadow
    // falls inward across the hole's edge, and only that part passes the clip. The margin of
    // radius * 3 + 8, e.g. 23 px for radius 5, keeps the rectangle's outer edge and its blur well
    // away from the shape.
    inverse.addRectangle (p.getBounds().expanded ((float) radius * 3.0f + 8.0f));
    inverse.addPath (p);
    inverse.setUsingNonZeroWinding (false);
    shadow (g, inverse, c, radius, offset);
}

//==============================================================================
// Surface grain, applied to the pixels directly: brushed metal gets long
// horizontal streaks, anodised metal a fine, mostly even speckle. Works on
// premultiplied layers too, so a texture can be confined to a shape's alpha.
struct Grain
{
    float amount;      // largest brightness change, in 8-bit steps
    float streak;      // 0..1: how much of it runs along the brushing direction
    float smoothing;   // one-pole coefficient of the streaks; small = long streaks
    // Seeds the Random, so equal seeds give identical grain on every run.
    int64 seed;
};

// Walks every pixel row by row with one Random. Each row gets a constant offset plus s, a one-pole
// low-pass of white noise that drifts slowly along the row and forms streaks. fine is fresh noise
// at each pixel, and streak blends the two.
void applyGrain (Image& img, const Grain& grain)
{
    Random rng (grain.seed);
    Image::BitmapData data (img, Image::BitmapData::readWrite);
    const float k = grain.smoothing;
    // Scales the filtered noise back to unit spread. Noise uniform in -1..1 deviates by 0.577, and
    // the filter multiplies its variance by k / (2 - k). For k = 0.04 the deviation is 0.577 *
    // 0.143 = 0.0825, so streakNorm is about 12.1; for k = 0.2 it is about 5.2.
    const float streakNorm = 1.0f / (0.577f * std::sqrt (k / (2.0f - k)));

    for (int y = 0; y < data.height; ++y)
    {
        const float row = (rng.nextFloat() - 0.5f) * 0.9f;
        float s = rng.nextFloat() * 2.0f - 1.0f;

        for (int x = 0; x < data.width; ++x)
        {
            s += (rng.nextFloat() * 2.0f - 1.0f - s) * k;
            const float fine = rng.nextFloat() - 0.5f;
            const float v = grain.streak * (row + s * streakNorm * 0.35f) + (1.0f - grain.streak) * fine * 1.6f;

            auto* px = reinterpret_cast<PixelARGB*> (data.getPixelPointer (x, y));
            const int a = px->getAlpha();
            // The random numbers for a pixel are drawn before this test, so the pattern depends
            // only on the image size and the seed, not on which pixels are transparent.
            if (a == 0)
                continue;

            // The change is scaled by the pixel's alpha, and each channel is clamped to 0..alpha.
            // Premultiplied colours stay valid, and a half-covered edge pixel gets half the grain.
            // Example: amount 4, v = 0.5 and alpha 255 give d = 2.
            const int d = roundToInt (v * grain.amount * (float) a / 255.0f);
            auto adjust = [a, d] (uint8 c) { return (uint8) jlimit (0, a, (int) c + d); };
            px->setARGB ((uint8) a, adjust (px->getRed()), adjust (px->getGreen()), adjust (px->getBlue()));
        }
    }
}

//==============================================================================
// A small geometric stroke alphabet for the printed legends, so the artwork
// needs no font files. Glyphs sit in a box of height 1; returns the width.
float addGlyph (Path& p, juce_wchar ch, float x)
{
    // Opens a subpath at the first point and joins the rest, shifted right by x. y runs from 0 at
    // the top to 1 at the baseline.
    auto line = [&p, x] (std::initializer_list<Point<float>> pts)
    {
        auto it = pts.begin();
        p.startNewSubPath (it->x + x, it->y);
        for (++it; it != pts.end(); ++it)
            p.lineTo (it->x + x, it->y);
    };
    // Angles run from 12 o'clock clockwise. The arc continues the current subpath instead of
    // starting one, so the bowls of B, D, R and U join their stems.
    auto arc = [&p, x] (float cx, float cy, float rx, float ry, float from, float to)
    {
        p.addCentredArc (cx + x, cy, rx, ry, 0.0f, from, to, false);
    };

    switch (ch)
    {
        case 'A': line ({ { 0, 1 }, { 0.39f, 0 }, { 0.78f, 1 } }); line ({ { 0.17f, 0.64f }, { 0.61f, 0.64f } }); return 0.78f;
        // The upper bowl runs round the right side from top to bottom, and the lower bowl from
        // bottom to top. Each ends with a line back to the stem at 0.48.
        case 'B': line ({ { 0, 0.48f }, { 0, 0 }, { 0.28f, 0 } });    arc (0.28f, 0.24f, 0.26f, 0.24f, 0, pi); p.lineTo (x, 0.48f);
                  line ({ { 0, 0.48f }, { 0, 1 }, { 0.3f, 1 } });    arc (0.3f, 0.74f, 0.28f, 0.26f, pi, 0); p.lineTo (x, 0.48f);
                  return 0.58f;
        case 'D': line ({ { 0, 0 }, { 0, 1 }, { 0.2f, 1 } });         arc (0.2f, 0.5f, 0.48f, 0.5f, pi, 0); p.closeSubPath(); return 0.68f;
        case 'E': line ({ { 0.54f, 0 }, { 0, 0 }, { 0, 1 }, { 0.54f, 1 } }); line ({ { 0, 0.5f }, { 0.46f, 0.5f } }); return 0.54f;
        case 'F': line ({ { 0.52f, 0 }, { 0, 0 }, { 0, 1 } });       line ({ { 0, 0.5f }, { 0.44f, 0.5f } }); return 0.52f;
        // A bare stem with no width, so only the tracking separates it from the next letter.
        case 'I': line ({ { 0, 0 }, { 0, 1 } }); return 0.0f;
        case 'L': line ({ { 0, 0 }, { 0, 1 }, { 0.5f, 1 } }); return 0.5f;
        case 'M': line ({ { 0, 1 }, { 0, 0 }, { 0.42f, 0.68f }, { 0.84f, 0 }, { 0.84f, 1 } }); return 0.84f;
        case 'N': line ({ { 0, 1 }, { 0, 0 }, { 0.7f, 1 }, { 0.7f, 0 } }); return 0.7f;
        // O fills the whole unit box. Q adds a tail that reaches 0.04 below the baseline.
        case 'O': p.addEllipse (x, 0, 1, 1); return 1.0f;
        case 'Q': p.addEllipse (x, 0, 1, 1); line ({ { 0.64f, 0.68f }, { 1.0f, 1.04f } }); return 1.0f;
        case 'R': line ({ { 0, 1 }, { 0, 0 }, { 0.3f, 0 } });        arc (0.3f, 0.25f, 0.27f, 0.25f, 0, pi); p.lineTo (x, 0.5f);
                  line ({ { 0.28f, 0.5f }, { 0.6f, 1 } });
                  return 0.6f;
        case 'T': line ({ { 0, 0 }, { 0.68f, 0 } }); line ({ { 0.34f, 0 }, { 0.34f, 1 } }); return 0.68f;
        // From 9 o'clock back through 6 o'clock to 3 o'clock, the bottom half; the right stem then
        // rises to the top.
        case 'U': line ({ { 0, 0 }, { 0, 0.64f } });                 arc (0.35f, 0.64f, 0.35f, 0.36f, 1.5f * pi, 0.5f * pi); p.lineTo (x + 0.7f, 0);
                  return 0.7f;
        case 'V': line ({ { 0, 0 }, { 0.37f, 1 }, { 0.74f, 0 } }); return 0.74f;
        // Every legend printed in this file uses only the letters above.
        default:  return 0.5f;   // anything else is a space
    }
}

// Prints text centred on (or starting at) the anchor, as thin rounded strokes
// with a faint dark underlay that keeps it readable on brushed metal.
void printText (Graphics& g, const String& text, Point<float> anchor, float height, float tracking,
                float weight, Colour colour, bool centred = true)
{
    Path centreLine;
    float x = 0.0f;
    // Glyphs are laid out at unit height, each advancing by its width plus tracking. The tracking
    // after the last glyph adds no ink, so it does not move the bounds.
    for (auto ch : text)
        x += addGlyph (centreLine, ch, x) + tracking;

    // The bounds are measured after scaling, so the drawn strokes are placed, not the advances.
    // Their centre or left edge lands on anchor.x and their vertical middle on anchor.y. For ORB
    // at height 22 with tracking 0.3, the letters start at 0, 1.3 and 2.2 units, and the ink spans
    // 2.78 units, about 61 px.
    centreLine.applyTransform (AffineTransform::scale (height));
    const auto b = centreLine.getBounds();
    centreLine.applyTransform (AffineTransform::translation (anchor.x - (centred ? b.getCentreX() : b.getX()),
                                                             anchor.y - b.getCentreY()));
    Path outline;
    PathStrokeType (weight, PathStrokeType::curved, PathStrokeType::rounded).createStrokedPath (outline, centreLine);

    // The underlay is the same outline moved down by 0.6 of the stroke weight. It is drawn first,
    // so the coloured text sits on it.
    g.setColour (Colours::black.withAlpha (0.45f));
    g.fillPath (outline, AffineTransform::translation (0.0f, weight * 0.6f));
    g.setColour (colour);
    g.fillPath (outline);
}

//==============================================================================
// Pieces shared between the background and the separate pictures, in editor
// pixels, so the pictures line up with what the background draws under them.

void drawLedLens (Graphics& g, Point<float> c, float r, bool lit)
{
    // The lit gradient is centred 0.1 r below the lens centre and the dark one 0.2 r below. Both
    // reach their last stop at radius r, and the lens's top edge, farther than r away, takes that
    // colour.
    const auto body = lit ? radial (c.translated (0.0f, 0.1f * r), r, { { 0.0, Colour (0xfffff6dc) },
                                                                        { 0.25, Colour (0xffffb45c) },
                                                                        { 0.55, Colour (0xffff5a22) },
                                                                        { 0.82, Colour (0xffe2261a) },
                                                                        { 1.0, Colour (0xff9c140e) } })
                          : radial (c.translated (0.0f, 0.2f * r), r, { { 0.0, Colour (0xff5e1d16) },
                                                                        { 0.6, Colour (0xff3c0f0b) },
                                                                        { 1.0, Colour (0xff1c0605) } });
    g.setGradientFill (body);
    fillCircle (g, c, r);

    g.setColour (Colour (lit ? 0x99700a06 : 0xcc0c0202));
    // Radius r - 0.04 r with width 0.08 r puts the stroke's outer edge exactly on the lens edge.
    strokeCircle (g, c, r - 0.04f * r, 0.08f * r);

    // Specular highlight of the dome, from the light above.
    const Rectangle<float> shine (c.x - 0.38f * r, c.y - 0.72f * r, 0.76f * r, 0.46f * r);
    // The highlight spans 0.76 r across, from 0.72 r to 0.26 r above the centre, and fades from
    // white at its top to clear at its bottom.
    g.setGradientFill (ColourGradient (Colours::white.withAlpha (lit ? 0.8f : 0.4f), shine.getCentreX(), shine.getY(),
                                       Colours::white.withAlpha (0.0f), shine.getCentreX(), shine.getBottom(), false));
    g.fillEllipse (shine);
}

void drawFootswitch (Graphics& g, Point<float> c, bool pressed)
{
    // From the outside in: the washer at 22, the nut's corners at 18.6, the face at 15.6 and the
    // bore at 12.4. Each is painted over the one before it.
    constexpr float washerR = 22.0f, nutR = 18.6f, faceR = 15.6f, holeR = 12.4f;
    // Pressed, the cap shrinks from 11.6 to 10.9, moves 0.4 px down and is dimmed to 0.72
    // brightness, so it reads as sunk into the bore.
    const float capR = pressed ? 10.9f : 11.6f;

    // Washer: flat, lathe-turned.
    g.setGradientFill (vertical (c.y - washerR, c.y + washerR, { { 0.0, Colour (0xff9c9ca2) }, { 0.5, Colour (0xff6a6a70) }, { 1.0, Colour (0xff3a3a40) } }));
    fillCircle (g, c, washerR);
    // Turning marks every 0.7 px between the face and the washer's edge. (int) (r * 10) % 3 == 0
    // picks the brighter ones; e.g. r = 16.2 gives 162 % 3 == 0 and alpha 0.06.
    for (float r = faceR + 0.6f; r < washerR; r += 0.7f)
    {
        g.setColour (Colours::white.withAlpha (((int) (r * 10.0f) % 3) == 0 ? 0.06f : 0.02f));
        strokeCircle (g, c, r, 0.35f);
    }
    g.setColour (Colours::black.withAlpha (0.55f));
    strokeCircle (g, c, washerR - 0.3f, 0.6f);

    // Hex nut, flat side up; its corners fall off in shade below the chamfer ring.
    Path nut;
    // Starting at pi / 6 puts corners at 30, 90, ... 330 degrees, so the top is a flat edge from
    // -30 to 30 degrees. The highlight line below traces it just inside.
    nut.addPolygon (c, 6, nutR, pi / 6.0f);
    shadow (g, nut, Colours::black.withAlpha (0.6f), 2, { 0.0f, 1.0f });
    g.setGradientFill (vertical (c.y - nutR, c.y + nutR, { { 0.0, Colour (0xffc4c4ca) }, { 0.5, Colour (0xff606066) }, { 1.0, Colour (0xff2a2a2f) } }));
    g.fillPath (nut);
    g.setColour (Colours::black.withAlpha (0.5f));
    g.strokePath (nut, PathStrokeType (0.6f));
    g.setColour (Colours::white.withAlpha (0.25f));
    strokeLine (g, polar (c, nutR - 0.6f, -pi / 6.0f), polar (c, nutR - 0.6f, pi / 6.0f), 0.5f);

    g.setGradientFill (vertical (c.y - faceR, c.y + faceR, { { 0.0, Colour (0xffe4e4e8) }, { 0.5, Colour (0xff9a9aa0) }, { 1.0, Colour (0xff5a5a60) } }));
    fillCircle (g, c, faceR);
    for (float r = holeR + 0.5f; r < faceR; r += 0.6f)
    {
        g.setColour (Colours::black.withAlpha (((int) (r * 10.0f) % 2) == 0 ? 0.05f : 0.02f));
        strokeCircle (g, c, r, 0.3f);
    }
    g.setColour (Colours::black.withAlpha (0.35f));
    strokeCircle (g, c, faceR, 0.5f);

    // The bore the plunger sits in.
    g.setColour (Colour (0xff0c0c0e));
    fillCircle (g, c, holeR);

    // Plunger cap: a chrome dome reflecting a bright sky and a dark horizon.
    const float dim = pressed ? 0.72f : 1.0f;
    auto shade = [dim] (uint32 argb) { return Colour (argb).withMultipliedBrightness (dim); };
    const auto cc = c.translated (0.0f, pressed ? 0.4f : 0.0f);
    g.setGradientFill (vertical (cc.y - capR, cc.y + capR, { { 0.0, shade (0xfff6f6f8) },
                                                             { 0.38, shade (0xffbdbdc3) },
                                                             { 0.52, shade (0xff65656d) },
                                                             { 0.66, shade (0xff4a4a52) },
                                                             { 1.0, shade (0xffb8b8be) } }));
    fillCircle (g, cc, capR);
    // Clear out to 0.65 of the radius, then darkening to the rim, which rounds the dome's edge.
    // The rim is darker when pressed.
    g.setGradientFill (radial (cc, capR, { { 0.0, Colours::black.withAlpha (0.0f) },
                                           { 0.65, Colours::black.withAlpha (0.0f) },
                                           { 1.0, Colours::black.withAlpha (pressed ? 0.55f : 0.4f) } }));
    fillCircle (g, cc, capR);

    const Rectangle<float> shine (cc.x - capR * 0.55f, cc.y - capR * 0.86f, capR * 1.1f, capR * 0.5f);
    g.setGradientFill (ColourGradient (Colours::white.withAlpha (pressed ? 0.45f : 0.85f), shine.getCentreX(), shine.getY(),
                                       Colours::white.withAlpha (0.0f), shine.getCentreX(), shine.getBottom(), false));
    g.fillEllipse (shine);

    // Pressed, the cap sits below the nut's face, whose rim now shades its top.
    if (pressed)
        innerShadow (g, circle (c, holeR), Colours::black.withAlpha (0.95f), 3, { 0.0f, 2.2f });
    else
        innerShadow (g, circle (c, holeR), Colours::black.withAlpha (0.6f), 1, { 0.0f, 0.6f });
}

void drawScrew (Graphics& g, Point<float> c, float r, float angle)
{
    // The shadow goes down first, then the head: a vertical-gradient disc and an inner disc of 0.8
    // r lit from 0.3 r above the centre.
    shadow (g, circle (c, r), Colours::black.withAlpha (0.7f), 2, { 0.0f, 1.0f });
    g.setGradientFill (vertical (c.y - r, c.y + r, { { 0.0, Colour (0xff8e8e94) }, { 1.0, Colour (0xff36363b) } }));
    fillCircle (g, c, r);
    g.setGradientFill (radial (c.translated (0.0f, -0.3f * r), r, { { 0.0, Colour (0xff74747a) }, { 1.0, Colour (0xff3a3a3f) } }));
    fillCircle (g, c, r * 0.8f);

    // Cross recess.
    for (int i = 0; i < 2; ++i)
    {
        // The two slots lie 90 degrees apart from the given angle, so each screw's cross turns
        // differently. A light copy 0.4 px lower, drawn under the dark slot, leaves a bright lower
        // lip.
        const float a = angle + (float) i * pi * 0.5f;
        g.setColour (Colours::white.withAlpha (0.18f));
        strokeLine (g, polar (c, r * 0.55f, a).translated (0, 0.4f), polar (c, r * 0.55f, a + pi).translated (0, 0.4f), r * 0.26f);
        g.setColour (Colour (0xff121214));
        strokeLine (g, polar (c, r * 0.55f, a), polar (c, r * 0.55f, a + pi), r * 0.26f);
    }
    g.setColour (Colours::black.withAlpha (0.6f));
    strokeCircle (g, c, r, 0.5f);
}

//==============================================================================
// Background.

void drawFaceplate (Graphics& g)
{
    // Two fills meet at headerH = 64: the faceplate from 64 to 528, and a darker header strip
    // above it.
    g.setGradientFill (vertical ((float) headerH, (float) editorH, { { 0.0, Colour (0xff26272b) }, { 1.0, Colour (0xff1a1b1e) } }));
    g.fillRect (0, headerH, editorW, editorH - headerH);

    g.setGradientFill (vertical (0.0f, (float) headerH, { { 0.0, Colour (0xff1a1a1d) }, { 1.0, Colour (0xff131315) } }));
    g.fillRect (0, 0, editorW, headerH);
}

void drawHeader (Graphics& g)
{
    // Seam between the header strip and the faceplate.
    g.setColour (Colours::black.withAlpha (0.7f));
    // A dark line in the last header row and a faint light line just below it form the seam at y =
    // 64.
    g.fillRect (0.0f, (float) headerH - 1.0f, (float) editorW, 1.0f);
    g.setColour (Colours::white.withAlpha (0.07f));
    g.fillRect (0.0f, (float) headerH, (float) editorW, 0.75f);
    // Clear at x 16 and 496, 45% accent at the middle. It is drawn over the top half of the dark
    // seam row.
    auto hairline = ColourGradient (accent.withAlpha (0.0f), 16.0f, 0.0f, accent.withAlpha (0.0f), 496.0f, 0.0f, false);
    hairline.addColour (0.5, accent.withAlpha (0.45f));
    g.setGradientFill (hairline);
    g.fillRect (16.0f, (float) headerH - 1.0f, 480.0f, 0.5f);

    // Maker mark in the logo area at the top left: a small orb and the name.
    const Point<float> orb { 34.0f, 32.0f };
    g.setColour (ink.withAlpha (0.8f));
    strokeCircle (g, orb, 9.5f, 1.4f);
    g.setGradientFill (radial (orb.translated (-1.6f, -1.8f), 6.0f, { { 0.0, Colour (0xfff2a9d6) }, { 0.55, accent }, { 1.0, Colour (0xff7c2f63) } }));
    fillCircle (g, orb, 5.0f);
    printText (g, "LUMORA", { 52.0f, 32.0f }, 7.0f, 0.55f, 1.15f, ink.withAlpha (0.75f), false);
}

void drawFaderBed (Graphics& g, const Rectangle<float>& meter)
{
    // A shallow recessed plate that groups the fader, its meter and its caption.
    const auto plate = Rectangle<float> (meter.getCentreX() - 36.0f, 150.0f, 72.0f, 268.0f);
    Path platePath;
    platePath.addRoundedRectangle (plate, 14.0f);
    g.setColour (Colour (0xff161719));
    g.fillPath (platePath);
    innerShadow (g, platePath, Colours::black.withAlpha (0.75f), 5, { 0.0f, 2.0f });
    g.setGradientFill (vertical (plate.getY(), plate.getBottom(), { { 0.0, Colours::white.withAlpha (0.0f) }, { 0.85, Colours::white.withAlpha (0.0f) }, { 1.0, Colours::white.withAlpha (0.08f) } }));
    g.strokePath (platePath, PathStrokeType (0.8f));

    // Slot the meter sits in.
    Path slot;
    // Expanded 4 px sideways and 6 px vertically, so an 8 x 176 meter gets a 16 x 188 slot.
    slot.addRoundedRectangle (meter.expanded (4.0f, 6.0f), 6.0f);
    g.setColour (Colour (0xff0b0b0c));
    g.fillPath (slot);
    innerShadow (g, slot, Colours::black, 3, { 0.0f, 1.5f });
    g.setColour (Colours::white.withAlpha (0.06f));
    g.strokePath (slot, PathStrokeType (0.6f), AffineTransform::translation (0.0f, 0.6f));

    // Scale ticks on both sides, matching the fader's travel.
    for (int i = 0; i <= 10; ++i)
    {
        const bool major = i % 5 == 0;
        // Eleven ticks 17.6 px apart over the 176-px meter; ticks 0, 5 and 10 are major.
        const float y = meter.getY() + meter.getHeight() * (float) i / 10.0f;
        const float len = major ? 7.0f : 4.0f;
        g.setColour (ink.withAlpha (major ? 0.5f : 0.28f));
        // Each side's ticks stand 9 px clear of the meter's edge.
        strokeLine (g, { meter.getX() - 9.0f - len, y }, { meter.getX() - 9.0f, y }, major ? 1.1f : 0.9f);
        strokeLine (g, { meter.getRight() + 9.0f, y }, { meter.getRight() + 9.0f + len, y }, major ? 1.1f : 0.9f);
    }
}

void drawPedalBody (Image& bg)
{
    // Three passes on the full-size image. Cast shadows go straight onto the background. The
    // enclosure fill goes on a separate clear layer, so the grain touches only its pixels. Bevels
    // and the border then go on top, free of grain.
    Path body;
    body.addRoundedRectangle (pedalArea, 18.0f);
    const auto face = pedalArea.reduced (3.5f);
    Path facePath;
    facePath.addRoundedRectangle (face, 15.0f);

    {
        Graphics g (bg);
        g.addTransform (AffineTransform::scale (bgScale));
        // A wide soft shadow 9 px down and a tight dark one 2 px down.
        shadow (g, body, Colours::black.withAlpha (0.8f), 18, { 0.0f, 9.0f });
        shadow (g, body, Colours::black.withAlpha (0.6f), 3, { 0.0f, 2.0f });
    }

    // The enclosure gets its own, finer anodised grain, confined to its shape.
    Image layer (Image::ARGB, bg.getWidth(), bg.getHeight(), true);
    {
        Graphics g (layer);
        g.addTransform (AffineTransform::scale (bgScale));
        g.setGradientFill (vertical (pedalArea.getY(), pedalArea.getBottom(), { { 0.0, Colour (0xff4a4852) }, { 0.1, Colour (0xff2f2e35) }, { 1.0, Colour (0xff141317) } }));
        g.fillPath (body);
        g.setGradientFill (vertical (face.getY(), face.getBottom(), { { 0.0, Colour (0xff2e2c34) }, { 0.5, Colour (0xff26252b) }, { 1.0, Colour (0xff1e1d22) } }));
        g.fillPath (facePath);
    }
    // The layer is clear outside the enclosure, and applyGrain skips clear pixels and scales by
    // alpha, so the texture stops at the antialiased edge. Streak 0.25 with smoothing 0.2 gives a
    // mostly fine speckle.
    applyGrain (layer, { 5.0f, 0.25f, 0.2f, 0x0b0dL });
    Graphics (bg).drawImageAt (layer, 0, 0);

    Graphics g (bg);
    g.addTransform (AffineTransform::scale (bgScale));

    // Bevel: light catches the top edge, the lower edge falls into shade.
    g.setGradientFill (vertical (pedalArea.getY(), pedalArea.getBottom(), { { 0.0, Colours::white.withAlpha (0.3f) }, { 0.08, Colours::white.withAlpha (0.05f) }, { 0.9, Colours::white.withAlpha (0.0f) }, { 1.0, Colours::white.withAlpha (0.06f) } }));
    // 30% white on the top edge, fading within 8% of the height. The stroke stays clear lower down
    // and picks up a faint light again at the bottom edge.
    g.strokePath (body, PathStrokeType (1.0f));
    g.setColour (Colours::black.withAlpha (0.45f));
    g.strokePath (facePath, PathStrokeType (0.8f));
    g.setGradientFill (vertical (face.getY(), face.getBottom(), { { 0.0, Colours::white.withAlpha (0.12f) }, { 0.05, Colours::white.withAlpha (0.0f) }, { 1.0, Colours::white.withAlpha (0.0f) } }));
    g.strokePath (facePath, PathStrokeType (0.8f), AffineTransform::translation (0.0f, 0.8f));

    // Printed border line.
    Path border;
    border.addRoundedRectangle (pedalArea.reduced (11.0f), 9.0f);
    g.setColour (ink.withAlpha (0.12f));
    g.strokePath (border, PathStrokeType (0.8f));
}

void drawKnobSeat (Graphics& g, Point<float> c, const String& legend)
{
    // The knob's cast shadow lives here, not in the knob picture, because the
    // picture is rotated and a shadow in it would turn with it.
    shadow (g, circle (c, knobRadius), Colours::black.withAlpha (0.85f), 9, { 0.0f, 5.0f });
    // Both shadows use knobRadius, so they match the knob as the editor scales it: a broad one 5
    // px down and a tight one 1.5 px down.
    shadow (g, circle (c, knobRadius), Colours::black.withAlpha (0.6f), 2, { 0.0f, 1.5f });

    for (int i = 0; i <= 10; ++i)
    {
        const bool major = i % 5 == 0;
        // i = 5 lands at 0, straight up, and i = 0 at -0.8 pi, 144 degrees anticlockwise from the
        // top. The ticks run from radius 39.5 out to 45 (major) or 43, clear of the 33-px knob.
        const float a = jmap ((float) i, 0.0f, 10.0f, sweepStart, sweepEnd);
        g.setColour (ink.withAlpha (major ? 0.75f : 0.42f));
        strokeLine (g, polar (c, 39.5f, a), polar (c, major ? 45.0f : 43.0f, a), major ? 1.4f : 1.0f);
    }

    // The legend's middle sits 41.5 px below the centre, in the gap the sweep leaves at the
    // bottom.
    printText (g, legend, c.translated (0.0f, 41.5f), 6.0f, 0.5f, 1.05f, ink.withAlpha (0.82f));
}

void drawLedSeat (Graphics& g)
{
    // From the outside in: a 12.3-px metal bezel, a 10.5-px ring shaded dark at the top and light
    // at the bottom, a black 9.7-px hole, and the unlit lens, which the lit picture covers.
    const float bezelR = ledLensRadius + 3.0f;
    shadow (g, circle (ledCentre, bezelR), Colours::black.withAlpha (0.8f), 3, { 0.0f, 1.5f });
    g.setGradientFill (vertical (ledCentre.y - bezelR, ledCentre.y + bezelR, { { 0.0, Colour (0xffd2d2d7) }, { 0.5, Colour (0xff85858b) }, { 1.0, Colour (0xff3c3c42) } }));
    fillCircle (g, ledCentre, bezelR);
    g.setGradientFill (vertical (ledCentre.y - bezelR, ledCentre.y + bezelR, { { 0.0, Colour (0xff3a3a3f) }, { 1.0, Colour (0xffa8a8ae) } }));
    fillCircle (g, ledCentre, ledLensRadius + 1.2f);
    g.setColour (Colour (0xff0a0a0b));
    fillCircle (g, ledCentre, ledLensRadius + 0.4f);
    drawLedLens (g, ledCentre, ledLensRadius, false);
}

void drawWordmark (Graphics& g)
{
    const Point<float> centre { 256.0f, 448.0f };
    // At height 22, ORB spans about 61 px of ink. The rules start 44 px from the centre, so a gap
    // of roughly 12 px stays beside the letters before the rules run out to 96 px.
    printText (g, "ORB", centre, 22.0f, 0.3f, 3.0f, ink.withAlpha (0.92f));

    // Flanking rules and an accent dot, like a printed enclosure graphic.
    const float half = 44.0f;
    for (float side : { -1.0f, 1.0f })
    {
        const float inner = centre.x + side * half, outer = centre.x + side * 96.0f;
        g.setColour (ink.withAlpha (0.35f));
        strokeLine (g, { inner, centre.y - 2.5f }, { outer, centre.y - 2.5f }, 0.8f);
        strokeLine (g, { inner, centre.y + 2.5f }, { outer, centre.y + 2.5f }, 0.8f);
    }
    g.setColour (accent);
    fillCircle (g, centre.translated (0.0f, 22.0f), 1.6f);
}

void drawVignette (Graphics& g)
{
    // Clear out to half the 420-px radius, then darkening to 50% black. The corners lie about 372
    // px from (256, 270), 0.886 of the radius, so they get about 39% black.
    g.setGradientFill (radial ({ 256.0f, 270.0f }, 420.0f, { { 0.0, Colours::black.withAlpha (0.0f) },
                                                             { 0.5, Colours::black.withAlpha (0.0f) },
                                                             { 1.0, Colours::black.withAlpha (0.5f) } }));
    g.fillRect (0, 0, editorW, editorH);
}

// Draw order decides what covers what. Grained faceplate, header and fader beds come first, then
// the pedal body, then the seats, switch, wordmark and screws. The vignette goes last, over
// everything.
Image makeBackground()
{
    Image bg (Image::ARGB, roundToInt (editorW * bgScale), roundToInt (editorH * bgScale), true);

    {
        // Each Graphics lives in its own block, so no context is open on bg while applyGrain
        // rewrites its pixels.
        Graphics g (bg);
        g.addTransform (AffineTransform::scale (bgScale));
        drawFaceplate (g);
    }
    // Only the faceplate and header fills get this grain. Streak 0.9 and smoothing 0.04 make long
    // horizontal streaks, and everything drawn afterwards stays smooth.
    applyGrain (bg, { 4.0f, 0.9f, 0.04f, 0x0a0bL });

    {
        Graphics g (bg);
        g.addTransform (AffineTransform::scale (bgScale));
        drawHeader (g);
        drawFaderBed (g, inMeter);
        drawFaderBed (g, outMeter);
    }

    drawPedalBody (bg);

    Graphics g (bg);
    g.addTransform (AffineTransform::scale (bgScale));
    drawKnobSeat (g, driveCentre, "DRIVE");
    drawKnobSeat (g, amountCentre, "AMOUNT");
    drawKnobSeat (g, freqCentre, "FREQ");
    drawLedSeat (g);
    // The released switch's cast shadow is drawn here, outside drawFootswitch, so the pressed
    // picture has no outer shadow.
    shadow (g, circle (switchCentre, 22.0f), Colours::black.withAlpha (0.8f), 5, { 0.0f, 3.0f });
    drawFootswitch (g, switchCentre, false);
    drawWordmark (g);

    const float inset = 10.0f;
    drawScrew (g, { inset, inset }, 4.2f, 0.3f);
    drawScrew (g, { editorW - inset, inset }, 4.2f, 1.1f);
    drawScrew (g, { inset, editorH - inset }, 4.2f, 0.7f);
    drawScrew (g, { editorW - inset, editorH - inset }, 4.2f, 0.1f);

    drawVignette (g);
    return bg;
}

//==============================================================================
// The pedal knob. The look-and-feel turns it about its centre, so all shading
// is radial and only the pointer breaks the symmetry; it points straight up.
Image makeKnob()
{
    Image img (Image::ARGB, knobPx, knobPx, true);
    Graphics g (img);
    const Point<float> c { knobPx * 0.5f, knobPx * 0.5f };
    // The skirt spans radius 37.5 to 50 around the cap. The picture's centre is 60.5, which leaves
    // 10.5 px for the 5-px shadow.
    constexpr float skirtR = knobRadiusPx, capR = 37.5f;

    // A centred shadow with no offset, so it stays right however the picture is turned.
    shadow (g, circle (c, skirtR), Colours::black.withAlpha (0.55f), 5);

    // Knurled skirt.
    g.setGradientFill (radial (c, skirtR, { { 0.0, Colour (0xff303035) }, { 0.8, Colour (0xff222226) }, { 1.0, Colour (0xff121214) } }));
    fillCircle (g, c, skirtR);
    constexpr int ridges = 64;
    // 64 dark ridges run from just outside the cap ring to just inside the edge. Each has a light
    // line pi / 64, half a ridge spacing, further round.
    for (int i = 0; i < ridges; ++i)
    {
        const float a = 2.0f * pi * (float) i / (float) ridges;
        g.setColour (Colours::black.withAlpha (0.55f));
        strokeLine (g, polar (c, capR + 3.5f, a), polar (c, skirtR - 0.8f, a), 1.3f);
        g.setColour (Colours::white.withAlpha (0.07f));
        const float b = a + pi / (float) ridges;
        strokeLine (g, polar (c, capR + 3.5f, b), polar (c, skirtR - 0.8f, b), 0.9f);
    }
    g.setColour (Colours::black.withAlpha (0.8f));
    strokeCircle (g, c, skirtR - 0.4f, 0.9f);
    g.setColour (Colours::white.withAlpha (0.06f));
    strokeCircle (g, c, skirtR - 1.6f, 0.8f);

    // Cap: a spun metal disc with a soft dome of light in the middle.
    g.setColour (Colours::black.withAlpha (0.75f));
    strokeCircle (g, c, capR + 1.6f, 1.6f);
    g.setGradientFill (radial (c, capR, { { 0.0, Colour (0xff45454b) }, { 0.55, Colour (0xff33333a) }, { 1.0, Colour (0xff25252a) } }));
    fillCircle (g, c, capR);
    // The fixed seed keeps the spun rings the same on every run. Each ring, from radius 2 to 37 in
    // 0.9-px steps, is randomly light or dark at 2% to 6% alpha.
    Random rng (0x0c4b);
    for (float r = 2.0f; r < capR - 0.5f; r += 0.9f)
    {
        g.setColour ((rng.nextBool() ? Colours::white : Colours::black).withAlpha (0.02f + 0.04f * rng.nextFloat()));
        strokeCircle (g, c, r, 0.5f);
    }
    g.setColour (Colour (0xff5e5e66));
    strokeCircle (g, c, capR - 0.5f, 1.0f);

    // Pointer: a light line from near the centre to the cap's edge, and an
    // index mark on the skirt under it.
    g.setColour (Colours::black.withAlpha (0.5f));
    // The pointer runs from 14 to 34.5 px above the centre: a 6.5-px dark underlay beneath a 4-px
    // light line.
    strokeLine (g, { c.x, c.y - 14.0f }, { c.x, c.y - capR + 3.0f }, 6.5f);
    g.setColour (Colour (0xfff6f3ec));
    strokeLine (g, { c.x, c.y - 14.0f }, { c.x, c.y - capR + 3.0f }, 4.0f);
    g.setColour (Colour (0xffe9e5dc).withAlpha (0.9f));
    strokeLine (g, { c.x, c.y - capR - 4.0f }, { c.x, c.y - skirtR + 2.0f }, 2.4f);
    return img;
}

// The lit LED: a glowing dome whose lens covers the dark one in the background.
Image makeLed()
{
    Image img (Image::ARGB, ledPx, ledPx, true);
    Graphics g (img);
    // k = 120 / 80 = 1.5 turns editor pixels into picture pixels, so the lens is 13.95 px. The
    // halo reaches 59.5, half a pixel inside the picture's edge.
    const float k = (float) ledPx / ledBoxPx;
    const Point<float> c { ledPx * 0.5f, ledPx * 0.5f };
    const float lensR = ledLensRadius * k, haloR = ledPx * 0.5f - 0.5f;

    const auto glow = [] (float a) { return Colour (0xffff5a1e).withAlpha (a); };
    // lensR / haloR = 13.95 / 59.5, about 0.234, which lies between 0 and 0.38, so the stops stay
    // in order.
    g.setGradientFill (radial (c, haloR, { { 0.0, glow (0.8f) },
                                           { lensR / haloR, glow (0.62f) },
                                           { 0.38, glow (0.3f) },
                                           { 0.6, glow (0.11f) },
                                           { 0.8, glow (0.035f) },
                                           { 1.0, glow (0.0f) } }));
    fillCircle (g, c, haloR);

    drawLedLens (g, c, lensR, true);

    // Bloom that spills over the lens rim.
    g.setGradientFill (radial (c, lensR * 1.5f, { { 0.0, Colour (0x00ffd090) }, { 0.6, Colour (0x40ffb070) }, { 1.0, Colour (0x00ff8040) } }));
    // The gradient reaches 1.5 lens radii and peaks at 0.6 of that, 0.9 lens radii. The lens rim
    // sits at 0.667 of it, so the glow spills across the rim.
    fillCircle (g, c, lensR * 1.5f);
    return img;
}

// The footswitch while it is held down; the released one is in the background.
Image makePressedSwitch()
{
    Image img (Image::ARGB, switchPx, switchPx, true);
    Graphics g (img);
    // k = 96 / 48 = 2. drawFootswitch works in editor pixels, so it draws around the 48-px box's
    // centre (24, 24) at twice the size.
    const float k = (float) switchPx / switchBoxPx;
    g.addTransform (AffineTransform::scale (k));
    drawFootswitch (g, { switchBoxPx * 0.5f, switchBoxPx * 0.5f }, true);
    return img;
}

Image makeWhiteKnob()
{
    Image img (Image::ARGB, whiteKnobPx, whiteKnobPx, true);
    Graphics g (img);
    const Point<float> c { whiteKnobPx * 0.5f, whiteKnobPx * 0.5f };
    constexpr float r = 52.0f;

    shadow (g, circle (c, r), Colours::black.withAlpha (0.45f), 7);
    shadow (g, circle (c, r), Colours::black.withAlpha (0.4f), 2);

    g.setGradientFill (radial (c, r, { { 0.0, Colour (0xfff8f8f9) }, { 0.7, Colour (0xffebecee) }, { 0.9, Colour (0xffdcdee1) }, { 1.0, Colour (0xffc3c6ca) } }));
    fillCircle (g, c, r);
    g.setColour (Colour (0xff9a9ea4));
    strokeCircle (g, c, r - 0.5f, 1.0f);

    // Machined step between the rim and the top face.
    g.setColour (Colour (0xffbfc2c6).withAlpha (0.8f));
    strokeCircle (g, c, r - 6.8f, 0.9f);
    g.setColour (Colours::white);
    strokeCircle (g, c, r - 7.8f, 1.2f);

    g.setColour (Colour (0xff2d2d2d));
    strokeLine (g, { c.x, c.y - 16.0f }, { c.x, c.y - r + 12.0f }, 6.0f);
    return img;
}

//==============================================================================
// Composite at editor size, with the pictures placed the way the editor places
// them, to judge the whole at a glance.
Image makePreview (const Image& bg, const Image& knob, const Image& led, const Image& toggle, bool pressed)
{
    Image out (Image::ARGB, editorW, editorH, true);
    Graphics g (out);
    g.setImageResamplingQuality (Graphics::highResamplingQuality);
    g.drawImage (bg, Rectangle<float> (0, 0, editorW, editorH), RectanglePlacement::fillDestination);

    // Values 0..1 map onto 1.2 pi..2.8 pi, the same sweep as the seat ticks. 0.5 gives 2 pi, which
    // leaves the picture's pointer straight up.
    const float knobValues[] = { 0.5f, 0.85f, 0.2f };
    const Point<float> knobCentres[] = { driveCentre, amountCentre, freqCentre };
    for (int i = 0; i < 3; ++i)
    {
        const float angle = jmap (knobValues[i], 1.2f * pi, 2.8f * pi);
        const float s = knobBoxPx / (float) knob.getWidth();
        // Rotates about the picture's centre (60.5, 60.5), then scales by 80 / 121 so that centre
        // lands at (40, 40). The move to the box corner then puts it on the control centre, e.g.
        // 152 + 40 = 192.
        g.drawImageTransformed (knob, AffineTransform::rotation (angle, knob.getWidth() * 0.5f, knob.getHeight() * 0.5f)
                                          .scaled (s)
                                          .translated (knobCentres[i].x - knobBoxPx * 0.5f, knobCentres[i].y - knobBoxPx * 0.5f));
    }

    // The 120-px LED is fitted into the 80-px box, a factor of 2 / 3. Its 13.95-px lens therefore
    // lands on the background's 9.3-px one.
    g.drawImage (led, Rectangle<float> (ledBoxPx, ledBoxPx).withCentre (ledCentre), RectanglePlacement::centred);
    if (pressed)
    {
        g.setOpacity (0.85f);
        g.drawImage (toggle, Rectangle<float> (switchBoxPx, switchBoxPx).withCentre (switchCentre), RectanglePlacement::fillDestination);
        g.setOpacity (1.0f);
    }

    // Stand-ins for the controls the editor paints itself.
    for (auto* m : { &inMeter, &outMeter })
    {
        // Each meter gets a dark track, a white fill over its lower 55%, a 24-px white thumb 30%
        // of the way down, and a label at y 382, inside the fader bed.
        g.setColour (Colour (0xff2d2d2d));
        g.fillRoundedRectangle (*m, 3.0f);
        g.setColour (Colours::white);
        g.fillRoundedRectangle (m->withTop (m->getY() + m->getHeight() * 0.45f), 3.0f);
        g.fillEllipse (Rectangle<float> (24.0f, 24.0f).withCentre ({ m->getCentreX(), m->getY() + m->getHeight() * 0.3f }));
        g.setFont (18.0f);
        g.drawText (m == &inMeter ? "IN" : "OUT", Rectangle<float> (60, 60).withCentre ({ m->getCentreX(), 382.0f }), Justification::centred);
    }
    // Boxes in the header strip from y 15 to 49, with their labels. The wide second box gets
    // square corners.
    const Rectangle<int> bar[] = { { 136, 15, 32, 34 }, { 168, 15, 176, 34 }, { 344, 15, 32, 34 }, { 382, 15, 34, 34 }, { 422, 15, 34, 34 }, { 462, 15, 34, 34 } };
    const char* labels[] = { "<", " Default ", ">", "A", "B", "+" };
    for (int i = 0; i < 6; ++i)
    {
        g.setColour (Colour (0xff383838));
        g.fillRoundedRectangle (bar[i].toFloat(), i == 1 ? 0.0f : 12.0f);
        g.setColour (Colours::white);
        g.setFont (17.0f);
        g.drawText (labels[i], bar[i], Justification::centred);
    }
    return out;
}

bool writePng (const Image& img, const File& file)
{
    // FileOutputStream appends to an existing file, so any old file is deleted first.
    file.deleteFile();
    FileOutputStream out (file);
    return out.openedOk() && PNGImageFormat().writeImageToStream (img, out);
}
} // namespace

//==============================================================================
int main (int argc, char* argv[])
{
    // Accepts one argument, or three with --preview second. Anything else prints the usage and
    // exits with 2; later failures exit with 1.
    if (argc != 2 && ! (argc == 4 && String (argv[2]) == "--preview"))
    {
        std::cerr << "usage: orb_imagegen <output folder> [--preview <preview.png>]\n";
        return 2;
    }

    const auto cwd = File::getCurrentWorkingDirectory();
    // Resolved against the working directory. createDirectory also succeeds when the folder
    // already exists.
    const auto outDir = cwd.getChildFile (argv[1]);
    if (! outDir.createDirectory())
    {
        std::cerr << "cannot create " << outDir.getFullPathName() << "\n";
        return 1;
    }

    const auto bg = makeBackground();
    const auto knob = makeKnob();
    const auto led = makeLed();
    const auto toggle = makePressedSwitch();

    const std::pair<const char*, Image> pictures[] = {
        { "PEDALS_BG.png", bg },
        { "TAV_PEDALS_OD_KNOB.png", knob },
        { "MIR_PEDALS_OD_LED.png", led },
        { "TAV_PEDALS_CMP_TOGGLE.png", toggle },
        { "PEDALS_WHITE_KNOB.png", makeWhiteKnob() },
    };

    // Stops at the first file that cannot be written. Each written file's path, pixel size and
    // byte count is printed.
    for (auto& [name, image] : pictures)
    {
        const auto file = outDir.getChildFile (name);
        if (! writePng (image, file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << file.getFullPathName() << "  " << image.getWidth() << " x " << image.getHeight()
                  << "  " << file.getSize() << " bytes\n";
    }

    if (argc == 4)
    {
        const auto previewFile = cwd.getChildFile (argv[3]);
        // Placed beside the main preview with -pressed added to its name, e.g. preview.png gives
        // preview-pressed.png. It is written only if the first preview succeeded.
        const auto pressedFile = previewFile.getSiblingFile (previewFile.getFileNameWithoutExtension() + "-pressed.png");
        if (! writePng (makePreview (bg, knob, led, toggle, false), previewFile)
            || ! writePng (makePreview (bg, knob, led, toggle, true), pressedFile))
        {
            std::cerr << "cannot write the preview\n";
            return 1;
        }
        std::cout << previewFile.getFullPathName() << "\n" << pressedFile.getFullPathName() << "\n";
    }
    return 0;
}
