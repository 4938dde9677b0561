// vst-render draws nothing of its own: the GUI kit it links for capturing an
// editor window finds no embedded bitmaps here. (Each plug-in library embeds and
// finds its own, invisibly to the host.) Weak, so that a test program linking
// the capture code together with bitmaps of its own keeps its lookup.
#include "Resources.h"

__attribute__((weak)) const EmbeddedResource* findResource(int32_t) { return nullptr; }
