// SPDX-License-Identifier: MIT
#include <ballrun/runwatch.h>
