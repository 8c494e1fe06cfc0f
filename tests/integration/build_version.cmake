# The build's version header, written for a tree without git and for a commit given by hand.
add_test(NAME build_version_without_git
  COMMAND ${CMAKE_COMMAND} -DWRITER=${PROJECT_SOURCE_DIR}/cmake/WriteBuildVersion.cmake
          -DOUT=${CMAKE_CURRENT_BINARY_DIR}/build_version
          -P "${CMAKE_CURRENT_SOURCE_DIR}/integration/scripts/build_version.cmake")
