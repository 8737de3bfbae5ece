// A file that is written whole or not at all, and no more than a direct
// write of the file would be allowed to.
//
// The file the path finally names is the target: a symbolic link is
// followed, a dangling one as well, and stays the link it was. An existing
// target is first opened for writing, as a direct write opens it, so that a
// file the user may not write (read-only, of another owner, immutable) is
// refused with the system's reason instead of being replaced by a new one.
//
// The bytes go to a temporary file with a short name of its own (so that the
// longest file names can be saved too), made without any name where the file
// system allows (O_TMPFILE): a process killed before Commit() leaves nothing
// behind. Commit() flushes it to the disk, gives it the target's owner, group
// and permissions, puts it in the target's place by renaming and flushes the
// folder, so that a power cut leaves the old file or the new one. A target
// that the rename would change in other ways is written in place instead,
// once the complete new file stands written: a file with several hard
// links (renaming would split them), one whose owner or group the user cannot
// give a new file, or one in a folder the user may not write into. That
// complete copy takes a name before the first old byte is overwritten and
// keeps it until the target is on the disk: beside the target where its
// folder takes a file (as editors that keep links do), else in the user's
// cache folder, named after the label it holds ("disc.tql.saving-Ab12Cd.tql";
// in the cache its whole path, "%home%me%disc.tql.saving-Ab12Cd.tql"), so
// that a kill at any moment leaves the old label or the new one whole under
// some name. A failed or abandoned write leaves the old file as it was (a
// failure while the target is being overwritten keeps the copy's name,
// GetKeptCopy()). Small writes are gathered into one buffer; large ones go
// straight to the file.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <sys/types.h>

#include <functional>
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
  // Where the new label stands whole after a commit that failed while it
  // overwrote the target in place; empty otherwise.
  wxString GetKeptCopy() const;

  // Writes what is buffered and puts the new file in the target's place;
  // false (with the reason kept) when any of it failed.
  bool Commit();
  void Discard();

 protected:
  std::size_t OnSysWrite(const void* buffer, std::size_t size) override;

 private:
  // How the new file takes the target's place.
  enum class Way { Create, Replace, InPlace };

  bool WriteAll(const void* data, std::size_t size);
  bool Flush();
  void Fail(int error);
  // Opens the temporary file for the way chosen; false with the reason kept.
  bool OpenTemporary(const struct stat* existing);
  bool CommitByName();
  bool CommitInPlace();
  // Gives the temporary file a free name of namer; false with the reason kept.
  bool LinkTemporary(const std::function<std::string(const std::string&)>& namer,
                     std::string* name);
  void CloseTemporary();

  static constexpr std::size_t kBufferSize = 64 * 1024;
  // The most bytes handed to the system in one write. A picture's tens of
  // megabytes in one write make the file system look for contiguous memory
  // for its cache of the file, which a busy system first has to compact:
  // the first save of a session took several times as long as `cp` then.
  static constexpr std::size_t kWriteChunk = 256 * 1024;
  // Written bytes are sent on to the disk in steps of this many while the
  // rest is written, so that the flush at the commit waits only for the
  // last of them.
  static constexpr off_t kWriteBackStep = off_t{4} << 20;

  wxString m_target;
  std::string m_targetBytes;
  std::string m_folder;
  std::string m_tempPath;    // the temporary file's name, when it has one
  std::string m_copyFolder;  // where an in-place save's complete copy is
  std::string m_keptCopy;    // the copy's name while the target may be cut
  Way m_way = Way::Create;
  int m_fd = -1;        // the temporary file
  int m_targetFd = -1;  // the existing target, open for writing
  int m_errno = 0;
  std::unique_ptr<unsigned char[]> m_buffer;
  std::size_t m_buffered = 0;
  off_t m_size = 0;    // bytes written to the temporary file
  off_t m_sentOn = 0;  // of them, bytes whose way to the disk has started
};
