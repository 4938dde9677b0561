// What the kit draws with on Windows: 32-bit DIB sections selected into memory
// device contexts (GdiSurface.h). Only the kit's GDI files see inside them, so
// editors never get the Windows headers and their macros.
#pragma once

struct GdiSurface;
struct GdiContext;

using NativeSurface = GdiSurface;
using NativeContext = GdiContext;
