# The manual: one HTML page, put beside the standalone program and into the VST3
# bundle's Resources folder, where the editor looks for it from its own module file.
set(ORB_WEBSITE_URL "" CACHE STRING "Address the WEBSITE button opens; empty opens the manual's About section")

set(ORB_VERSION "${PROJECT_VERSION}")
set(ORB_MANUAL "${CMAKE_BINARY_DIR}/manual/ORB-Manual.html")
configure_file("${CMAKE_SOURCE_DIR}/resources/manual/ORB-Manual.html.in" "${ORB_MANUAL}" @ONLY)

target_compile_definitions(ORB PRIVATE ORB_WEBSITE_URL="${ORB_WEBSITE_URL}")

add_custom_command(TARGET ORB_Standalone POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${ORB_MANUAL}" "$<TARGET_FILE_DIR:ORB_Standalone>/ORB-Manual.html"
    VERBATIM)

# <bundle>/Contents/<arch>/ORB.so -> <bundle>/Contents/Resources
add_custom_command(TARGET ORB_VST3 POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:ORB_VST3>/../Resources"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${ORB_MANUAL}" "$<TARGET_FILE_DIR:ORB_VST3>/../Resources/ORB-Manual.html"
    VERBATIM)
