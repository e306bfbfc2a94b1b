/*
 * Builds the plugin's parameter layout from three groups, general, pedal and advanced, whose
 * parameters come from small factory functions. The pedal floats carry text converters for display
 * and typing, and the HPF and LPF frequencies use a range that is linear up to a chosen centre and
 * logarithmic above it. createParameterLayout fills each group, then moves all three into the
 * returned layout in that order.
 */
#include "ParameterLayout.h"

#include "ParameterIds.h"

namespace
{
// Bounds of every range that makeCentredFrequencyRange returns, whatever centre is asked for.
constexpr float filterRangeStart = 10.0f;
constexpr float filterRangeEnd = 20000.0f;

// Every parameter ID here is created with version hint 0.
juce::ParameterID pid (const juce::String& id) { return { id, 0 }; }

// One decimal is shown, so 18.0 dB reads as "18.0 dB".
juce::String driveText (float value, int) { return juce::String (value, 1) + " dB"; }
juce::String frequencyText (float value, int) { return formatFrequencyText (value); }
// The value is stored as 0..1 and shown as a rounded percentage: 0.503 becomes "50 %".
juce::String percentText (float value, int) { return juce::String (juce::roundToInt (value * 100.0f)) + " %"; }
float leadingNumber (const juce::String& text) { return text.getFloatValue(); }
// The inverse of percentText, scaling the typed number back to 0..1: "50 %" gives 0.5.
float leadingPercent (const juce::String& text) { return text.getFloatValue() * 0.01f; }

std::unique_ptr<juce::AudioParameterFloat> makePlainFloat (const char* id, const char* name,
                                                           juce::NormalisableRange<float> range, float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (pid (id), name, range, defaultValue);
}

std::unique_ptr<juce::AudioParameterFloat> makeTextFloat (const char* id, const char* name,
                                                          juce::NormalisableRange<float> range, float defaultValue,
                                                          juce::String (*toText) (float, int),
                                                          float (*fromText) (const juce::String&))
{
    return std::make_unique<juce::AudioParameterFloat> (
        pid (id), name, range, defaultValue,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (toText).withValueFromStringFunction (fromText));
}
} // namespace

// Values from 1000 Hz up show two decimals in kHz (1500 gives "1.50 kHz"); lower values are
// truncated to whole Hz (999.9 gives "999 Hz").
juce::String formatFrequencyText (float hz)
{
    if (hz >= 1000.0f)
        return juce::String (hz / 1000.0f, 2) + " kHz";

    return juce::String (static_cast<int> (hz)) + " Hz";
}

juce::NormalisableRange<float> makeCentredFrequencyRange (float centre)
{
    // The centre is kept just above the 10 Hz start, so the linear half's span c - start stays
    // positive.
    const float c = juce::jlimit (10.0001f, filterRangeEnd, centre);

    // The lower half of the travel maps linearly from start to c, and the upper half geometrically
    // from c to end. With centre 200, p = 0.25 gives 10 + 0.5 * 190 = 105 Hz, and p = 0.75 gives
    // 200 * 100^0.5 = 2000 Hz.
    auto from0To1 = [c] (float start, float end, float p)
    {
        p = juce::jlimit (0.0f, 1.0f, p);
        if (p <= 0.5f)
            return start + 2.0f * p * (c - start);
        return static_cast<float> ((double) c * std::pow ((double) end / (double) c, ((double) p - 0.5) * 2.0));
    };

    // Inverts from0To1. With centre 200, 2000 Hz gives 0.5 + 0.5 * log(10) / log(100) = 0.75. When
    // c reaches end, every clamped v is at most c, so the log branch is never taken.
    auto to0To1 = [c] (float start, float end, float v)
    {
        v = juce::jlimit (start, end, v);
        if (v <= c)
            return (v - start) / juce::jmax (c - start, 0.0001f) * 0.5f;
        const double p = 0.5 + 0.5 * std::log ((double) v / (double) c) / std::log ((double) end / (double) c);
        return static_cast<float> (juce::jlimit (0.5, 1.0, p));
    };

    // Values are only clamped, with no step size, so any frequency inside the range is legal.
    auto snap = [] (float start, float end, float v) { return juce::jlimit (start, end, v); };

    return { filterRangeStart, filterRangeEnd, from0To1, to0To1, snap };
}

std::unique_ptr<juce::AudioParameterBool> makeBypassParameter (bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (pid (ParameterIds::bypassOn), "Bypass", defaultValue);
}

std::unique_ptr<juce::AudioParameterChoice> makeLimiterModeParameter (const juce::StringArray& choices, int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (pid (ParameterIds::limiterButton), "Limiter Mode", choices, defaultIndex);
}

std::unique_ptr<juce::AudioParameterChoice> makeChannelModeParameter (const juce::StringArray& choices, int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (pid (ParameterIds::channelMode),
                                                         "Channel Mode (ignored in mono)", choices, defaultIndex);
}

std::unique_ptr<juce::AudioParameterFloat> makeFilterFrequencyParameter (const juce::String& id,
                                                                         const juce::String& name,
                                                                         juce::NormalisableRange<float> range,
                                                                         float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (pid (id), name, range, defaultValue);
}

std::unique_ptr<juce::AudioParameterChoice> makeFilterPlacementParameter()
{
    return std::make_unique<juce::AudioParameterChoice> (pid (ParameterIds::filterButton), "Filters Placement",
                                                         juce::StringArray { "Pre Pedal", "Post Pedal" }, 0);
}

std::unique_ptr<juce::AudioParameterBool> makePhaseFlipParameter (bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (pid (ParameterIds::wetPolarity), "Phase Flip", defaultValue);
}

std::unique_ptr<juce::AudioParameterFloat> makePhaseDelayParameter (juce::NormalisableRange<float> range, float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (pid (ParameterIds::msDelayForPhase), "Delay (ms)", range, defaultValue);
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    namespace id = ParameterIds;
    using Group = juce::AudioProcessorParameterGroup;

    auto general = std::make_unique<Group> ("general", "General", "/");
    general->addChild (makeBypassParameter (false));
    general->addChild (makePlainFloat (id::inputGain, "Input", { -30.0f, 30.0f, 0.01f }, 0.0f));
    general->addChild (makePlainFloat (id::outputGain, "Output", { -30.0f, 30.0f, 0.01f }, 0.0f));

    // From 30 to 5000 Hz in 1 Hz steps, with the skew placing 1000 Hz at mid travel.
    juce::NormalisableRange<float> frequencyRange { 30.0f, 5000.0f, 1.0f };
    frequencyRange.setSkewForCentre (1000.0f);

    auto pedal = std::make_unique<Group> ("pedal", "Pedal", "/");
    pedal->addChild (makeTextFloat (id::orbDriveDb, "ORB Drive", { 0.0f, 36.0f, 0.01f }, 18.0f, driveText, leadingNumber));
    pedal->addChild (makeTextFloat (id::orbFreq, "ORB Frequency", frequencyRange, 1000.0f, frequencyText, leadingNumber));
    pedal->addChild (makeTextFloat (id::orbAmount, "ORB Amount", { 0.0f, 1.0f, 0.001f }, 0.5f, percentText, leadingPercent));

    auto advanced = std::make_unique<Group> ("advanced", "Advanced", "/");
    advanced->addChild (makeLimiterModeParameter ({ "Off", "Safe", "Aggro" }, 0));
    advanced->addChild (makeChannelModeParameter ({ "Stereo", "Dual Mono" }, 0));
    // The HPF default sits at the very bottom of its range, and the LPF default below sits at the
    // very top.
    advanced->addChild (makeFilterFrequencyParameter (id::hpfHz, "HPF", makeCentredFrequencyRange (200.0f), 10.0f));
    advanced->addChild (makeFilterFrequencyParameter (id::lpfHz, "LPF", makeCentredFrequencyRange (2000.0f), 20000.0f));
    advanced->addChild (makeFilterPlacementParameter());
    advanced->addChild (makePhaseFlipParameter (false));
    advanced->addChild (makePhaseDelayParameter ({ 0.0f, 6.0f, 0.01f }, 0.0f));
    // Global Mix runs from 0 to 100, unlike ORB Amount, which is stored as 0..1.
    advanced->addChild (makePlainFloat (id::globalMix, "Global Mix", { 0.0f, 100.0f, 0.01f }, 100.0f));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The groups appear in the layout in this order: general, pedal, advanced.
    layout.add (std::move (general), std::move (pedal), std::move (advanced));
    return layout;
}
