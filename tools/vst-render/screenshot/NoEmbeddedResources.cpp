// vst-render draws nothing of its own: the GUI kit it links for capturing an
// editor window finds no embedded bitmaps here. (Each plug-in library embeds and
// finds its own, invisibly to the host.)
#include "Resources.h"

const EmbeddedResource* findResource(int32_t) { return nullptr; }
