# granulo_build_version(<target>)
#
# Gives <target> the generated header "BuildVersionInfo.h" (GRANULO_VERSION from the project
# version, GRANULO_COMMIT from git, refreshed on every build). GRANULO_BUILD_COMMIT, when set,
# names the commit instead (for builds from a source tarball that know it).
set(GRANULO_BUILD_COMMIT "" CACHE STRING "Commit id to show instead of asking git")

function(granulo_build_version target)
  set(dir "${PROJECT_BINARY_DIR}/generated")
  set(header "${dir}/BuildVersionInfo.h")
  set(write -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${header}
      -DCOMMIT=${GRANULO_BUILD_COMMIT} -P ${PROJECT_SOURCE_DIR}/cmake/WriteBuildVersion.cmake)
  # Once now, so the header exists for a first compile and for tools reading the build.
  execute_process(COMMAND ${CMAKE_COMMAND} ${write})
  add_custom_target(granulo_build_version COMMAND ${CMAKE_COMMAND} ${write} BYPRODUCTS ${header} VERBATIM)
  add_dependencies(${target} granulo_build_version)
  target_include_directories(${target} PRIVATE "${dir}")
endfunction()
