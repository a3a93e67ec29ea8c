// TempDir: the platform tests' name for the shared scratch directory.
#pragma once

#include "support/scratch_dir.h"

namespace pb {
using TempDir = test::ScratchDir;
}  // namespace pb
