# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix; builds and runs a separate host
# project against the installed CMake package, and a host built with
# pkg-config's flags alone; checks that the installed Designer plugin finds the
# library in that prefix; builds the installed examples and runs each for a
# second; uninstalls and checks that the prefix is empty again.
# Then installs twice into a prefix with a folder of its own, and checks that
# uninstalling leaves that folder and nothing else. Run with -P, given
# BUILD_DIR, SOURCE_DIR, WORK_DIR, VERSION, GENERATOR, CXX_COMPILER, CXX_FLAGS,
# LINKER_FLAGS, DESIGNER_PLUGIN (whether the build has the plugin) and QUICK
# (whether it has the QML module).
include("${CMAKE_CURRENT_LIST_DIR}/consume.cmake")

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")

# uninstall(<prefix>): the uninstall target's step, on this install's records.
function(uninstall)
    run("${CMAKE_COMMAND}" "-DMANIFEST=${BUILD_DIR}/install_manifest.txt"
        "-DFOLDER_RECORD=${BUILD_DIR}/install_folders.txt" -P "${SOURCE_DIR}/cmake/uninstall.cmake")
endfunction()

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

build_and_run_consumer("${prefix}" "${WORK_DIR}/consumer")

# A program without widgets builds against Ballrun::Core alone, needs no Qt
# Gui, and its two sessions seeded alike draw alike.
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/shell/core_consumer" -B "${WORK_DIR}/core_consumer" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/core_consumer")
run(readelf -d "${WORK_DIR}/core_consumer/core_consumer")
if(run_output MATCHES "libQt6(Gui|Widgets)" OR NOT run_output MATCHES "libballruncore\\.so\\.1")
    message(FATAL_ERROR "The Core-only program links more than Qt Core and libballruncore:\n${run_output}")
endif()
run("${WORK_DIR}/core_consumer/core_consumer")
message(STATUS "core_consumer: ${run_output}")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/shell/consumer_v2" -B "${WORK_DIR}/consumer_v2"
    "-DCMAKE_PREFIX_PATH=${prefix}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
    message(FATAL_ERROR "find_package(Ballrun 2.0) accepted version 1")
endif()

# pkg-config: the version, and a host compiled and linked with its flags.
# Qt's headers want position-independent code, which Qt's .pc files leave to
# the host: hence -fPIC.
file(GLOB_RECURSE pc_files "${prefix}/*/pkgconfig/ballrun.pc")
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run(pkg-config --libs ballruncore)
if(NOT run_output MATCHES "-lballruncore" OR run_output MATCHES "Widgets|Gui")
    message(FATAL_ERROR "pkg-config's ballruncore gives: ${run_output}")
endif()
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run(pkg-config --modversion ballrun)
if(NOT run_output STREQUAL "${VERSION}\n")
    message(FATAL_ERROR "pkg-config gives version '${run_output}', not ${VERSION}")
endif()
run(pkg-config --cflags --libs ballrun)
separate_arguments(pc_flags UNIX_COMMAND "${run_output}")
separate_arguments(host_flags UNIX_COMMAND "${CXX_FLAGS} ${LINKER_FLAGS}")
run("${CXX_COMPILER}" -std=c++17 -fPIC -Wall -Wextra -Werror ${host_flags}
    "${SOURCE_DIR}/tests/shell/consumer/pkg_config_host.cpp" ${pc_flags} -o "${WORK_DIR}/pkg_config_host")
get_filename_component(libdir "${pc_dir}" DIRECTORY)
run("${CMAKE_COMMAND}" -E env "LD_LIBRARY_PATH=${libdir}" "${WORK_DIR}/pkg_config_host")
message(STATUS "pkg_config_host: ${run_output}")

file(GLOB_RECURSE plugins "${prefix}/*libballrun_designer.so")
list(LENGTH plugins plugin_count)
if(DESIGNER_PLUGIN)
    if(NOT plugin_count EQUAL 1)
        message(FATAL_ERROR "Expected one installed Designer plugin, found: ${plugins}")
    endif()
    run(ldd "${plugins}")
    if(NOT run_output MATCHES "libballrun\\.so\\.1 => ${prefix}/")
        message(FATAL_ERROR "The installed plugin does not find libballrun in its prefix:\n${run_output}")
    endif()
elseif(NOT plugin_count EQUAL 0)
    message(FATAL_ERROR "A build without the Designer plugin installed one: ${plugins}")
endif()

# The examples, from the sources the install put in place, built together
# against the installed package; each runs on the offscreen platform for a
# second (the form loaded at run time finds the installed plugin through
# QT_PLUGIN_PATH).
set(examples "${prefix}/share/doc/libballrun-dev/examples")
run("${CMAKE_COMMAND}" -S "${examples}" -B "${WORK_DIR}/examples" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror ${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/examples")
get_filename_component(plugin_path "${plugins}" DIRECTORY)
get_filename_component(plugin_path "${plugin_path}" DIRECTORY)
foreach(example IN ITEMS mainwindow/runwatch-mainwindow form/runwatch-form uiloader/runwatch-uiloader)
    run("${CMAKE_COMMAND}" -E env "QT_PLUGIN_PATH=${plugin_path}"
        "${WORK_DIR}/examples/${example}" --quit-after 1000)
    message(STATUS "${example} ran for a second")
endforeach()

# The QML host finds the installed module through QML_IMPORT_PATH, and the
# module finds libballruncore in the prefix's library folder.
if(QUICK)
    file(GLOB_RECURSE qmldirs "${prefix}/*/qt6/qml/Ballrun/qmldir")
    list(LENGTH qmldirs qmldir_count)
    if(NOT qmldir_count EQUAL 1)
        message(FATAL_ERROR "Expected one installed QML module Ballrun, found: ${qmldirs}")
    endif()
    get_filename_component(qml_dir "${qmldirs}" DIRECTORY)
    get_filename_component(qml_dir "${qml_dir}" DIRECTORY)
    run("${CMAKE_COMMAND}" -E env "QML_IMPORT_PATH=${qml_dir}" "LD_LIBRARY_PATH=${libdir}"
        "${WORK_DIR}/examples/quick/runwatch-quick" --quit-after 1000)
    message(STATUS "quick/runwatch-quick ran for a second")
endif()

uninstall()
file(GLOB_RECURSE left LIST_DIRECTORIES true "${prefix}/*")
if(left)
    message(FATAL_ERROR "Uninstalling left files or folders behind: ${left}")
endif()

# A folder that was there before the install stays, though empty; installing
# twice does not make the install's own folders look older than it.
set(prefix "${WORK_DIR}/prefix_with_include")
file(MAKE_DIRECTORY "${prefix}/include")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
uninstall()
file(GLOB_RECURSE left LIST_DIRECTORIES true "${prefix}/*")
if(NOT left STREQUAL "${prefix}/include")
    message(FATAL_ERROR "Uninstalling should leave only the folder that was there before, include/; left: ${left}")
endif()
