# SPDX-License-Identifier: MIT
# Removes every file listed in an install manifest, then every folder that the
# install created (listed by cmake/record_install_folders.cmake) once it is
# empty. Folders that existed before the install stay, empty or not. Run as:
#   cmake -DMANIFEST=<build>/install_manifest.txt [-DFOLDER_RECORD=<file>] -P uninstall.cmake
# FOLDER_RECORD defaults to install_folders.txt next to the manifest.
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No install manifest at '${MANIFEST}': nothing was installed from this build.")
endif()
if(NOT FOLDER_RECORD)
    get_filename_component(manifest_dir "${MANIFEST}" DIRECTORY)
    set(FOLDER_RECORD "${manifest_dir}/install_folders.txt")
endif()

file(STRINGS "${MANIFEST}" installed_files)
foreach(installed IN LISTS installed_files)
    if(IS_DIRECTORY "${installed}" AND NOT IS_SYMLINK "${installed}")
        message(WARNING "Not removing ${installed}: the manifest lists it as a file, but it is a folder")
    elseif(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
        message(STATUS "Removing ${installed}")
        file(REMOVE "${installed}")
    endif()
endforeach()

if(NOT EXISTS "${FOLDER_RECORD}")
    message(STATUS "No record of the folders the install created at '${FOLDER_RECORD}': folders are left in place.")
    return()
endif()

# Deepest first: in descending order a folder comes before its parent.
file(STRINGS "${FOLDER_RECORD}" created)
list(SORT created ORDER DESCENDING)
set(kept "")
foreach(folder IN LISTS created)
    if(NOT IS_ABSOLUTE "${folder}" OR IS_SYMLINK "${folder}" OR NOT IS_DIRECTORY "${folder}")
        continue()
    endif()
    # The folder's name is matched literally: its glob characters go in brackets.
    string(REPLACE "[" "[[]" pattern "${folder}")
    string(REPLACE "*" "[*]" pattern "${pattern}")
    string(REPLACE "?" "[?]" pattern "${pattern}")
    file(GLOB left LIST_DIRECTORIES true "${pattern}/*")
    if(left)
        list(APPEND kept "${folder}")
    else()
        message(STATUS "Removing ${folder}/")
        file(REMOVE_RECURSE "${folder}")
    endif()
endforeach()

# What still holds other files stays recorded for a later uninstall.
if(kept)
    list(JOIN kept "\n" lines)
    file(WRITE "${FOLDER_RECORD}" "${lines}\n")
else()
    file(REMOVE "${FOLDER_RECORD}")
endif()
