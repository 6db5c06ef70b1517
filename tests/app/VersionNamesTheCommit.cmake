# `kalogame --version` names the project's version and, in a git checkout, the commit checked out.
#   cmake -DKALOGAME=<binary> -DVERSION=<x.y.z> -DSOURCE_DIR=<repository> -P VersionNamesTheCommit.cmake
execute_process(COMMAND ${KALOGAME} --version RESULT_VARIABLE result OUTPUT_VARIABLE output
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "kalogame --version exited with ${result}")
endif()
set(expected "kalogame ${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
        RESULT_VARIABLE git_result OUTPUT_VARIABLE head ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(git_result EQUAL 0)
        string(APPEND expected " (commit ${head}")
    endif()
endif()
string(FIND "${output}" "${expected}" at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "kalogame --version says \"${output}\", expected it to start with \"${expected}\"")
endif()
