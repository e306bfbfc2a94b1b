// libX11 keeps the text converters it builds for a window's title until the process
// ends, and JUCE unloads the library at shutdown, so LeakSanitizer would report them
// for every test that opens a window. Only these allocations are exempted; the slow
// unwinder is needed to see JUCE's frame through libX11, which has no frame pointers.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:juce::XWindowSystem::setTitle\n";
}
#endif
