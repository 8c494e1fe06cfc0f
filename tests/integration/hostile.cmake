# Hostile command lines and scripts: refused with exit code 2 and one short line (1 for a
# failed write at the end), never a hang, a crash or a silent success.
# Each row: name | exit code | arguments | part of the error line | dumped frame count.
set(_granulo_run "--headless --data-dir %OUT%/data")
set(_granulo_number "expects a whole number from")
set(_granulo_hostile
  "unknown_option|2|--bogus|The following argument was not expected: --bogus"
  "frames_past_any_integer|2|${_granulo_run} --frames 99999999999999999999|--frames ${_granulo_number} 1 to 1000000000, not '99999999999999999999'"
  "frames_in_hex|2|${_granulo_run} --frames 0x10|--frames ${_granulo_number}"
  "frames_negative|2|${_granulo_run} --frames -1|--frames ${_granulo_number}"
  "frames_zero|2|${_granulo_run} --frames 0|--frames ${_granulo_number}"
  "frames_fraction|2|${_granulo_run} --frames 2.5|--frames ${_granulo_number}"
  "frames_with_a_space|2|${_granulo_run} --frames ' 5'|--frames ${_granulo_number}"
  "frames_with_leading_zero_are_decimal|0|${_granulo_run} --frames 010 --dump-state %OUT%/state.json||10"
  "seed_empty|2|${_granulo_run} --seed ''|--seed ${_granulo_number} 0 to 4294967295, not ''"
  "seed_too_large|2|${_granulo_run} --seed 4294967296|--seed ${_granulo_number}"
  "seed_negative|2|${_granulo_run} --seed -1|--seed ${_granulo_number}"
  "seed_largest|0|${_granulo_run} --seed 4294967295 --frames 2 --dump-state %OUT%/state.json||2"
  "data_dir_empty|2|--headless --data-dir ''|--data-dir needs a path"
  "screenshot_empty|2|${_granulo_run} --screenshot ''|--screenshot needs a path"
  "screenshot_to_a_full_disk|1|${_granulo_run} --frames 2 --screenshot /dev/full|Cannot write picture /dev/full: No space left on device"
  "screenshot_to_a_missing_folder|1|${_granulo_run} --frames 2 --screenshot %OUT%/none/shot.png|Cannot write picture"
  "state_to_a_full_disk|1|${_granulo_run} --frames 2 --dump-state /dev/full|Can not write the state to /dev/full"
  "assets_missing|2|${_granulo_run} --assets %OUT%/none|the assets folder"
  "script_empty_path|2|${_granulo_run} --script ''|--script needs a path"
  "script_missing|2|${_granulo_run} --script %OUT%/none.txt|none.txt: cannot open the script: No such file or directory"
  "script_a_folder|2|${_granulo_run} --script %OUT%|: the script is not a regular file"
  "script_a_device|2|${_granulo_run} --script /dev/zero|/dev/zero: the script is not a regular file"
  "script_a_pipe|2|${_granulo_run} --script %OUT%/fifo|fifo: the script is not a regular file"
  "script_unreadable|2|${_granulo_run} --script /proc/self/mem|/proc/self/mem: cannot read the script: "
  "script_too_large|2|${_granulo_run} --script %OUT%/large.txt|the script is larger than 1048576 bytes"
  "script_control_bytes_are_escaped|2|${_granulo_run} --script %OUT%/control.txt|line 1: unknown event 't\\x1b"
  "script_coordinate_past_a_float|2|${_granulo_run} --script %OUT%/far.txt|line 1: bad x '1e300'"
  "script_time_backwards|2|${_granulo_run} --script %OUT%/backwards.txt|line 2: time goes backwards"
  "network_unknown|2|${_granulo_run} --network maybe|--network expects online or offline, not 'maybe'"
  "remote_profile_leaving_its_folder|2|${_granulo_run} --remote-profile ../Settings|--remote-profile expects a folder name"
  "remote_profile_missing|2|${_granulo_run} --remote-profile Nowhere|no remote profile 'Nowhere'"
  "now_not_a_time|2|${_granulo_run} --now yesterday|--now expects a UTC time like 2026-01-31T12:00:00Z, not 'yesterday'"
  "now_not_a_date|2|${_granulo_run} --now 2026-02-30T10:00:00Z|--now expects a UTC time"
  "outcomes_a_device|2|${_granulo_run} --outcomes /dev/zero|/dev/zero: not a regular file"
  "debug_given_a_value|2|${_granulo_run} --debug=yes|--debug takes no value, not 'yes'"
  "debug_given_an_empty_value|2|${_granulo_run} --debug=|--debug takes no value, not ''"
  "debug_followed_by_a_word|2|${_granulo_run} --debug yes|The following argument was not expected: yes"
  "debug_twice_is_still_on|0|${_granulo_run} --debug --debug --frames 2 --dump-state %OUT%/state.json||2"
  "outcomes_missing|2|${_granulo_run} --outcomes %OUT%/none.json|none.json: not a regular file"
)
if(EXISTS "${PROJECT_SOURCE_DIR}/app/CMakeLists.txt")
  foreach(row IN LISTS _granulo_hostile)
    string(REPLACE "|" ";" fields "${row}")
    list(LENGTH fields n)
    list(GET fields 0 name)
    list(GET fields 1 code)
    list(GET fields 2 args)
    set(message "")
    set(frames "")
    if(n GREATER 3)
      list(GET fields 3 message)
    endif()
    if(n GREATER 4)
      list(GET fields 4 frames)
    endif()
    add_test(NAME granulo_hostile_${name}
      COMMAND ${CMAKE_COMMAND} -DGRANULO=$<TARGET_FILE:granulo> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/hostile/${name}
              -DEXPECTED=${code} "-DARGS=${args}" "-DMESSAGE=${message}" "-DFRAMES=${frames}"
              -P "${CMAKE_CURRENT_SOURCE_DIR}/integration/scripts/run_case.cmake")
    set_tests_properties(granulo_hostile_${name} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 60)
  endforeach()
endif()
