// Releases the process-wide caches of the text back end (cairo and fontconfig
// on Linux; nothing to do on Windows). Only for the end of a test program (leak
// checkers count these caches otherwise); a plug-in never calls it, since its
// host may still use both libraries.
#pragma once

void releaseFontCaches();
