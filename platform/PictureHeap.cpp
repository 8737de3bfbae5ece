/*
 * Raises two of the allocator's thresholds, so that picture-sized blocks come from the heap and
 * stay there once freed.
 */
#include "platform/PictureHeap.h"

#include <malloc.h>

void KeepPictureBlocksInTheHeap() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}
