// SPDX-License-Identifier: MIT

#pragma once

// The person the planning tests follow.

#include "Calendar.h"

inline constexpr CivilDate Birth{1970, 10, 26};
