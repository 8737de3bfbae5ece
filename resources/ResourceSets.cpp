#include "resources/ResourceSets.h"

#include <wx/xrc/xmlres.h>

void InitAllResourceSets() {
  InitResources();
  InitLabelTemplates();
  InitGalleries();
  InitCDGalleriesData();
  InitDVDCaseGalleriesData();
  InitPageLayout();
  // The catalogues live in memory and never change; without this every fetch
  // opens all six again to compare their modification times.
  wxXmlResource* loader = wxXmlResource::Get();
  loader->SetFlags(loader->GetFlags() | wxXRC_NO_RELOADING);
}
