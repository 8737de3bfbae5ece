// The program's own pictures as a window shows them. On a HiDPI screen
// (content scale 1.5 and up; GDK_SCALE is 2 or 3 on X11) a picture that has a
// twin drawn at twice its pixels comes as that twin, a bitmap of scale factor
// 2 whose size in units is the 1x picture's, so layouts stay as they are and
// the toolkit draws it at the screen's pixels. A screen of scale 3 gets the
// same twin, smoothed up by a half, rather than the 1x picture tripled.
//
// The twins ("IDR_..._2X") form a set of their own, "sharp", registered the
// first time a HiDPI window asks for a picture: a run at scale 1 never copies
// or decodes them, and the six sets' catalogues hold only the 1x pictures.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

class wxWindow;

// The picture called name for a window (or, before it exists, its parent)
// shown at contentScale: the twin where the scale asks for it and one exists,
// otherwise the picture itself (invalid for an unknown name).
wxBitmap SkinPicture(const wxString& name, double contentScale);
wxBitmap SkinPicture(const wxString& name, const wxWindow* shownOn);
