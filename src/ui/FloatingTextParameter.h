#pragma once
// The parameter lives with the level flow, so that level objects below the HUD can carry one.
#include "core/FloatingTextParameter.h"
