#include "resources/StartupPictures.h"

#include "platform/GifImageHandler.h"
#include "resources/EmbeddedPictures.h"

#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {

enum State { kWaiting, kDecoding, kDone };

struct Slot {
  std::string name;
  const EmbeddedPicture* picture = nullptr;
  std::atomic<int> state{kWaiting};
  wxImage image;  // the worker's until the state is kDone, then the GUI thread's
};

// The handlers of one thread: the toolkit's list of handlers belongs to the
// GUI thread, which fills it meanwhile.
class Handlers {
 public:
  wxImageHandler* For(const EmbeddedPicture& picture) {
    const auto starts = [&picture](const char* magic) {
      const std::size_t n = std::strlen(magic);
      return picture.size >= n && std::memcmp(picture.data, magic, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n")) return &m_png;
    if (starts("GIF8")) return &m_gif;
    if (starts("\xFF\xD8\xFF")) return &m_jpeg;
    return nullptr;
  }

 private:
  wxPNGHandler m_png;
  wxJPEGHandler m_jpeg;
  GifImageHandler m_gif;
};

class Decoder {
 public:
  explicit Decoder(const std::vector<std::string>& names) : m_slots(names.size()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      m_slots[i].name = names[i];
      m_slots[i].picture = FindEmbeddedPicture(names[i]);
      if (!m_slots[i].picture) m_slots[i].state = kDone;
    }
    // One thread decodes them all well before the frame needs them; more
    // only slow GTK's own start beside them (its memory and its loading of
    // modules), measured at several milliseconds.
    if (!names.empty()) m_threads.emplace_back([this] { Work(); });
  }

  ~Decoder() {
    m_next = m_slots.size();
    for (std::thread& t : m_threads) t.join();
  }

  std::optional<wxImage> Take(std::string_view name) {
    auto slot = std::find_if(m_slots.begin(), m_slots.end(),
                             [name](const Slot& s) { return s.name == name; });
    if (slot == m_slots.end()) return std::nullopt;
    // Not reached yet: decoded here rather than waited for.
    if (Claim(*slot)) {
      static Handlers handlers;
      Decode(*slot, handlers);
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [&slot] { return slot->state == kDone; });
    if (!slot->image.IsOk()) return std::nullopt;
    std::optional<wxImage> image(std::move(slot->image));
    // Taken: a second fetch of the same name is the loader's.
    slot->image = wxImage();
    return image;
  }

 private:
  static bool Claim(Slot& slot) {
    int state = kWaiting;
    return slot.state.compare_exchange_strong(state, kDecoding);
  }

  void Decode(Slot& slot, Handlers& handlers) {
    if (wxImageHandler* handler = handlers.For(*slot.picture)) {
      wxMemoryInputStream stream(slot.picture->data, slot.picture->size);
      // Quietly: a picture that fails is the loader's, which reports it.
      if (handler->LoadFile(&slot.image, stream, false))
        slot.image.SetType(handler->GetType());
      else
        slot.image = wxImage();
    }
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      slot.state = kDone;
    }
    m_done.notify_all();
  }

  void Work() {
    Handlers handlers;
    for (std::size_t i = m_next++; i < m_slots.size(); i = m_next++)
      if (Claim(m_slots[i])) Decode(m_slots[i], handlers);
  }

  std::vector<Slot> m_slots;
  std::atomic<std::size_t> m_next{0};
  std::mutex m_mutex;
  std::condition_variable m_done;
  std::vector<std::thread> m_threads;
};

std::unique_ptr<Decoder>& TheDecoder() {
  static std::unique_ptr<Decoder> decoder;
  return decoder;
}

}  // namespace

void StartDecodingPictures(std::vector<std::string> names) {
  TheDecoder() = std::make_unique<Decoder>(names);
}

std::optional<wxImage> TakeDecodedPicture(std::string_view name) {
  const std::unique_ptr<Decoder>& decoder = TheDecoder();
  return decoder ? decoder->Take(name) : std::nullopt;
}

void StopDecodingPictures() { TheDecoder().reset(); }
