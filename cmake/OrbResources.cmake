# Embedded resources, in the order the module lists them. The typefaces come
# from the pinned npm packages (npm ci) and are copied under their resource names.
set(ORB_FONT_PACKAGES "${CMAKE_SOURCE_DIR}/node_modules/@expo-google-fonts")
set(ORB_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")

function(orb_copy_font package_file resource_file)
    set(source "${ORB_FONT_PACKAGES}/${package_file}")
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "Missing ${source}: run 'npm ci' in ${CMAKE_SOURCE_DIR} first")
    endif()
    configure_file("${source}" "${ORB_FONT_DIR}/${resource_file}" COPYONLY)
endfunction()

orb_copy_font(jost/900Black/Jost_900Black.ttf JostBlack.ttf)
orb_copy_font(montserrat/700Bold/Montserrat_700Bold.ttf MontserratBold.ttf)
orb_copy_font(montserrat/300Light/Montserrat_300Light.ttf MontserratLight.ttf)
orb_copy_font(montserrat/500Medium/Montserrat_500Medium.ttf MontserratMedium.ttf)

set(ORB_PRESETS "${CMAKE_SOURCE_DIR}/resources/presets")
set(ORB_IMAGES "${CMAKE_SOURCE_DIR}/resources/images")

juce_add_binary_data(OrbBinaryData
    SOURCES
        "${ORB_PRESETS}/Bass But Bigger.lum"
        "${ORB_PRESETS}/Bass Grind.lum"
        "${ORB_PRESETS}/Clanky Bass.lum"
        "${ORB_PRESETS}/Fat Snare.lum"
        "${ORB_PRESETS}/Guitar Presence.lum"
        "${ORB_PRESETS}/Huge Drum Rooms.lum"
        "${ORB_PRESETS}/Kick Click.lum"
        "${ORB_PRESETS}/Kick Drum Enlarger.lum"
        "${ORB_PRESETS}/Default.lum"
        "${ORB_PRESETS}/Rat Parade.lum"
        "${ORB_PRESETS}/Orbageddon.lum"
        "${ORB_PRESETS}/Push Dem Mids.lum"
        "${ORB_PRESETS}/Low End Mess.lum"
        "${ORB_PRESETS}/El Basico.lum"
        "${ORB_IMAGES}/MIR_PEDALS_OD_LED.png"
        "${ORB_FONT_DIR}/JostBlack.ttf"
        "${ORB_IMAGES}/TAV_PEDALS_CMP_TOGGLE.png"
        "${ORB_IMAGES}/TAV_PEDALS_OD_KNOB.png"
        "${ORB_FONT_DIR}/MontserratBold.ttf"
        "${ORB_FONT_DIR}/MontserratLight.ttf"
        "${ORB_FONT_DIR}/MontserratMedium.ttf"
        "${ORB_IMAGES}/PEDALS_BG.png"
        "${ORB_IMAGES}/PEDALS_WHITE_KNOB.png")

set_target_properties(OrbBinaryData PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
