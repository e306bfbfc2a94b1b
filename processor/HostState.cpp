#include "OrbAudioProcessor.h"

#include "SlotBlob.h"

void OrbAudioProcessor::captureCurrentState (juce::MemoryBlock& out)
{
    out.reset();

    auto tree = parameters.copyState();
    SlotBlob::stripSlotTree (tree);

    if (auto xml = tree.createXml())
        copyXmlToBinary (*xml, out);
}

void OrbAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void OrbAudioProcessor::setStateInformation (const void*, int) {}
