# Runs kalogame with --screenshot and no display to show on: it must draw on a virtual display of its
# own and write a PNG of the window's size.
#   cmake -DKALOGAME=<binary> -DDATA_DIR=<folder> -DPICTURE=<file> -P RunScreenshot.cmake
file(REMOVE_RECURSE ${DATA_DIR})
file(REMOVE ${PICTURE})
# Mesa's software driver keeps allocations to the end of the process, which the leak checker of the
# sanitized build would report as the game's.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0
        ${KALOGAME} --screenshot ${PICTURE} --frames 5 --data-dir ${DATA_DIR} --log-level warning
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "kalogame exited with ${result}\n${errors}")
endif()
if(NOT EXISTS ${PICTURE})
    message(FATAL_ERROR "no picture at ${PICTURE}\n${errors}")
endif()
# The PNG signature, then the IHDR chunk's width and height: 450 by 975, the default window.
file(READ ${PICTURE} header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452000001c2000003cf$")
    message(FATAL_ERROR "${PICTURE} is not a 450x975 PNG: ${header}")
endif()
