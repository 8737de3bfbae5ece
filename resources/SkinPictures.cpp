/*
 * Loads a named skin picture. It takes the picture's _2X twin at twice the pixels when the content
 * scale is 1.5 or more, and otherwise the 1x picture.
 */
#include "resources/SkinPictures.h"

#include "resources/ResourceSets.h"

#include <wx/window.h>
#include <wx/xrc/xmlres.h>

namespace {

const char kTwinSuffix[] = "_2X";
constexpr double kTwinScale = 2;

bool UsesTwins(double contentScale) { return contentScale >= 1.5; }

}  // namespace

wxBitmap SkinPicture(const wxString& name, double contentScale) {
  wxXmlResource* loader = wxXmlResource::Get();
  if (UsesTwins(contentScale)) {
    // The function-local static registers the sharp set once, and only on the first HiDPI request.
    static const bool registered = [] {
      InitSharpPictures();
      return true;
    }();
    (void)registered;
    // Asked first, so that a picture without a twin logs nothing.
    const wxString twin = name + kTwinSuffix;
    if (loader->GetResourceNode(twin)) {
      wxBitmap picture = loader->LoadBitmap(twin);
      if (picture.IsOk()) {
        picture.SetScaleFactor(kTwinScale);
        return picture;
      }
    }
  }
  // Also reached when the twin is absent or fails to load.
  return loader->LoadBitmap(name);
}

wxBitmap SkinPicture(const wxString& name, const wxWindow* shownOn) {
  // Without a window the scale is 1, which gives the 1x picture.
  return SkinPicture(name, shownOn ? shownOn->GetContentScaleFactor() : 1.0);
}
