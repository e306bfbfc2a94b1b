#pragma once

#include <cstdint>

// The few values of the VST3 interface's virtual key codes and key modifiers that
// the tests forward through IPlugView::onKeyDown. The interface headers that come
// with the framework leave keycodes.h out, so they are spelled here.
namespace Vst3KeyCodes
{
constexpr std::int16_t returnKey = 4;
constexpr std::int16_t escapeKey = 6;
constexpr std::int16_t spaceKey = 7;

constexpr std::int16_t shiftModifier = 1 << 0;
} // namespace Vst3KeyCodes
