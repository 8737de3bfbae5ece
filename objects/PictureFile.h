// Picture files for backgrounds and images: the extension table, a check of
// the file's real format, size and completeness from its own bytes before
// anything is decoded, and the decoding itself. Picture files are outside
// input: a file that is not the picture its extension claims, that ends
// early, or whose picture is larger than kMaxPicturePixels is refused before
// the decoder allocates anything for it.
#pragma once

#include "label/LabelFileFormat.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Pictures the label file cannot hold are refused: above 64 megapixels, or
// with a side over 16384 pixels.
constexpr std::uint64_t kMaxPicturePixels = LblFileLimits::kMaxPicturePixels;
constexpr int kMaxPictureSide = LblFileLimits::kMaxPictureSide;

// The texts of the two "File Error" boxes.
extern const char
    kBadPictureMessage[];  // "Invalid Graphic File Format!\nCould not load image file!"
extern const char kBadSourceMessage[];  // "Invalid Image Type!\nCould not load image!"
extern const char kFileErrorCaption[];  // "File Error"
// The box's text for a picture beyond the limits above, which it names.
wxString TooLargePictureMessage();

// The text after the last "." of the path (the whole path when it has
// none), in lower case.
wxString PictureExtension(const wxString& path);
// The picture type of an extension of the table (bmp, gif, png, jpg, jpeg,
// tif, tiff); wxBITMAP_TYPE_INVALID for any other.
wxBitmapType PictureTypeForExtension(const wxString& extension);

// Random access to a picture file's bytes.
class PictureBytes {
 public:
  virtual ~PictureBytes() = default;
  virtual std::uint64_t Size() const = 0;
  // Copies count bytes from offset into buffer; false when they are not all there.
  virtual bool Read(std::uint64_t offset, void* buffer, std::size_t count) const = 0;
};

class MemoryPictureBytes : public PictureBytes {
 public:
  MemoryPictureBytes(const void* data, std::size_t size)
      : m_data(static_cast<const unsigned char*>(data)), m_size(size) {}
  std::uint64_t Size() const override { return m_size; }
  bool Read(std::uint64_t offset, void* buffer, std::size_t count) const override;

 private:
  const unsigned char* m_data;
  std::size_t m_size;
};

// What the file's bytes say about the picture in it.
struct PictureProbe {
  // The format the bytes are in (BMP, GIF, PNG, JPEG or TIFF); invalid when
  // none of them, or when the structure is broken.
  wxBitmapType type = wxBITMAP_TYPE_INVALID;
  // The size of the picture the decoder makes (a GIF: its first frame).
  wxSize size;
  // The largest number of pixels any part of the file asks the decoder for
  // (a GIF: every frame and its logical screen; the sum over all frames).
  std::uint64_t pixels = 0;
  // Every block the structure announces lies inside the file.
  bool complete = false;
};

PictureProbe ProbePicture(const PictureBytes& bytes);

enum class PictureStatus {
  Ok,
  UnknownExtension,  // the extension is not in the table
  Unreadable,        // missing, not the claimed format, truncated, or not decodable
  TooLarge           // more than kMaxPicturePixels, or a side over kMaxPictureSide
};

// Checks the bytes against the picture type that the caller expects.
PictureStatus CheckPicture(const PictureBytes& bytes, wxBitmapType expected);

struct LoadedPicture {
  PictureStatus status = PictureStatus::Unreadable;
  // A valid picture when status is Ok. Transparency comes as a mask colour:
  // a picture with an alpha channel has it turned into a mask.
  wxImage image;
};

// Reads a picture file: the type from the extension, the checks above, then
// the decoding (with the decoder's own log messages held back: the caller
// reports the failure once).
LoadedPicture LoadPictureFile(const wxString& path);

// The file dialog's wildcard for picture files. Each pattern also comes in
// upper case: the toolkit's filters are case-sensitive.
wxString PictureFileWildcard();

// The modal "File Error" box with the given text, the stop icon and OK.
void ShowFileError(const wxString& message);

// What the background and the image object share.
class wxOutputStream;
struct LblPictureRecord;

// Source kinds of the picture constructors.
enum PictureSourceKind { kSourceFile = 1, kSourceResource = 2 };

// The picture of a source: a picture file, or a picture of the embedded
// resources (invalid when there is none of that name). A file that fails,
// or any other kind, gives no picture and puts the text of its "File Error"
// box in *failure when given (a picture over the limits says so); *failure
// is empty otherwise. A picture from a file shares the pixels of the image
// it was decoded into, which goes to *pixels when given: the image that
// converting the picture would give (a masked picture's hidden pixels in the
// conversion's colour).
wxBitmap PictureFromSource(const wxString& source, int sourceKind, wxImage* pixels = nullptr,
                           wxString* failure = nullptr);
// The size at which a picture fits into box keeping its aspect ratio; box
// itself when it has no area (a default size).
wxSize FittedPictureSize(const wxSize& picture, const wxSize& box);
// The picture record of a background or image object: the rectangle, then
// the picture's pixels, or none. The pixels come from kept when the object
// holds its picture as an image too, else straight from the bitmap's own:
// a picture of tens of megapixels is never copied to be saved. Only a
// picture with transparency is converted to an image first, so that its
// hidden pixels are written in the colour the conversion gives them. The
// depth written is the one given, or the picture's when it is 0: a picture
// read from a label file writes back the depth it was stored with, which the
// toolkit's bitmaps do not keep (8 and 16 come back as 24).
bool WritePictureRecord(wxOutputStream& out, const wxPoint& pos, const wxSize& size,
                        const wxBitmap& picture, int depth = 0, const wxImage& kept = wxImage());
// Whether the picture hides any of its pixels (a mask or an alpha channel).
bool PictureIsMasked(const wxBitmap& picture);
// The mask of a picture's image as the label file keeps it
// (LblPictureRecord::mask): hidden are the pixels of its mask colour, or
// with an alpha below one half. Empty for an image that hides nothing.
std::vector<unsigned char> PictureMaskBits(const wxImage& image);
// The picture of a record read from a label file; takes the record's pixels
// over (record.depth stays, for the object to keep), and shares them with
// the image that goes to *pixels when given. A record's mask comes as the
// mask colour that the conversion of a masked bitmap gives: the picture is
// what it was when it was inserted. Invalid when the record holds none.
wxBitmap PictureFromRecord(LblPictureRecord& record, wxImage* pixels = nullptr);
