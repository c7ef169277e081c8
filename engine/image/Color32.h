#pragma once

// Images share the engine's one Color32 (engine/math): straight alpha, the byte layout of an RGBA32 pixel. Note
// that its alpha defaults to opaque, so a transparent pixel is spelled out as Color32(0, 0, 0, 0).
#include "engine/math/Color32.h"
