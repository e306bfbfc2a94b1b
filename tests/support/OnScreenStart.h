#pragma once

// The on-screen tests share one display: its real pointer, its windows and its
// keyboard focus, which each test leaves as it ends. Installed by the test mains,
// this gives every test the same display whatever ran before it: the windows of
// earlier tests' programs gone, the real pointer parked in the screen's bottom-right
// corner, where no test window opens, and the keyboard focus held by no test window.
// A test that moves the real pointer therefore needs no clean-up of its own.
namespace OrbTest
{
// Call after gtest is initialised. Does nothing when there is no display.
void installOnScreenStart();
} // namespace OrbTest
