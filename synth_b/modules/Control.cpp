#include "synth_b/modules/Control.h"

// Control is header-only; this file keeps one source per module class.
