// Memory in the address space of the process that owns a window, for the
// control messages whose pointers Windows does not carry across processes
// (list-view, tree-view, status-bar and tab messages). Works for this
// process's own windows too, so one code path serves both.
#pragma once

#include <cstddef>

#include "winheaders.h"

namespace wintest {

class RemoteBuffer {
 public:
  RemoteBuffer(HWND owner, size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  bool Ok() const { return base_ != nullptr; }
  size_t Size() const { return size_; }
  // The address of `offset` as the owning process sees it.
  void* At(size_t offset) const { return static_cast<char*>(base_) + offset; }
  LPARAM Param(size_t offset = 0) const { return reinterpret_cast<LPARAM>(At(offset)); }

  bool Write(size_t offset, const void* data, size_t n);
  bool Read(size_t offset, void* data, size_t n) const;

 private:
  HANDLE process_ = nullptr;
  void* base_ = nullptr;
  size_t size_ = 0;
};

// SendMessage that gives up on a window whose thread hangs, so that a probe
// of a stuck program ends with what it has.
LRESULT SendWithTimeout(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace wintest
