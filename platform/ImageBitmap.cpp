#include "platform/ImageBitmap.h"

#ifdef __WXGTK__
#include <gdk-pixbuf/gdk-pixbuf.h>
#endif

namespace {

// The bitmap over image's pixels, its mask hiding the pixels of *hidden when
// given, else those of the image's mask colour.
wxBitmap BitmapOver(const wxImage& image, const wxColour* hidden) {
  if (!image.IsOk()) return wxBitmap();
  const wxColour maskColour =
      hidden            ? *hidden
      : image.HasMask() ? wxColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue())
                        : wxColour();
#ifdef __WXGTK__
  if (!image.HasAlpha()) {
    // The pixbuf holds a reference to the image's data through its own
    // wxImage, released with the pixbuf.
    auto* owner = new wxImage(image);
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(
        owner->GetData(), GDK_COLORSPACE_RGB, FALSE, 8, owner->GetWidth(), owner->GetHeight(),
        owner->GetWidth() * 3, [](guchar*, gpointer data) { delete static_cast<wxImage*>(data); },
        owner);
    if (pixbuf) {
      wxBitmap bitmap(pixbuf);
      // The mask from the pixels of the mask colour, as wxBitmap(image)
      // makes it: one byte a pixel beside the shared pixels.
      if (maskColour.IsOk()) bitmap.SetMask(new wxMask(bitmap, maskColour));
      return bitmap;
    }
    delete owner;
  }
#endif
  if (!hidden) return wxBitmap(image);
  wxImage copy = image.Copy();
  copy.SetMaskColour(maskColour.Red(), maskColour.Green(), maskColour.Blue());
  return wxBitmap(copy);
}

}  // namespace

wxBitmap BitmapOverImage(const wxImage& image) { return BitmapOver(image, nullptr); }

wxBitmap BitmapOverImage(const wxImage& image, const wxColour& hidden) {
  return BitmapOver(image, &hidden);
}

bool BitmapShowsImage(const wxBitmap& bitmap, const wxImage& image) {
#ifdef __WXGTK__
  if (!bitmap.IsOk() || !image.IsOk()) return false;
  GdkPixbuf* pixbuf = bitmap.GetPixbufNoMask();
  return pixbuf && gdk_pixbuf_read_pixels(pixbuf) == image.GetData();
#else
  return false;
#endif
}

PixelView PixelsOfBitmap(const wxBitmap& bitmap) {
  PixelView view;
#ifdef __WXGTK__
  if (!bitmap.IsOk()) return view;
  GdkPixbuf* pixbuf = bitmap.GetPixbuf();
  if (!pixbuf || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
      gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_n_channels(pixbuf) < 3)
    return view;
  view.data = gdk_pixbuf_read_pixels(pixbuf);
  view.width = gdk_pixbuf_get_width(pixbuf);
  view.height = gdk_pixbuf_get_height(pixbuf);
  view.channels = gdk_pixbuf_get_n_channels(pixbuf);
  view.stride = std::size_t(gdk_pixbuf_get_rowstride(pixbuf));
#endif
  return view;
}
