# The VST3 target compiles a patched copy of the framework's VST3 wrapper instead
# of the framework's own:
# - The wrapper appends a private trailer to the plug-in's state and, on reading,
#   trusted the size stored in it and the data behind it: a damaged project made it
#   read far outside the block, or hand the processor a wrong size. Its two reads
#   now first ask processor/Vst3StateTrailer.h. A trailer that does not fit is no
#   trailer: the processor gets the whole block and judges it. Valid states, of any
#   framework version, read exactly as before.
# - Keys a host forwards to the view (IPlugView::onKeyDown and onKeyUp) were
#   refused unread; they now go to the editor (editor/Vst3HostKeys.h), which
#   answers whether it used them, so the host acts on the others.
# - Where the wrapper keeps the host's run loop for the plug-in's whole life (a
#   wrapper with a ScopedRunLoop), the host's thread is the message thread until the
#   last instance goes. Releasing it restarted the wrapper's own message thread only
#   to stop it again at once; the framework then shut down off its message thread,
#   with updates still pending. The thread now starts again only when something
#   outlives the releasing run loop, so the framework shuts down on the thread that
#   was its message thread all along.
#
# Configuring fails when the text to patch is missing, so a framework update is
# noticed instead of shipping the wrapper unguarded. Include after find_package(JUCE).

set(ORB_VST3_CLIENT_TARGET juce_audio_plugin_client_VST3)
# The client source's path, also when a generator expression wraps it.
set(ORB_VST3_CLIENT_SOURCE_REGEX "[^:<>]*juce_audio_plugin_client_VST3\\.cpp")
get_target_property(orb_vst3_client_sources ${ORB_VST3_CLIENT_TARGET} INTERFACE_SOURCES)
set(orb_vst3_client_source "${orb_vst3_client_sources}")
list(FILTER orb_vst3_client_source INCLUDE REGEX "${ORB_VST3_CLIENT_SOURCE_REGEX}")
list(LENGTH orb_vst3_client_source orb_count)
if(NOT orb_count EQUAL 1)
    message(FATAL_ERROR "Vst3WrapperPatch: ${ORB_VST3_CLIENT_TARGET} lists no single "
        "juce_audio_plugin_client_VST3.cpp among its sources (${orb_vst3_client_sources}).")
endif()
string(REGEX MATCH "${ORB_VST3_CLIENT_SOURCE_REGEX}" orb_vst3_client_source "${orb_vst3_client_source}")

# JUCE 7 keeps the wrapper in VST3/juce_VST3_Wrapper.cpp, which the client source
# only includes; later versions may keep it in the client source itself.
file(READ "${orb_vst3_client_source}" orb_wrapper_text)
set(orb_wrapper_source "${orb_vst3_client_source}")
if(orb_wrapper_text MATCHES "#include \"([^\"]*VST3_Wrapper\\.cpp)\"")
    get_filename_component(orb_client_dir "${orb_vst3_client_source}" DIRECTORY)
    set(orb_wrapper_source "${orb_client_dir}/${CMAKE_MATCH_1}")
    file(READ "${orb_wrapper_source}" orb_wrapper_text)
endif()

# Replaces the one occurrence of `anchor` in the wrapper's text, matched with any
# white space between its tokens; fails loudly when there is none or several.
function(orb_patch_wrapper anchor replacement)
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" pattern "${anchor}")
    string(REGEX REPLACE "[ \t\r\n]+" "[ \t\r\n]+" pattern "${pattern}")
    # Counted through a marker: a match holding ";" would split a list of matches.
    string(REGEX REPLACE "${pattern}" "@ORB_ANCHOR@" marked "${orb_wrapper_text}")
    string(REGEX MATCHALL "@ORB_ANCHOR@" found "${marked}")
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Vst3WrapperPatch: expected the text\n  ${anchor}\nonce in "
            "${orb_wrapper_source}, found it ${count} times. The framework's VST3 wrapper changed: "
            "check what this file says each patch is for and update the patch to match.")
    endif()
    string(REGEX REPLACE "${pattern}" "${replacement}" patched "${orb_wrapper_text}")
    set(orb_wrapper_text "${patched}" PARENT_SCOPE)
endfunction()

# Only a trailer whose size fits in the block is split off.
orb_patch_wrapper(
    "if (magic == kJucePrivateDataIdentifier)"
    "if (magic == kJucePrivateDataIdentifier
                 && ::Vst3StateTrailer::fits (buffer, size, jucePrivDataIdentifierSize)) // ORB")

# Only private data the framework's value-tree reader takes safely is read.
orb_patch_wrapper(
    "auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes))"
    "auto privateData = ::Vst3StateTrailer::isReadablePrivateData (data, static_cast<size_t> (sizeInBytes)) // ORB
                                  ? ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes))
                                  : ValueTree()")

# Forwarded keys, beside the view's other entry points.
orb_patch_wrapper(
    "tresult PLUGIN_API isPlatformTypeSupported (FIDString type) override"
    "tresult PLUGIN_API onKeyDown (char16 key, int16 keyCode, int16 modifiers) override // ORB
        {
            return component != nullptr && ::Vst3HostKeys::keyDown (*component, key, keyCode, modifiers) ? kResultTrue : kResultFalse;
        }

        tresult PLUGIN_API onKeyUp (char16 key, int16 keyCode, int16 modifiers) override // ORB
        {
            return component != nullptr && ::Vst3HostKeys::keyUp (*component, key, keyCode, modifiers) ? kResultTrue : kResultFalse;
        }

        tresult PLUGIN_API isPlatformTypeSupported (FIDString type) override")

# The last release starts no thread only to stop it.
if(orb_wrapper_text MATCHES "class ScopedRunLoop")
    # The count below includes the releasing run loop's reference, which holds only
    # while that run loop declares the message thread before the event handler.
    orb_patch_wrapper(
        "SharedResourcePointer<detail::MessageThread> messageThread;
    SharedResourcePointer<EventHandler> eventHandler;"
        "SharedResourcePointer<detail::MessageThread> messageThread; // ORB: declared before the handler
    SharedResourcePointer<EventHandler> eventHandler;")

    orb_patch_wrapper(
        "hostMessageThreadState.setStateWithAction (HostMessageThreadAttached::no,
                                                       [this]() { messageThread->start(); });"
        "hostMessageThreadState.setStateWithAction (HostMessageThreadAttached::no, [this]
            {
                // ORB: besides this handler's, the releasing run loop holds the thread.
                // With no one else, the thread goes next, and the framework with it.
                // The framework marks the count deprecated: should it go, this stops
                // compiling rather than guessing.
                JUCE_BEGIN_IGNORE_DEPRECATION_WARNINGS
                const auto holders = messageThread.getReferenceCount();
                JUCE_END_IGNORE_DEPRECATION_WARNINGS
                if (holders > 2)
                    messageThread->start();
            });")
endif()

get_filename_component(orb_wrapper_dir "${orb_wrapper_source}" DIRECTORY)
get_filename_component(orb_wrapper_name "${orb_wrapper_source}" NAME)
set(orb_patched_wrapper "${CMAKE_BINARY_DIR}/vst3-wrapper/${orb_wrapper_name}")
file(WRITE "${orb_patched_wrapper}.new"
    "// Generated by cmake/Vst3WrapperPatch.cmake from ${orb_wrapper_source}: edit the patch, not this file.\n"
    "#include \"${PROJECT_SOURCE_DIR}/processor/Vst3StateTrailer.h\"\n"
    "#include \"${PROJECT_SOURCE_DIR}/editor/Vst3HostKeys.h\"\n"
    "${orb_wrapper_text}")
configure_file("${orb_patched_wrapper}.new" "${orb_patched_wrapper}" COPYONLY)

# The copy compiles in place of the framework's source; its own quoted includes
# still resolve beside the original.
list(TRANSFORM orb_vst3_client_sources REPLACE "${ORB_VST3_CLIENT_SOURCE_REGEX}" "${orb_patched_wrapper}")
set_property(TARGET ${ORB_VST3_CLIENT_TARGET} PROPERTY INTERFACE_SOURCES "${orb_vst3_client_sources}")
target_compile_options(${ORB_VST3_CLIENT_TARGET} INTERFACE "SHELL:-iquote \"${orb_wrapper_dir}\"")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${orb_vst3_client_source}" "${orb_wrapper_source}")
