/*
 * Builds the program's window icons from PNG data compiled into it: each entry of the size table
 * is decoded into a bitmap, turned into an icon and added to one bundle, and a size that fails to
 * decode is skipped.
 */
#include "platform/AppIcon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstddef>

namespace {

#include "platform/AppIconData.inc"

struct IconPng {
  const unsigned char* bytes;
  size_t size;
};

// Each size comes with its own byte count, taken by sizeof from its array.
const IconPng kIconPngs[] = {
    {kAppIconPng16, sizeof kAppIconPng16},
    {kAppIconPng32, sizeof kAppIconPng32},
    {kAppIconPng48, sizeof kAppIconPng48},
};

}  // namespace

wxIconBundle LoadAppIcons() {
  // Decoding goes through the PNG image handler, which callers may not have
  // registered yet.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxIconBundle icons;
  for (const IconPng& png : kIconPngs) {
    const wxBitmap bitmap = wxBitmap::NewFromPNGData(png.bytes, png.size);
    if (!bitmap.IsOk()) continue;
    wxIcon icon;
    // The bundle stores icons, so the decoded bitmap is copied into one first.
    icon.CopyFromBitmap(bitmap);
    icons.AddIcon(icon);
  }
  return icons;
}
