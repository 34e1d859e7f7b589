# SPDX-License-Identifier: MIT
# Runs as the first step of `cmake --install`: writes to BALLRUN_FOLDER_RECORD
# every folder below the install prefix, on the way to one of
# BALLRUN_DESTINATIONS (relative to the prefix), that does not exist yet, so
# is about to be created by this install. cmake/uninstall.cmake removes those
# folders again once they are empty, and never one that was there before.
# Folders recorded by an earlier install into the same prefix stay recorded
# while they exist: installing twice does not make them look pre-existing.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
cmake_path(NORMAL_PATH root)
if(NOT root MATCHES "/$")
    string(APPEND root "/")
endif()

set(created "")
if(EXISTS "${BALLRUN_FOLDER_RECORD}")
    file(STRINGS "${BALLRUN_FOLDER_RECORD}" earlier)
    foreach(folder IN LISTS earlier)
        string(FIND "${folder}" "${root}" at)
        if(at EQUAL 0 AND IS_DIRECTORY "${folder}")
            list(APPEND created "${folder}")
        endif()
    endforeach()
endif()

foreach(destination IN LISTS BALLRUN_DESTINATIONS)
    # A destination outside the prefix is never removed, so not recorded.
    if(IS_ABSOLUTE "${destination}" OR destination MATCHES "(^|/)\\.\\.(/|$)")
        continue()
    endif()
    set(folder "${root}")
    string(REPLACE "/" ";" parts "${destination}")
    foreach(part IN LISTS parts)
        if(part STREQUAL "" OR part STREQUAL ".")
            continue()
        endif()
        string(APPEND folder "${part}")
        if(NOT IS_DIRECTORY "${folder}")
            list(APPEND created "${folder}")
        endif()
        string(APPEND folder "/")
    endforeach()
endforeach()

list(REMOVE_DUPLICATES created)
list(JOIN created "\n" lines)
file(WRITE "${BALLRUN_FOLDER_RECORD}" "${lines}\n")
