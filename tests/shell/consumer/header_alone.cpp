// SPDX-License-Identifier: MIT
// Each public header compiles on its own.
#include <ballrun/ballrun_version.h>
#include <ballrun/runwatch.h>
#include <ballrun/ballrun_export.h>
