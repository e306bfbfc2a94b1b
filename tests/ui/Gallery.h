#pragma once

#include "UiTestSupport.h"

#include "FontMakers.h"

#include <BinaryData.h>

// A sheet of controls shown the way the editor shows them, over a crop of the
// editor's background picture, each under a small caption. Saved as a PNG in the
// build folder so a person can look at every control in its main states.
class GallerySheet : public juce::Component
{
public:
    GallerySheet (int width, int height)
    {
        setSize (width, height);
        backdrop = juce::ImageFileFormat::loadFrom (BinaryData::PEDALS_BG_png, (size_t) BinaryData::PEDALS_BG_pngSize);
    }

    // Places a control at (x, y) with a caption above it.
    void place (juce::Component& control, int x, int y, int width, int height, const juce::String& caption)
    {
        addAndMakeVisible (control);
        control.setBounds (x, y, width, height);
        captions.push_back ({ caption, { x - 20, y - 18, width + 40, 14 } });
    }

    void heading (const juce::String& text, int x, int y) { headings.push_back ({ text, { x, y, getWidth() - x, 20 } }); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF151517));

        // The dark brushed plate of the editor's background, without its pedal.
        if (backdrop.isValid())
            g.drawImage (backdrop, 0, 0, getWidth(), getHeight(), 0, 140, 56, 880);

        g.setColour (juce::Colour (0xFF8E8E8E));
        g.setFont (makeRegularFont (11.0f));
        for (const auto& caption : captions)
            g.drawText (caption.text, caption.area, juce::Justification::centred, true);

        g.setColour (juce::Colour (0xFFF2F0E9));
        g.setFont (makeBoldFont (14.0f));
        for (const auto& line : headings)
            g.drawText (line.text, line.area, juce::Justification::centredLeft, true);
    }

    // Paints the sheet and writes it as <name>.png into the gallery folder.
    juce::Image save (const juce::String& name)
    {
        auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
        const auto folder = juce::File (ORB_GALLERY_DIR);
        folder.createDirectory();
        auto file = folder.getChildFile (name + ".png");
        file.deleteFile();

        juce::FileOutputStream stream (file);
        EXPECT_TRUE (stream.openedOk()) << file.getFullPathName();
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
        return image;
    }

private:
    struct Text
    {
        juce::String text;
        juce::Rectangle<int> area;
    };

    juce::Image backdrop;
    std::vector<Text> captions, headings;
};
