# SPDX-License-Identifier: MIT
# Sets BALLRUN_DESIGNER_PLUGIN_DIR: where the Designer plugin is installed,
# relative to the install prefix. It is where Qt looks for Designer plugins,
# relative to Qt's own prefix, so that an install under Qt's prefix (/usr on
# Debian) lands in Qt's folder and one elsewhere stays inside its own prefix
# (reached through QT_PLUGIN_PATH).
find_program(BALLRUN_QTPATHS NAMES qtpaths6 qtpaths HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(qt_plugins_relative "${CMAKE_INSTALL_LIBDIR}/qt6/plugins")
if(BALLRUN_QTPATHS)
    execute_process(COMMAND "${BALLRUN_QTPATHS}" --query QT_INSTALL_PLUGINS
        OUTPUT_VARIABLE qt_plugins OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE plugins_result)
    execute_process(COMMAND "${BALLRUN_QTPATHS}" --query QT_INSTALL_PREFIX
        OUTPUT_VARIABLE qt_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE prefix_result)
    if(plugins_result EQUAL 0 AND prefix_result EQUAL 0 AND qt_plugins AND qt_prefix)
        file(RELATIVE_PATH qt_plugins_relative "${qt_prefix}" "${qt_plugins}")
    endif()
endif()
# A plugin folder outside Qt's prefix has no place relative to ours: use the
# default one then.
if(qt_plugins_relative MATCHES "^\\.\\./|^\\.\\.$" OR IS_ABSOLUTE "${qt_plugins_relative}")
    set(qt_plugins_relative "${CMAKE_INSTALL_LIBDIR}/qt6/plugins")
endif()
set(BALLRUN_DESIGNER_PLUGIN_DIR "${qt_plugins_relative}/designer" CACHE STRING
    "Where the Designer plugin is installed, relative to the install prefix")
unset(qt_plugins_relative)
