# granulo_module(DEPS <targets...> [TEST_DEPS <targets...>])
#
# Called from a module folder such as platform/engine. Builds the target
# platform_engine from every .cpp in that folder (and its subfolders), and,
# when tests/platform/engine holds .cpp files, the test executable
# test_platform_engine registered with CTest.
set(GRANULO_WARNINGS -Wall -Wextra)

function(granulo_module)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" target "${rel}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_compile_options(${target} PRIVATE ${GRANULO_WARNINGS})
    target_compile_definitions(${target} PUBLIC GRANULO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_compile_definitions(${target} INTERFACE GRANULO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  string(REGEX MATCH "^(game/[a-z_]+|[a-z_]+)" layer "${rel}")
  set_property(GLOBAL APPEND PROPERTY "GRANULO_LAYER_${layer}" ${target})

  if(GRANULO_TESTS)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${rel}/*.cpp")
    if(tests)
      add_executable(test_${target} ${tests})
      target_compile_options(test_${target} PRIVATE ${GRANULO_WARNINGS})
      target_link_libraries(test_${target} PRIVATE ${target} ${ARG_TEST_DEPS} tests_support
        GTest::gtest GTest::gmock GTest::gtest_main)
      gtest_discover_tests(test_${target} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    endif()
  endif()
endfunction()

# One library per layer folder: links every module of that layer.
function(granulo_layer_library layer)
  string(REPLACE "/" "_" name "${layer}")
  get_property(mods GLOBAL PROPERTY "GRANULO_LAYER_${layer}")
  add_library(granulo_${name} INTERFACE)
  if(mods)
    target_link_libraries(granulo_${name} INTERFACE ${mods})
  endif()
endfunction()

# granulo_benchmark(<name> <sources...> DEPS <targets...>)
function(granulo_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${GRANULO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
