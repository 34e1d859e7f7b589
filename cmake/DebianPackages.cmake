# SPDX-License-Identifier: MIT
# Debian packages of the install, one per component, laid out as Debian ships
# a library. From a build configured with -DCMAKE_INSTALL_PREFIX=/usr:
#   cpack -G DEB
#   libballrun1              the shared library, libballrun.so.1
#   libballrun-dev           headers, unversioned link, CMake package, pkg-config file,
#                            the README and the examples' sources
#   ballrun-designer-plugin  the Qt Designer plugin, in Qt's plugin folder
#   qml6-module-ballrun      the QML module Ballrun, in Qt's QML folder (with
#                            BALLRUN_BUILD_QUICK)
#   libballrun-doc           the API reference: HTML, and the Qt help file in Qt's
#                            documentation folder (with BALLRUN_BUILD_DOCS)
# Each carries /usr/share/doc/<package>/copyright and changelog.gz. Those are
# installed only into the packages (EXCLUDE_FROM_ALL), not by cmake --install.
set(BALLRUN_PACKAGE_MAINTAINER "Ballrun developers <ballrun@example.invalid>" CACHE STRING
    "Maintainer field of the Debian packages, \"Name <address>\": a distributor puts their own here")

set(runtime_package "libballrun${PROJECT_VERSION_MAJOR}")
set(package_version "${PROJECT_VERSION}")

# copyright (machine-readable format) and changelog.gz (gzip -9n: no name, no
# time stamp, so the same bytes in every build).
set(doc_dir "${PROJECT_BINARY_DIR}/debian")
configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in" "${doc_dir}/copyright" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in" "${doc_dir}/changelog" @ONLY)
find_program(BALLRUN_GZIP gzip)
if(BALLRUN_GZIP)
    execute_process(COMMAND "${BALLRUN_GZIP}" -9nkf "${doc_dir}/changelog" RESULT_VARIABLE gzip_result)
    if(NOT gzip_result EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${doc_dir}/changelog")
    endif()
else()
    message(WARNING "gzip not found: the Debian packages lack changelog.gz")
endif()

# The dpkg trigger that runs ldconfig after libballrun1 is installed or removed.
file(WRITE "${doc_dir}/triggers" "activate-noawait ldconfig\n")

set(core_package "libballruncore${PROJECT_VERSION_MAJOR}")
set(components core runtime development)
set(package_of_core "${core_package}")
set(package_of_runtime "${runtime_package}")
set(package_of_development libballrun-dev)
if(BALLRUN_BUILD_DESIGNER_PLUGIN)
    list(APPEND components designer)
    set(package_of_designer ballrun-designer-plugin)
endif()
if(BALLRUN_BUILD_QUICK)
    list(APPEND components quick)
    set(package_of_quick qml6-module-ballrun)
endif()
if(BALLRUN_BUILD_DOCS)
    list(APPEND components documentation)
    set(package_of_documentation libballrun-doc)
    # The pages registered with doc-base, so that documentation browsers
    # list them.
    set(html_dir "${CMAKE_INSTALL_PREFIX}/${BALLRUN_INSTALL_HTMLDIR}")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/doc-base.in" "${doc_dir}/doc-base/libballrun-doc" @ONLY)
    install(FILES "${doc_dir}/doc-base/libballrun-doc" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc-base"
        COMPONENT documentation EXCLUDE_FROM_ALL)
endif()
foreach(component IN LISTS components)
    set(doc_files "${doc_dir}/copyright")
    if(BALLRUN_GZIP)
        list(APPEND doc_files "${doc_dir}/changelog.gz")
    endif()
    install(FILES ${doc_files}
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package_of_${component}}"
        COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ballrun)
set(CPACK_PACKAGE_VENDOR "Ballrun developers")
set(CPACK_PACKAGE_CONTACT "${BALLRUN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BALLRUN_PACKAGE_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${package_version}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Dependencies on Qt and the C++ runtime come from the binaries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/shell")
# libballrun1's shlibs file: what links libballrun.so.1 needs this version or a later one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

# Descriptions: the synopsis, then the long description, lines of at most 79
# characters as Debian's tools want them.
set(about "Runwatch is a Qt 6 widget that estimates by simulation how likely a draw
of six distinct numbers out of 1..49 is to contain a run of consecutive
numbers of each length from 1 to 6, stepping one draw per click or running
draws continuously.
.")

set(CPACK_DEBIAN_CORE_PACKAGE_NAME "${core_package}")
set(CPACK_DEBIAN_CORE_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_CORE_PACKAGE_CONTROL_EXTRA
    "${doc_dir}/triggers" "${doc_dir}/no-maintainer-scripts/postinst" "${doc_dir}/no-maintainer-scripts/postrm")
set(CPACK_DEBIAN_CORE_DESCRIPTION "Runwatch simulation session for Qt 6 programs - shared library
${about}
This package contains RunwatchSession and RunwatchResultsModel, the run
without any face, which need Qt Core alone: every face of Runwatch, and
programs without one, run with it.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "${runtime_package}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The panel's design font has a stand-in, FreeSans, and its large numbers an
# Arial-metric family, Liberation Sans: with them a plain install shows the
# panel as designed. (Qt and the C++ runtime are added from the binary.)
# libballruncore.so.1 is found in the build tree, where dpkg-shlibdeps knows
# no package for it: the dependency is named here.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS
    "${core_package} (= ${package_version}), fonts-freefont-ttf | fonts-freefont-otf, fonts-liberation | fonts-liberation2")
# The ldconfig trigger is the whole of what installing the library needs.
# CPack would add a postinst and a postrm that call ldconfig themselves,
# unless a file of that name is among the control files it is given: naming
# absent ones here leaves them out (CPack copies only the files that exist).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
    "${doc_dir}/triggers" "${doc_dir}/no-maintainer-scripts/postinst" "${doc_dir}/no-maintainer-scripts/postrm")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "Runwatch control for Qt 6 applications - shared library
${about}
This package contains the shared library that applications using Runwatch
run with.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libballrun-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers include Qt Widgets' and the CMake package finds Qt6 Widgets:
# both come with qt6-base-dev.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${core_package} (= ${package_version}), ${runtime_package} (= ${package_version}), qt6-base-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Runwatch control for Qt 6 applications - development files
${about}
This package contains what building an application with Runwatch needs: the
headers, the CMake package (find_package(Ballrun)) and the pkg-config file
(ballrun), with the README and example hosts.")
if(BALLRUN_BUILD_DOCS)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS libballrun-doc)
endif()

set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME ballrun-designer-plugin)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_DEPENDS "${runtime_package} (>= ${package_version})")
set(CPACK_DEBIAN_DESIGNER_PACKAGE_ENHANCES designer-qt6)
set(CPACK_DEBIAN_DESIGNER_DESCRIPTION "Runwatch control for Qt 6 applications - Qt Designer plugin
${about}
This package contains the plugin that lists Runwatch in Qt Designer's widget
box and lets QUiLoader create it from a .ui form.")

# The QML module, named as Debian names QML modules (qml6-module-<uri>). It
# needs libballruncore1 and the Qt Quick modules Runwatch.qml imports, never
# Qt Widgets. Its dependencies are written out: dpkg-shlibdeps would ask for
# libballruncore1's shlibs file, which a build of this component alone lacks.
set(CPACK_DEBIAN_QUICK_PACKAGE_NAME qml6-module-ballrun)
set(CPACK_DEBIAN_QUICK_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_QUICK_PACKAGE_SHLIBDEPS OFF)
set(qt_runtime_version "${Qt6Core_VERSION_MAJOR}.${Qt6Core_VERSION_MINOR}")
set(CPACK_DEBIAN_QUICK_PACKAGE_DEPENDS "libballruncore${PROJECT_VERSION_MAJOR} (>= ${package_version}), \
libqt6core6 (>= ${qt_runtime_version}), libqt6gui6 (>= ${qt_runtime_version}), \
libqt6qml6 (>= ${qt_runtime_version}), libqt6quick6 (>= ${qt_runtime_version}), \
libc6, libstdc++6, libgcc-s1, \
qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, \
qml6-module-qtquick-templates, qml6-module-qtquick-window")
set(CPACK_DEBIAN_QUICK_DESCRIPTION "Runwatch control for Qt 6 applications - QML module
${about}
This package contains the QML module Ballrun (import Ballrun): the types
RunwatchSession and RunwatchResultsModel and the Runwatch panel, for Qt Quick
applications.")

set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME libballrun-doc)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DOCUMENTATION_DESCRIPTION "Runwatch control for Qt 6 applications - API reference
${about}
This package contains the API reference, as HTML pages and as a Qt help file
that Qt Creator and Qt Assistant show.")

include(CPack)
