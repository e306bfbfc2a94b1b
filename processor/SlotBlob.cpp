#include "SlotBlob.h"

#include "ParameterIds.h"

namespace SlotBlob
{
void removeParamChildren (juce::ValueTree& tree, const juce::String& paramId)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (child.hasType ("PARAM") && child.getProperty ("id").toString() == paramId)
            tree.removeChild (i, nullptr);
    }
}

void stripSlotTree (juce::ValueTree& tree)
{
    tree.removeProperty ("isStateA", nullptr);
    tree.removeProperty ("presetName", nullptr);
    removeParamChildren (tree, ParameterIds::bypassOn);
}
} // namespace SlotBlob
