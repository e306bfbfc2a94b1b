#pragma once

#include <array>

// Stable parameter identifiers: hosts, the saved state and preset files all key on them.
namespace ParameterIds
{
inline constexpr const char* bypassOn = "bypassOn";
inline constexpr const char* inputGain = "inputGain";
inline constexpr const char* outputGain = "outputGain";
inline constexpr const char* orbDriveDb = "orbDriveDb";
inline constexpr const char* orbFreq = "orbFreq";
inline constexpr const char* orbAmount = "orbAmount";
inline constexpr const char* limiterButton = "limiterButton";
inline constexpr const char* channelMode = "channelMode";
inline constexpr const char* hpfHz = "hpfHz";
inline constexpr const char* lpfHz = "lpfHz";
inline constexpr const char* filterButton = "filterButton";
inline constexpr const char* wetPolarity = "wetPolarity";
inline constexpr const char* msDelayForPhase = "msDelayForPhase";
inline constexpr const char* globalMix = "globalMix";

// Type of the parameter-state tree, of slot snapshots and of preset files.
inline constexpr const char* stateType = "ORBParamsV1";

inline constexpr int numTracked = 13;

// The A/B slots track every parameter but bypassOn, in this order; baselines
// in the saved state are written in it, so it must never change.
inline constexpr std::array<const char*, numTracked> tracked {
    inputGain, outputGain, orbDriveDb, orbAmount, orbFreq, limiterButton, filterButton,
    hpfHz, lpfHz, wetPolarity, msDelayForPhase, globalMix, channelMode
};
} // namespace ParameterIds
