/*
 * Finds an embedded picture by its exact name, binary-searching six generated tables in a fixed
 * order and returning the first match.
 */
#include "resources/EmbeddedPictures.h"

#include <algorithm>
#include <iterator>

extern const EmbeddedPictureSet kEmbeddedPictures_InitResources;
extern const EmbeddedPictureSet kEmbeddedPictures_InitLabelTemplates;
extern const EmbeddedPictureSet kEmbeddedPictures_InitGalleries;
extern const EmbeddedPictureSet kEmbeddedPictures_InitCDGalleriesData;
extern const EmbeddedPictureSet kEmbeddedPictures_InitDVDCaseGalleriesData;
extern const EmbeddedPictureSet kEmbeddedPictures_InitPageLayout;

const EmbeddedPicture* FindEmbeddedPicture(std::string_view name) {
  // In the order the sets are registered: a later set's picture of the same
  // name is one the loader never finds.
  const EmbeddedPictureSet* const sets[] = {&kEmbeddedPictures_InitResources,
                                            &kEmbeddedPictures_InitLabelTemplates,
                                            &kEmbeddedPictures_InitGalleries,
                                            &kEmbeddedPictures_InitCDGalleriesData,
                                            &kEmbeddedPictures_InitDVDCaseGalleriesData,
                                            &kEmbeddedPictures_InitPageLayout};
  for (const EmbeddedPictureSet* set : sets) {
    const EmbeddedPicture* end = set->pictures + set->count;
    // lower_bound needs each table sorted by the byte order of its names. It yields the first
    // entry not below name, which may carry another name or be the end, hence the check that
    // follows.
    const EmbeddedPicture* at = std::lower_bound(
        set->pictures, end, name,
        [](const EmbeddedPicture& p, std::string_view n) { return std::string_view(p.name) < n; });
    if (at != end && std::string_view(at->name) == name) return at;
  }
  // Null when none of the six tables holds the name.
  return nullptr;
}
