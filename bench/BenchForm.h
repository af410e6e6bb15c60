// SPDX-License-Identifier: MIT

#pragma once

// The main window as the measurements build it: on BenchPlatform, with its register
// file in a temporary directory that lasts until the process ends.

#include "BenchPlatform.h"
#include "Form1.h"

#include <memory>

std::unique_ptr<TForm1> MakeBenchForm(BenchPlatform& platform);
