// A file that is written whole or not at all.
//
// The bytes go to a temporary file with a short name of its own (so that the
// longest file names can be saved too) in the folder of the file the path
// finally names: a symbolic link is followed, a dangling one as well, and
// stays the link it was. Only Commit() puts the temporary file in the
// target's place, with the target's permissions, by renaming it; a failed or
// abandoned write leaves the old file as it was. Small writes are gathered
// into one buffer; large ones go straight to the file.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <memory>
#include <string>

class ReplacingFileOutputStream : public wxOutputStream {
 public:
  explicit ReplacingFileOutputStream(const wxString& path);
  ReplacingFileOutputStream(const ReplacingFileOutputStream&) = delete;
  ReplacingFileOutputStream& operator=(const ReplacingFileOutputStream&) = delete;
  // Discards the temporary file unless it was committed.
  ~ReplacingFileOutputStream() override;

  // The file the bytes are meant for, links followed.
  const wxString& GetTarget() const { return m_target; }
  // The system's error number of the first failure; 0 while all is well.
  int GetErrorNumber() const { return m_errno; }
  // The system's words for it.
  wxString GetErrorText() const;

  // Writes what is buffered, closes the temporary file and renames it to the
  // target; false (with the reason kept) when any of it failed.
  bool Commit();
  void Discard();

 protected:
  std::size_t OnSysWrite(const void* buffer, std::size_t size) override;

 private:
  bool WriteAll(const void* data, std::size_t size);
  bool Flush();
  void Fail(int error);

  static constexpr std::size_t kBufferSize = 64 * 1024;

  wxString m_target;
  std::string m_targetBytes;
  std::string m_tempPath;
  int m_fd = -1;
  int m_errno = 0;
  std::unique_ptr<unsigned char[]> m_buffer;
  std::size_t m_buffered = 0;
};
