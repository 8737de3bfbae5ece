// The embedded sets' pictures straight from the bytes the program carries,
// by resource name: readable from any thread and before the resource loader
// and its in-memory files exist. The build appends each set's index to its
// generated unit (tools/genpictures/index_embedded.py), sorted by name.
#pragma once

#include <cstddef>
#include <string_view>

struct EmbeddedPicture {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

struct EmbeddedPictureSet {
  const EmbeddedPicture* pictures;
  std::size_t count;
};

// The picture the six sets catalogue under name, or null.
const EmbeddedPicture* FindEmbeddedPicture(std::string_view name);
