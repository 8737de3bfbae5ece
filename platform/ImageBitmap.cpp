#include "platform/ImageBitmap.h"

#ifdef __WXGTK__
#include <gdk-pixbuf/gdk-pixbuf.h>
#endif

wxBitmap BitmapOverImage(const wxImage& image) {
  if (!image.IsOk()) return wxBitmap();
#ifdef __WXGTK__
  if (!image.HasMask() && !image.HasAlpha()) {
    // The pixbuf holds a reference to the image's data through its own
    // wxImage, released with the pixbuf.
    auto* owner = new wxImage(image);
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(
        owner->GetData(), GDK_COLORSPACE_RGB, FALSE, 8, owner->GetWidth(), owner->GetHeight(),
        owner->GetWidth() * 3, [](guchar*, gpointer data) { delete static_cast<wxImage*>(data); },
        owner);
    if (pixbuf) return wxBitmap(pixbuf);
    delete owner;
  }
#endif
  return wxBitmap(image);
}
