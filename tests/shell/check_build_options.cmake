# SPDX-License-Identifier: MIT
# Configures the project once with each documented build option set against
# its default, the way a distributor or host developer would, and fails on the
# first configuration that CMake refuses. Run with -P, given SOURCE_DIR,
# WORK_DIR, GENERATOR and CXX_COMPILER.
include("${CMAKE_CURRENT_LIST_DIR}/run_checked.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(setting
        BALLRUN_BUILD_DESIGNER_PLUGIN=OFF
        BALLRUN_BUILD_TESTS=OFF
        BALLRUN_BUILD_BENCHMARKS=OFF
        BALLRUN_SANITIZE=ON)
    string(REPLACE "=" "_" folder "${setting}")
    run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}/${folder}" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-D${setting}")
    message(STATUS "-D${setting} configures")
endforeach()
