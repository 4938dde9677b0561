/*
 * Releases the static data cairo keeps and then shuts fontconfig down.
 */
#include "FontCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

void releaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}
