# Plays the first field headless from scripts and checks where the grains landed.
if(EXISTS "${PROJECT_SOURCE_DIR}/app/CMakeLists.txt")
  add_test(NAME granulo_play_drag_tap_swipe
    COMMAND ${CMAKE_COMMAND} -DGRANULO=$<TARGET_FILE:granulo> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/integration_play
            -DSCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/integration/play
            -P "${CMAKE_CURRENT_SOURCE_DIR}/integration/scripts/play_script.cmake")
  set_tests_properties(granulo_play_drag_tap_swipe PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 60)
endif()
