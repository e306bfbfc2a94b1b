// Starts one plug-in instance in a process of its own, with HOME set to the
// folder given as the only argument, then exits: a "next process start" for
// the tests of the factory install, on the library they left behind.
#include "OrbAudioProcessor.h"
#include "PresetManager.h"

#include <cstdlib>

int main (int argc, char** argv)
{
    // Refuse to run without an explicit HOME, so it never touches a real user folder.
    if (argc != 2 || setenv ("HOME", argv[1], 1) != 0)
        return 2;

    juce::ScopedJuceInitialiser_GUI juce;
    OrbAudioProcessor processor;
    return processor.presetManager->factoryFolder.isDirectory() ? 0 : 1;
}
