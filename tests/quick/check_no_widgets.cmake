# SPDX-License-Identifier: MIT
# Checks with readelf -d that none of LIBRARIES (a ;-list) needs Qt Widgets,
# and, so that an empty or unreadable answer cannot pass, that each needs
# Qt Core. Run with -P, given LIBRARIES.
foreach(library IN LISTS LIBRARIES)
    execute_process(COMMAND readelf -d "${library}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "readelf -d ${library} failed")
    endif()
    if(NOT dynamic MATCHES "NEEDED[^\n]*libQt6Core\\.so")
        message(FATAL_ERROR "${library} does not seem to need Qt Core:\n${dynamic}")
    endif()
    if(dynamic MATCHES "NEEDED[^\n]*libQt6Widgets")
        message(FATAL_ERROR "${library} needs Qt Widgets:\n${dynamic}")
    endif()
    message(STATUS "${library}: no Qt Widgets")
endforeach()
