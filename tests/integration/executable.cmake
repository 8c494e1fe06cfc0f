# Runs the real executable headless.
if(EXISTS "${PROJECT_SOURCE_DIR}/app/CMakeLists.txt")
  set(_granulo_tmp "${CMAKE_CURRENT_BINARY_DIR}/integration")
  add_test(NAME granulo_headless_screenshot
    COMMAND ${CMAKE_COMMAND} -DGRANULO=$<TARGET_FILE:granulo> -DOUT=${_granulo_tmp}
            -P "${CMAKE_CURRENT_SOURCE_DIR}/integration/scripts/run_headless.cmake")
  add_test(NAME granulo_bad_argument
    COMMAND ${CMAKE_COMMAND} -DGRANULO=$<TARGET_FILE:granulo> -DARGS=--bogus -DEXPECTED=2
            -P "${CMAKE_CURRENT_SOURCE_DIR}/integration/scripts/expect_exit.cmake")
  set_tests_properties(granulo_headless_screenshot granulo_bad_argument PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 60)
endif()
