#include "remotemem.h"

namespace wintest {

RemoteBuffer::RemoteBuffer(HWND owner, size_t size) : size_(size) {
  DWORD pid = 0;
  GetWindowThreadProcessId(owner, &pid);
  if (pid == 0) return;
  process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                         FALSE, pid);
  if (!process_) return;
  base_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer() {
  if (base_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
  if (process_) CloseHandle(process_);
}

bool RemoteBuffer::Write(size_t offset, const void* data, size_t n) {
  SIZE_T done = 0;
  return base_ && offset + n <= size_ && WriteProcessMemory(process_, At(offset), data, n, &done) && done == n;
}

bool RemoteBuffer::Read(size_t offset, void* data, size_t n) const {
  SIZE_T done = 0;
  return base_ && offset + n <= size_ && ReadProcessMemory(process_, At(offset), data, n, &done) && done == n;
}

LRESULT SendWithTimeout(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(wnd, msg, wp, lp, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &result)) return 0;
  return static_cast<LRESULT>(result);
}

}  // namespace wintest
