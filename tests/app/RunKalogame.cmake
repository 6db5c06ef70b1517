# Runs the kalogame binary for 30 frames with a fresh data folder and checks that it stops cleanly.
#   cmake -DKALOGAME=<binary> -DMODE=headless|no-display -DDATA_DIR=<folder> -P RunKalogame.cmake
# no-display asks for a window with every display variable unset: the program must say so in one line
# and let the autopilot play headless instead.
set(frames 30)
set(notice "kalogame: no display available (")
set(notice_end "<semicolon> running headless, the autopilot plays")

file(REMOVE_RECURSE ${DATA_DIR})
set(command ${KALOGAME} --frames ${frames} --data-dir ${DATA_DIR})
if(MODE STREQUAL "headless")
    list(APPEND command --headless)
elseif(MODE STREQUAL "no-display")
    set(command ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER ${command})
else()
    message(FATAL_ERROR "unknown MODE \"${MODE}\"")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "kalogame exited with ${result}\n${errors}")
endif()

set(log_file ${DATA_DIR}/kalogame.log)
if(NOT EXISTS ${log_file})
    message(FATAL_ERROR "no log file at ${log_file}\n${errors}")
endif()
file(READ ${log_file} log)
string(FIND "${log}" "stopped after ${frames} frames (frame limit)" stopped)
if(stopped EQUAL -1)
    message(FATAL_ERROR "the log does not record the stop after ${frames} frames:\n${log}")
endif()

# Every line on stderr is a warning or an error of the log (the log file keeps the info lines), except
# the notice when there is no display. Semicolons would split the lines further, so they are set aside
# first.
string(REPLACE ";" "<semicolon>" errors_escaped "${errors}")
string(REPLACE "\n" ";" lines "${errors_escaped}")
set(notices 0)
foreach(line IN LISTS lines)
    string(FIND "${line}" "${notice}" at)
    string(FIND "${line}" "${notice_end}" end)
    if(at EQUAL 0 AND end GREATER 0)
        math(EXPR notices "${notices} + 1")
    elseif(NOT line MATCHES "^\\[(warning|error)\\] " AND NOT line STREQUAL "")
        message(FATAL_ERROR "unexpected line on stderr: ${line}\n${errors}")
    endif()
endforeach()
if(MODE STREQUAL "no-display")
    set(expected_notices 1)
else()
    set(expected_notices 0)
endif()
if(NOT notices EQUAL expected_notices)
    message(FATAL_ERROR "${notices} display notices on stderr, expected ${expected_notices}:\n${errors}")
endif()
# Without a display the autopilot starts the first level at once; headless alone waits on the title.
file(READ ${DATA_DIR}/analytics.jsonl events)
string(FIND "${events}" "\"status\":\"Start\"" started)
if(MODE STREQUAL "no-display" AND started EQUAL -1)
    message(FATAL_ERROR "the autopilot did not start a level:\n${events}")
elseif(MODE STREQUAL "headless" AND NOT started EQUAL -1)
    message(FATAL_ERROR "a level started with nobody playing:\n${events}")
endif()
