#pragma once

#include "ProcessorFixture.h"
#include "TestWindow.h"

#include "MillisecondClock.h"
#include "OrbAudioProcessorEditor.h"

// A processor prepared as a host prepares it (48 kHz, 512-sample blocks) with its
// editor made through createEditor, inside the test's temporary HOME. Headless by
// default; showInWindow puts the editor in a real window on the virtual display
// for what needs showing, keyboard focus or real mouse dispatch.
class EditorFixture : public ProcessorFixture
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    EditorFixture()
    {
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        createEditor();
    }

    ~EditorFixture() override
    {
        closeEditor();
        processor->releaseResources();

        // What the editor left to the message loop (a dismissed call-out box, the
        // preset browser's delayed calls) ends before the test's process does.
        UiTest::runMessageLoop (50);
    }

    void createEditor()
    {
        editor.reset (dynamic_cast<OrbAudioProcessorEditor*> (processor->createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
    }

    // Closes the window first, then tells the processor and destroys the editor, as
    // the framework's wrappers do.
    void closeEditor()
    {
        if (window != nullptr && editor != nullptr)
            window->removeChildComponent (editor.get());
        window.reset();

        if (editor != nullptr)
            processor->editorBeingDeleted (editor.get());
        editor.reset();
    }

    // A real top-level window holding the editor at (0, 0); the editor is then showing.
    TestWindow& showInWindow()
    {
        window = std::make_unique<TestWindow> (OrbAudioProcessorEditor::editorWidth, OrbAudioProcessorEditor::editorHeight);
        window->addAndMakeVisible (*editor);
        editor->setTopLeftPosition (0, 0);
        UiTest::runMessageLoop (50);
        return *window;
    }

    // One block of a full-scale sine (or silence) through the processor, as the
    // host's audio thread would run it.
    void processBlock (float amplitude = 0.5f)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < blockSize; ++i)
        {
            const auto sample = amplitude * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) i / (float) sampleRate);
            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, sample);
        }
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
    }

    // The drive a slot holds, read from its stored blob (the live state for the active slot).
    float storedDrive (int slot)
    {
        juce::ValueTree tree;
        EXPECT_TRUE (processor->getSlotStateTree (slot, tree));
        for (const auto& child : tree)
            if (child.getProperty ("id").toString() == ParameterIds::orbDriveDb)
                return (float) child.getProperty ("value");
        return -1.0f;
    }

    std::unique_ptr<OrbAudioProcessorEditor> editor;
    std::unique_ptr<TestWindow> window;
};

// The editor on a fake clock that only the test moves: each step advances the clock
// and runs one frame of the editor's timer, so animations end where the test says.
class SteppedEditorFixture : public EditorFixture
{
protected:
    SteppedEditorFixture()
    {
        // Made again so that every animation and meter starts on the fake clock.
        closeEditor();
        createEditor();
    }

    // Frames of 16 ms until `milliseconds` have passed.
    void step (juce::uint32 milliseconds)
    {
        for (juce::uint32 done = 0; done < milliseconds; done += OrbAudioProcessorEditor::timerIntervalMs)
        {
            clock.advance (OrbAudioProcessorEditor::timerIntervalMs);
            editor->timerCallback();
        }
    }

    ScopedFakeClock clock;
};
