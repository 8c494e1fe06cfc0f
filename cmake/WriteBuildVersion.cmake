# cmake -DVERSION=<x.y.z> -DSOURCE_DIR=<dir> -DOUTPUT=<header> [-DCOMMIT=<id>] -P WriteBuildVersion.cmake
#
# Writes the header with the version and the commit the tree was built from. The commit is
# "unknown" outside a git checkout of this tree (a source tarball); a tree with changes not
# committed gets "-dirty". The header is rewritten only when its text changes.
set(commit "${COMMIT}")
if(commit STREQUAL "")
  set(commit "unknown")
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE top RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A tarball unpacked inside some other repository must not take that one's commit.
    if(rc EQUAL 0)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${SOURCE_DIR}" source)
    endif()
    if(rc EQUAL 0 AND top STREQUAL source)
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=10 HEAD
                      OUTPUT_VARIABLE head RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(rc EQUAL 0 AND NOT head STREQUAL "")
        set(commit "${head}")
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" diff --quiet HEAD --
                        RESULT_VARIABLE changed ERROR_QUIET)
        if(changed EQUAL 1)
          string(APPEND commit "-dirty")
        endif()
      endif()
    endif()
  endif()
endif()

set(text "// Written by the build; do not edit.
#pragma once
#define GRANULO_VERSION \"${VERSION}\"
#define GRANULO_COMMIT \"${commit}\"
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
