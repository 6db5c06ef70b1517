# Writes the manual page kalogame.6 from the program's own help texts, as the installed program gives
# them: the program is linked into a stand-in of the installed tree first, so that the defaults it names
# are the installed ones.
#   cmake -DKALOGAME=<binary> -DRESOURCES=<content> -DSTAGE=<folder> -DVERSION=<x.y.z> -DOUTPUT=<kalogame.6>
#       -P WriteManPage.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/usr/bin ${STAGE}/usr/share)
# A hard link, not a symbolic one: the program finds its content from its own path, links resolved.
file(CREATE_LINK ${KALOGAME} ${STAGE}/usr/bin/kalogame)
file(CREATE_LINK ${RESOURCES} ${STAGE}/usr/share/kalogame SYMBOLIC)

function(help_text out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KALO_RESOURCES --unset=XDG_DATA_HOME HOME=~
            ${STAGE}/usr/bin/kalogame ${ARGN} --help
        RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "kalogame ${ARGN} --help exited with ${result}: ${errors}")
    endif()
    string(REPLACE "${STAGE}" "" text "${text}")
    # Roff's escapes, then semicolons set aside so that the text splits into lines as a list.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# A line of text that roff would take for a request when it starts with a dot or a quote.
function(roff_text text out)
    if(text MATCHES "^[.']")
        set(text "\\&${text}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One help text as roff: its headings as HEADING (.SH or .SS), each option, control or example as a
# tagged paragraph, any other line as text. The first two lines (summary and usage) are left to the caller.
function(help_roff lines heading out)
    list(SUBLIST lines 2 -1 body)
    set(roff "")
    foreach(line IN LISTS body)
        if(line MATCHES "^([^ ].*):$")
            string(TOUPPER "${CMAKE_MATCH_1}" title)
            string(APPEND roff "${heading} \"${title}\"\n")
        elseif(line MATCHES "^  ([^ ]|[^ ].*[^ ])   *([^ ].*)$")
            set(term "${CMAKE_MATCH_1}")
            roff_text("${CMAKE_MATCH_2}" text)
            string(APPEND roff ".TP\n\\fB${term}\\fR\n${text}\n")
        elseif(line MATCHES "^   *([^ ].*)$")
            roff_text("${CMAKE_MATCH_1}" text)
            string(APPEND roff "${text}\n")
        elseif(NOT line STREQUAL "")
            roff_text("${line}" text)
            string(APPEND roff ".PP\n${text}\n")
        endif()
    endforeach()
    set(${out} "${roff}" PARENT_SCOPE)
endfunction()

help_text(main)
list(GET main 0 description)
string(REGEX REPLACE "^KaloGame: " "" summary "${description}")
list(GET main 1 usage)
string(REGEX REPLACE "^Usage: " "" usage "${usage}")
help_roff("${main}" ".SH" options)
string(CONCAT page ".TH KALOGAME 6 \"\" \"kalogame ${VERSION}\" \"Games\"\n.SH NAME\nkalogame \\- ${summary}\n"
    ".SH SYNOPSIS\n${usage}\n")
set(commands "")
foreach(command validate-content analytics-report)
    help_text(sub ${command})
    list(GET sub 0 what)
    list(GET sub 1 command_usage)
    string(REGEX REPLACE "^Usage: " "" command_usage "${command_usage}")
    string(APPEND page ".br\n${command_usage}\n")
    help_roff("${sub}" ".SS" command_options)
    string(TOUPPER "${command}" title)
    string(APPEND commands ".SH \"${title}\"\n${command_usage}\n.PP\n${what}\n${command_options}")
endforeach()
string(APPEND page ".SH DESCRIPTION\n${description}\n${options}${commands}")
string(REPLACE "<semicolon>" ";" page "${page}")
file(WRITE ${OUTPUT} "${page}")
