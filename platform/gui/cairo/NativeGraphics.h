// What the kit draws with on Linux: cairo image surfaces and cairo contexts.
// Tests and tools that look at pixels may use them directly.
#pragma once

#include <cairo.h>

using NativeSurface = cairo_surface_t;
using NativeContext = cairo_t;
