# Programs that load the built bundle the way a VST3 host does, through JUCE's own
# hosting (the host tests and the window benchmark). Each carries its own copy of
# JUCE, separate from the plug-in's shared code.
function(orb_make_vst3_host target)
    target_link_libraries(${target} PRIVATE
        juce::juce_audio_processors
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        FLAC vorbisenc vorbisfile vorbis ogg
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)
    target_compile_definitions(${target} PRIVATE
        JUCE_PLUGINHOST_VST3=1
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_LOG_ASSERTIONS=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STANDALONE_APPLICATION=1
        ORB_VST3_BUNDLE="$<TARGET_FILE_DIR:ORB_VST3>/../..")
    add_dependencies(${target} ORB_VST3)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/host)
    target_include_directories(${target} SYSTEM PRIVATE ${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK)
endfunction()
