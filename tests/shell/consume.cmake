# SPDX-License-Identifier: MIT
# build_and_run_consumer(<prefix> <binary dir>): configures and builds the host
# project in consumer/ against the Ballrun package under <prefix>, checks that
# it found that package and that uic turned the form's mode property into a
# setMode() call, then runs the host. Needs SOURCE_DIR, GENERATOR,
# CXX_COMPILER, and CXX_FLAGS and LINKER_FLAGS (may be empty).
include("${CMAKE_CURRENT_LIST_DIR}/run_checked.cmake")

function(build_and_run_consumer prefix binary_dir)
    run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/shell/consumer" -B "${binary_dir}" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_PREFIX_PATH=${prefix}"
        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
    file(STRINGS "${binary_dir}/CMakeCache.txt" ballrun_dir REGEX "^Ballrun_DIR:")
    string(FIND "${ballrun_dir}" "=${prefix}/" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The consumer did not find the package under ${prefix}: ${ballrun_dir}")
    endif()

    run("${CMAKE_COMMAND}" --build "${binary_dir}")
    set(ui_header "${binary_dir}/consumer_autogen/include/ui_continuous_form.h")
    file(READ "${ui_header}" generated)
    if(NOT generated MATCHES "panel->setMode\\(Runwatch::Continuous\\);")
        message(FATAL_ERROR "uic did not set the panel's mode in ${ui_header}:\n${generated}")
    endif()

    run("${binary_dir}/consumer")
    message(STATUS "consumer: ${run_output}")
endfunction()
