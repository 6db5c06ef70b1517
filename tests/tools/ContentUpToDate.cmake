# Runs a content generator (kalo-content, kalo-sounds) into a fresh folder and checks that every file it
# writes is in the resource folder with the same bytes, so that the committed content is what it makes.
#   cmake -DGENERATOR=<generator> -DRESOURCES=<resources> -DOUTPUT=<scratch folder> -P ContentUpToDate.cmake
get_filename_component(name ${GENERATOR} NAME)
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${result}\n${output}${errors}")
endif()

file(GLOB_RECURSE generated RELATIVE ${OUTPUT} ${OUTPUT}/*)
if(NOT generated)
    message(FATAL_ERROR "${name} wrote nothing into ${OUTPUT}")
endif()
set(stale "")
foreach(file IN LISTS generated)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${file} ${RESOURCES}/${file}
        RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
    if(NOT different EQUAL 0)
        string(APPEND stale "\n  ${file}")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "these files differ from what ${name} writes; run ${name} ${RESOURCES}:${stale}")
endif()
