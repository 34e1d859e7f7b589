# SPDX-License-Identifier: MIT
# Builds the project for /usr in a build folder of its own, makes the Debian
# packages with CPack and checks them: their files and dependencies, lintian
# (no errors, no warnings), the API reference's pages and Qt help file, and,
# unpacked together into a scratch root, that a host project builds against
# them and runs, and that the Designer plugin finds the library there. Run with -P, given SOURCE_DIR, WORK_DIR, VERSION, GENERATOR,
# BUILD_TYPE, CXX_COMPILER, CPACK and LIBRARY_ARCHITECTURE.
include("${CMAKE_CURRENT_LIST_DIR}/consume.cmake")
set(CXX_FLAGS "")
set(LINKER_FLAGS "")

# The build folder is kept between runs, so that only changes are rebuilt.
set(build "${WORK_DIR}/build")
set(packages "${WORK_DIR}/packages")
set(root "${WORK_DIR}/root")
file(REMOVE_RECURSE "${packages}" "${root}" "${WORK_DIR}/consumer")

run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DCMAKE_INSTALL_PREFIX=/usr
    -DBALLRUN_BUILD_TESTS=OFF -DBALLRUN_BUILD_BENCHMARKS=OFF)
run("${CMAKE_COMMAND}" --build "${build}")
run("${CPACK}" -G DEB -B "${packages}" --config "${build}/CPackConfig.cmake")

set(libdir "usr/lib/${LIBRARY_ARCHITECTURE}")
string(REGEX REPLACE "[.+]" "\\\\\\0" version_pattern "${VERSION}")
set(qt_or_cxx_runtime "libqt6[a-z]+6|libc6|libgcc-s1|libstdc\\+\\+6")

# expect_matches(<what> <items> <patterns> <suffix>): every item matches one
# of the patterns, as ^(pattern)suffix$, and every pattern matches an item.
function(expect_matches what items patterns suffix)
    set(found "")
    foreach(item IN LISTS items)
        set(matched FALSE)
        foreach(pattern IN LISTS patterns)
            if(item MATCHES "^(${pattern})${suffix}$")
                set(matched TRUE)
                list(APPEND found "${pattern}")
            endif()
        endforeach()
        if(NOT matched)
            message(FATAL_ERROR "${what} what it should not: ${item}")
        endif()
    endforeach()
    foreach(pattern IN LISTS patterns)
        list(FIND found "${pattern}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${what} nothing that matches ${pattern}: ${items}")
        endif()
    endforeach()
endfunction()

# check_package(<name> FILES <pattern>... DEPENDS <pattern>...): the package
# holds exactly files matching FILES, one each (besides its doc files), and
# every entry of its Depends matches one of DEPENDS (with an optional version
# in parentheses), each pattern matched at least once.
function(check_package name)
    cmake_parse_arguments(ARG "" "" "FILES;DEPENDS" ${ARGN})
    file(GLOB deb "${packages}/${name}_${VERSION}_*.deb")
    if(NOT deb)
        message(FATAL_ERROR "No package ${name} ${VERSION} in ${packages}")
    endif()
    set(package_file "${deb}" PARENT_SCOPE)

    run(dpkg-deb --contents "${deb}")
    string(REGEX MATCHALL "\\./[^\n]*[^/\n]\n" entries "${run_output}")
    list(APPEND ARG_FILES "usr/share/doc/${name}/copyright" "usr/share/doc/${name}/changelog\\.gz")
    set(paths "")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^\\./|( -> .*)?\n$" "" path "${entry}")
        list(APPEND paths "${path}")
    endforeach()
    expect_matches("${name} holds" "${paths}" "${ARG_FILES}" "")

    run(dpkg-deb --field "${deb}" Version)
    if(NOT run_output STREQUAL "${VERSION}\n")
        message(FATAL_ERROR "${name} has version ${run_output}")
    endif()
    run(dpkg-deb --field "${deb}" Depends)
    string(STRIP "${run_output}" depends)
    message(STATUS "${name} Depends: ${depends}")
    string(REPLACE ", " ";" depends "${depends}")
    expect_matches("${name} depends on" "${depends}" "${ARG_DEPENDS}" "( \\([<>=]+ [^)]+\\))?")

    # The doc files: the licence in the machine-readable format, and a
    # changelog whose newest entry is this version.
    file(MAKE_DIRECTORY "${WORK_DIR}/doc/${name}")
    run(dpkg-deb -x "${deb}" "${WORK_DIR}/doc/${name}")
    set(doc "${WORK_DIR}/doc/${name}/usr/share/doc/${name}")
    file(READ "${doc}/copyright" copyright)
    if(NOT copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n"
       OR NOT copyright MATCHES "\nLicense: MIT\n")
        message(FATAL_ERROR "${name}'s copyright file is not the MIT licence in the machine-readable format:\n${copyright}")
    endif()
    run(gzip -dc "${doc}/changelog.gz")
    if(NOT run_output MATCHES "^ballrun \\(${version_pattern}\\) ")
        message(FATAL_ERROR "${name}'s changelog does not start with version ${VERSION}:\n${run_output}")
    endif()
endfunction()

check_package(libballruncore1
    FILES "${libdir}/libballruncore\\.so\\.1" "${libdir}/libballruncore\\.so\\.${version_pattern}"
    DEPENDS "${qt_or_cxx_runtime}")
set(core_package "${package_file}")
check_package(libballrun1
    FILES "${libdir}/libballrun\\.so\\.1" "${libdir}/libballrun\\.so\\.${version_pattern}"
    DEPENDS "libballruncore1 \\(= ${version_pattern}\\)" "${qt_or_cxx_runtime}"
            "fonts-freefont-ttf \\| fonts-freefont-otf" "fonts-liberation \\| fonts-liberation2")
set(library_package "${package_file}")
check_package(libballrun-dev
    FILES "usr/include/ballrun/runwatch\\.h" "usr/include/ballrun/ballrun_export\\.h"
          "usr/include/ballrun/ballrun_version\\.h" "${libdir}/libballrun\\.so"
          "usr/include/ballrun/(runwatchsession|runwatchresultsmodel|ballruncore_export|runwatchchart)\\.h"
          "usr/share/doc/libballrun-dev/docs/qml\\.md"
          "${libdir}/libballruncore\\.so"
          "${libdir}/cmake/Ballrun/BallrunConfig\\.cmake" "${libdir}/cmake/Ballrun/BallrunConfigVersion\\.cmake"
          "${libdir}/cmake/Ballrun/Ballrun(Core)?Targets\\.cmake"
          "${libdir}/cmake/Ballrun/Ballrun(Core)?Targets-[a-z]+\\.cmake"
          "${libdir}/pkgconfig/ballrun(core)?\\.pc"
          "usr/share/doc/libballrun-dev/README\\.md"
          "usr/share/doc/libballrun-dev/docs/(demo-host(-12pt|-de|-rtl|-design|-room)?|demo-chart|toolbox-icon-[12]x)\\.png"
          "usr/share/doc/libballrun-dev/examples/CMakeLists\\.txt"
          "usr/share/doc/libballrun-dev/examples/mainwindow/(CMakeLists\\.txt|main\\.cpp)"
          "usr/share/doc/libballrun-dev/examples/form/(CMakeLists\\.txt|main\\.cpp|runwatchform\\.ui)"
          "usr/share/doc/libballrun-dev/examples/uiloader/(CMakeLists\\.txt|main\\.cpp|twopanels\\.ui)"
          "usr/share/doc/libballrun-dev/examples/quick/(CMakeLists\\.txt|main\\.cpp|main\\.qml)"
    DEPENDS "libballruncore1 \\(= ${version_pattern}\\)" "libballrun1 \\(= ${version_pattern}\\)" "qt6-base-dev")
set(dev_package "${package_file}")
check_package(ballrun-designer-plugin
    FILES "${libdir}/qt6/plugins/designer/libballrun_designer\\.so"
    DEPENDS "libballrun1 \\(>= ${version_pattern}\\)" "${qt_or_cxx_runtime}")
set(plugin_package "${package_file}")
# The QML module: plugin, backing library, qmldir and type description in
# Qt's QML folder; Qt Quick's modules and Core, never Qt Widgets.
check_package(qml6-module-ballrun
    FILES "${libdir}/qt6/qml/Ballrun/libballrunquickplugin\\.so" "${libdir}/qt6/qml/Ballrun/libballrunquick\\.so\\.1"
          "${libdir}/qt6/qml/Ballrun/libballrunquick\\.so\\.${version_pattern}"
          "${libdir}/qt6/qml/Ballrun/qmldir" "${libdir}/qt6/qml/Ballrun/ballrunquick\\.qmltypes"
    DEPENDS "libballruncore1 \\(>= ${version_pattern}\\)" "${qt_or_cxx_runtime}" "qml6-module-qtquick(-[a-z]+)?")
set(quick_package "${package_file}")
run(dpkg-deb --field "${quick_package}" Depends)
if(run_output MATCHES "[Ww]idgets")
    message(FATAL_ERROR "qml6-module-ballrun depends on Qt Widgets: ${run_output}")
endif()
check_package(libballrun-doc
    FILES "usr/share/doc/libballrun-doc/html/index\\.html" "usr/share/doc/libballrun-doc/html/classRunwatch\\.html"
          "usr/share/doc/libballrun-doc/html/runwatch-panel\\.png"
          "usr/share/doc/libballrun-doc/html/[^/]+\\.(html|css|js|png|svg)"
          "usr/share/qt6/doc/ballrun\\.qch" "usr/share/doc-base/libballrun-doc"
    DEPENDS "")
set(doc_package "${package_file}")

# The API reference is one package for every architecture; its class page
# shows the panel, and its Qt help file is one (an SQLite database).
run(dpkg-deb --field "${doc_package}" Architecture)
if(NOT run_output STREQUAL "all\n")
    message(FATAL_ERROR "libballrun-doc is for architecture ${run_output}, not all")
endif()
set(doc_root "${WORK_DIR}/doc/libballrun-doc/usr/share")
file(READ "${doc_root}/doc/libballrun-doc/html/classRunwatch.html" class_page)
if(NOT class_page MATCHES "<img src=\"runwatch-panel\\.png\"")
    message(FATAL_ERROR "The class page of Runwatch shows no picture of the panel")
endif()
file(READ "${doc_root}/qt6/doc/ballrun.qch" qch_start LIMIT 16 HEX)
string(HEX "SQLite format 3" sqlite_magic)
if(NOT qch_start STREQUAL "${sqlite_magic}00")
    message(FATAL_ERROR "ballrun.qch is no Qt help file")
endif()

# libballrun1 tells dpkg-shlibdeps which package provides libballrun.so.1,
# and has ldconfig run by a trigger.
run(dpkg-deb --info "${library_package}" shlibs)
if(NOT run_output STREQUAL "libballrun 1 libballrun1 (>= ${VERSION})\n")
    message(FATAL_ERROR "libballrun1's shlibs file says: ${run_output}")
endif()
run(dpkg-deb --info "${core_package}" shlibs)
if(NOT run_output STREQUAL "libballruncore 1 libballruncore1 (>= ${VERSION})\n")
    message(FATAL_ERROR "libballruncore1's shlibs file says: ${run_output}")
endif()
foreach(package IN ITEMS "${library_package}" "${core_package}")
    run(dpkg-deb --info "${package}" triggers)
    if(NOT run_output STREQUAL "activate-noawait ldconfig\n")
        message(FATAL_ERROR "${package}'s triggers file says: ${run_output}")
    endif()
endforeach()

# lintian: errors and warnings fail the test; what it says is shown.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(FATAL_ERROR "lintian is not installed (scripts/install-deps installs it)")
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning
        "${core_package}" "${library_package}" "${dev_package}" "${plugin_package}" "${doc_package}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "lintian:\n${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian reports errors or warnings (exit code ${result})")
endif()

# The library, development and plugin packages unpacked into one scratch
# root: a host builds against them and runs, and the plugin finds the library
# next to it.
foreach(deb IN ITEMS "${core_package}" "${library_package}" "${dev_package}" "${plugin_package}")
    run(dpkg-deb -x "${deb}" "${root}")
endforeach()
build_and_run_consumer("${root}/usr" "${WORK_DIR}/consumer")
run(ldd "${root}/${libdir}/qt6/plugins/designer/libballrun_designer.so")
if(NOT run_output MATCHES "libballrun\\.so\\.1 => ${root}/")
    message(FATAL_ERROR "The packaged plugin does not find the packaged library:\n${run_output}")
endif()
