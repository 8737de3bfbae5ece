#include "resources/ResourceSets.h"

void InitAllResourceSets() {
  InitResources();
  InitLabelTemplates();
  InitGalleries();
  InitCDGalleriesData();
  InitDVDCaseGalleriesData();
  InitPageLayout();
}
