# g++ 12 destroys a capturing lambda written inside a co_await expression twice. Lists every
# such lambda in the C++ files below ROOTS (or in FILES) and fails when the count is not
# EXPECTED (0 unless told). The fix: name the lambda first,
#     auto ready = [brain] { return !brain->IsBlending(); };
#     co_await WaitUntil(ready);
if(NOT DEFINED EXPECTED)
  set(EXPECTED 0)
endif()
set(files ${FILES})
foreach(root IN LISTS ROOTS)
  file(GLOB_RECURSE found "${root}/*.cpp" "${root}/*.h")
  list(APPEND files ${found})
endforeach()

# A lambda introducer with something captured, then its parameters or body.
set(capturing "\\[[^][]*[^][ \t\r\n][^][]*\\][ \t\r\n]*(\\(|{|mutable|->)")
set(count 0)
foreach(f IN LISTS files)
  file(READ "${f}" text)
  if(NOT text MATCHES "co_await")
    continue()
  endif()
  # Line comments may quote the pattern.
  string(REGEX REPLACE "//[^\n]*" "" code "${text}")
  # Each co_await expression runs to the end of its statement.
  string(REGEX MATCHALL "co_await[^;]*" awaits "${code}")
  foreach(expression IN LISTS awaits)
    if(expression MATCHES "${capturing}")
      string(REGEX REPLACE "[ \t\r\n]+" " " shown "${expression}")
      message(STATUS "${f}: capturing lambda inside a co_await: ${shown}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()
if(NOT count EQUAL EXPECTED)
  message(FATAL_ERROR "${count} capturing lambdas inside co_await expressions, expected ${EXPECTED}: name each before awaiting")
endif()
