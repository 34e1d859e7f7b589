# SPDX-License-Identifier: MIT
# Removes every file listed in an install manifest, then the folders it leaves
# empty below the install prefix. Run as:
#   cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "No install manifest at '${MANIFEST}': nothing was installed from this build.")
endif()

file(STRINGS "${MANIFEST}" installed_files)
foreach(installed IN LISTS installed_files)
    if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
        message(STATUS "Removing ${installed}")
        file(REMOVE "${installed}")
    endif()
endforeach()

# The folders this project created (ballrun/, cmake/Ballrun/) go when empty.
foreach(installed IN LISTS installed_files)
    get_filename_component(folder "${installed}" DIRECTORY)
    foreach(name ballrun Ballrun)
        if(folder MATCHES "/${name}$" AND IS_DIRECTORY "${folder}")
            file(GLOB left "${folder}/*")
            if(NOT left)
                file(REMOVE_RECURSE "${folder}")
            endif()
        endif()
    endforeach()
endforeach()
