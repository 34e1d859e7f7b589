# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix, builds and runs a separate consumer
# project against the installed package, checks that the installed Designer
# plugin finds the library in that prefix, then uninstalls and checks that
# nothing is left. Run with -P, given BUILD_DIR, SOURCE_DIR, WORK_DIR,
# CXX_FLAGS and LINKER_FLAGS.
include("${CMAKE_CURRENT_LIST_DIR}/run_checked.cmake")

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
file(COPY_FILE "${BUILD_DIR}/install_manifest.txt" "${WORK_DIR}/install_manifest.txt")

run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/shell/consumer" -B "${WORK_DIR}/consumer" -G Ninja
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/consumer")
run("${WORK_DIR}/consumer/consumer")
message(STATUS "consumer: ${run_output}")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/shell/consumer_v2" -B "${WORK_DIR}/consumer_v2"
    "-DCMAKE_PREFIX_PATH=${prefix}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
    message(FATAL_ERROR "find_package(Ballrun 2.0) accepted version 1")
endif()

file(GLOB_RECURSE plugins "${prefix}/*libballrun_designer.so")
list(LENGTH plugins plugin_count)
if(NOT plugin_count EQUAL 1)
    message(FATAL_ERROR "Expected one installed Designer plugin, found: ${plugins}")
endif()
run(ldd "${plugins}")
if(NOT run_output MATCHES "libballrun\\.so\\.1 => ${prefix}/")
    message(FATAL_ERROR "The installed plugin does not find libballrun in its prefix:\n${run_output}")
endif()

run("${CMAKE_COMMAND}" "-DMANIFEST=${WORK_DIR}/install_manifest.txt" -P "${SOURCE_DIR}/cmake/uninstall.cmake")
file(GLOB_RECURSE left "${prefix}/*")
if(left)
    message(FATAL_ERROR "Uninstalling left files behind: ${left}")
endif()
