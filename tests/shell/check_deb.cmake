# SPDX-License-Identifier: MIT
# Builds the Debian package with CPack and checks its files and dependencies.
# Run with -P, given BUILD_DIR and WORK_DIR.
include("${CMAKE_CURRENT_LIST_DIR}/run_checked.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
run(cpack -G DEB -B "${WORK_DIR}" --config "${BUILD_DIR}/CPackConfig.cmake")
file(GLOB package "${WORK_DIR}/*.deb")

run(dpkg-deb --contents "${package}")
foreach(expected "/libballrun\\.so\\.1\\.0\\.0" "/include/ballrun/runwatch\\.h" "/include/ballrun/ballrun_export\\.h"
        "/cmake/Ballrun/BallrunConfig\\.cmake" "/cmake/Ballrun/BallrunConfigVersion\\.cmake"
        "/qt6/plugins/designer/libballrun_designer\\.so")
    if(NOT run_output MATCHES "${expected}")
        message(FATAL_ERROR "The package lacks ${expected}:\n${run_output}")
    endif()
endforeach()

run(dpkg-deb --field "${package}" Package Version Depends)
foreach(expected "Package: ballrun" "Version: 1\\.0\\.0" "libqt6widgets6" "qt6-base-dev" "libc6")
    if(NOT run_output MATCHES "${expected}")
        message(FATAL_ERROR "The package's control data lacks ${expected}:\n${run_output}")
    endif()
endforeach()
message(STATUS "${run_output}")
