#pragma once

// Every math type of the engine in one include, for code that uses several.
#include "engine/core/math/bounds.h"
#include "engine/core/math/color.h"
#include "engine/core/math/mat4.h"
#include "engine/core/math/quat.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/scalar.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/math/vec4.h"
