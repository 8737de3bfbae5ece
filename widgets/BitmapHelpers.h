// Scale factors, picture scaling, masked composition and region arithmetic
// shared by the canvas, the label objects, the sheet preview, the print page,
// the printout and the skinned windows.
//
// The scale factors and the wxImage functions need no display and are tested
// without one; the wxBitmap and window functions need the GUI.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>
#include <vector>

// Largest scale at which content fits inside box less the margins. Exactly
// 1.0 when content equals the usable box. 1.0 for an empty content (nothing
// to scale), 0.0 when the margins leave no usable box.
float FitScale(const wxSize& content, const wxSize& box, int marginX, int marginY);

// Smallest scale at which content covers box less the margins; the same
// special values as FitScale.
float CoverScale(const wxSize& content, const wxSize& box, int marginX, int marginY);

// --- Pixel operations on wxImage (the toolkit's raster operations other than
// copy act as a plain copy on GTK, so the logic is done on the pixels) ---

// The monochrome form of a picture: pure white stays white, every other
// colour turns black. The result has neither mask nor alpha.
wxImage MonochromeImage(const wxImage& image);

// wxImage::ConvertAlphaToMask() at its default threshold: the same mask
// colour, pixels and result. The toolkit counts every colour of the picture
// in a hash map to find the first unused one (0.9 s for 12 megapixels); here
// the colours used are bits of a 2 MiB set, then the toolkit's own pass masks
// the pixels.
bool AlphaToMask(wxImage& image);

// ANDs source into target with source's top-left corner at `at`, only where
// source is shown: outside its mask colour and where its alpha is at least 128.
void AndImage(wxImage& target, const wxImage& source, const wxPoint& at = wxPoint(0, 0));

// A smooth copy of image at size (the picture scaler, platform/
// PictureScaler.h). A mask colour becomes an alpha channel of 0 and 255 (what
// shows at least half, shows), and no colour bleeds across the mask's edge;
// an alpha channel of the picture's own is scaled with it. Invalid image for
// an empty size.
wxImage SmoothScaledImage(const wxImage& image, const wxSize& size);

// image's pixels as 32-bit values 0xAARRGGBB with the colour premultiplied
// by alpha, `stride` pixels a row: an alpha channel is kept, and with keepMask
// the mask colour's pixels are transparent (0). Nothing for an invalid image.
void ImagePixels(const wxImage& image, bool keepMask, std::uint32_t* pixels, int stride);

// SmoothScaledImage's picture (without keepMask, that of the image without
// its mask) written straight as ImagePixels does, without an image between.
// False, writing nothing, for an invalid image or an empty size.
bool SmoothScaledPixels(const wxImage& image, const wxSize& size, bool keepMask,
                        std::uint32_t* pixels, int stride);

// A nearest-neighbour copy kept strictly black and white.
wxImage MonochromeScaledImage(const wxImage& image, const wxSize& size);

// --- Bitmaps and windows ---

// A copy of source at size: 1-bit pictures nearest-neighbour and strictly
// two-coloured, others smooth. With keepMask a mask travels as the copy's
// transparency; without it the copy is opaque where the source was masked
// (an alpha channel of the picture itself is kept either way). Null bitmap for
// an invalid source or an empty size.
wxBitmap ScaledCopy(const wxBitmap& source, const wxSize& size, bool keepMask);

// A new copy of source scaled by the factors, each size rounded to the nearest
// pixel (halves up), without mask. Null for an invalid source or a scaled
// size without pixels.
std::unique_ptr<wxBitmap> ScaleBitmap(const wxBitmap& source, float scaleX, float scaleY);
// The same copy at size (null for a size without pixels or beyond 32768).
std::unique_ptr<wxBitmap> ScaleBitmapTo(const wxBitmap& source, const wxSize& size);

// The part `tile` (clipped to the scaled picture) of SmoothScaledImage's
// picture at `scaled`, computed from the picture's pixels under it only: the
// cost follows the part, whatever the scaled size. Pieces of one picture
// meet without gaps or seams. Invalid image when the part is empty.
wxImage StretchedPart(const wxImage& picture, const wxSize& scaled, const wxRect& tile);

// StretchedPart as a bitmap with a mask (not alpha: a printer honours a mask
// through DrawBitmap, and no alpha). Null when the tile is empty.
wxBitmap StretchedPiece(const wxImage& picture, const wxSize& scaled, const wxRect& tile);

// Puts first and then second over target's pixels at (0, 0), each through its
// mask. rop is wxCOPY or wxAND (the AND done on the pixels).
void ComposeMasked(const wxBitmap& first, const wxBitmap& second, wxBitmap& target,
                   wxRasterOperationMode rop);

// Gives every pixel of bitmap the colour.
void FillBitmap(wxBitmap& bitmap, const wxColour& colour);

// region less rects[0] to rects[count - 1] (the objects above one): what of
// the object remains visible under them. count is clamped to the list.
wxRegion RegionMinusWindows(const wxRegion& region, const std::vector<wxRect>& rects, int count);

// Refreshes every rectangle of region in window (client coordinates), then
// repaints the window at once.
void RefreshRegion(wxWindow* window, const wxRegion& region);
