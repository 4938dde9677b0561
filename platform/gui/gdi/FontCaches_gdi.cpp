#include "FontCaches.h"

// GDI fonts are the system's; the kit's few HFONTs live as long as the plug-in.
void releaseFontCaches() {}
