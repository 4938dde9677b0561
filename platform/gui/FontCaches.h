// Releases the process-wide caches of cairo and fontconfig. Only for the end of
// a test program (leak checkers count these caches otherwise); a plug-in never
// calls it, since its host may still use both libraries.
#pragma once

void releaseFontCaches();
