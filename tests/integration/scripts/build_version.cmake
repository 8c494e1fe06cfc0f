# cmake -DWRITER=<WriteBuildVersion.cmake> -DOUT=<scratch folder> -P build_version.cmake
function(expect_header source commit expected)
  set(header "${OUT}/BuildVersionInfo.h")
  file(REMOVE "${header}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=2.3.4 -DSOURCE_DIR=${source} -DOUTPUT=${header}
                          -DCOMMIT=${commit} -P "${WRITER}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the writer failed: ${rc}")
  endif()
  file(READ "${header}" text)
  foreach(line "#define GRANULO_VERSION \"2.3.4\"" "#define GRANULO_COMMIT \"${expected}\"")
    string(FIND "${text}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "expected '${line}' in:\n${text}")
    endif()
  endforeach()
endfunction()

# An unpacked source tarball: no repository of its own (the scratch folder lies inside the
# build folder, which may well sit inside some other checkout).
set(tarball "${OUT}/tarball")
file(REMOVE_RECURSE "${tarball}")
file(MAKE_DIRECTORY "${tarball}")
expect_header("${tarball}" "" "unknown")
expect_header("${tarball}" "abc1234" "abc1234")
