// Reads arbitrary bytes as a label file. Whatever reads must also write, and
// what is written must read back as the same label.
#include "label/LabelFileFormat.h"

#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LblReadResult first = ReadLabelFile(data, size);
  if (!first.IsOk()) return 0;

  wxMemoryOutputStream out;
  if (!WriteLabelFile(out, first.content)) std::abort();
  std::vector<unsigned char> written(out.GetLength());
  out.CopyTo(written.data(), written.size());

  LblReadResult second = ReadLabelFile(written.data(), written.size());
  if (!second.IsOk()) std::abort();
  // Labels are always written as version 2.
  second.content.version = first.content.version;
  if (!(second.content == first.content)) std::abort();
  return 0;
}
