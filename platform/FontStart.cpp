/*
 * Creating the default font map starts reading the font configuration.
 */
#include "platform/FontStart.h"

#include <pango/pangocairo.h>

void StartFontSetup() { pango_cairo_font_map_get_default(); }
