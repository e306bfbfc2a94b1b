/*
 * Asks JUCE for the current user's application-data folder and returns it.
 */
#include "UserDataFolder.h"

juce::File getUserApplicationDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}
