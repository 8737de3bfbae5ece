// The GIF reader for every picture the program loads.
//
// The toolkit's GIF handler decodes through a per-code bit reader, an int
// stack per string and a pixel-by-pixel palette copy: the embedded 710 x 710
// shape masks cost it about 8 ms each, several times per print job. This
// handler decodes the first frame straight from the file's bytes: the LZW
// strings are copied from where they were first written (each code is a
// prefix already in the picture plus one byte), then the rows are expanded
// through the palette into the image.
//
// Its result is the toolkit's, byte for byte: the frame's own size, the
// transparent index painted with the mask colour (255, 0, 255) after any
// opaque entry of that colour was moved to (255, 0, 254), the palette set on
// the image, and the toolkit's refusal of a code that follows a full table
// without a clear code. The file is read as the toolkit reads it, every frame
// decoded; what the first frame alone does not make (further frames, image
// counts, comments, the other transparency options, blocks after a GIF87a
// frame) then goes to the toolkit's handler over the same bytes, which have
// been checked by then. What the toolkit would read out of bounds or leave
// undefined (a zero-sized frame, a code size of 12 or more, a code beyond the
// table, a colour index beyond the palette, data that ends before the frame
// is full, a frame larger than its data could fill) is refused here.
#pragma once

#include <wx/image.h>
#include <wx/imaggif.h>

class GifImageHandler : public wxImageHandler {
 public:
  GifImageHandler();

  // Puts this handler first in the toolkit's list, in place of its own GIF
  // handler.
  static void Install();

  bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true,
                int index = -1) override;
  bool SaveFile(wxImage* image, wxOutputStream& stream, bool verbose = true) override;

 protected:
  int DoGetImageCount(wxInputStream& stream) override;
  bool DoCanRead(wxInputStream& stream) override;

 private:
  wxGIFHandler m_toolkit;
};
