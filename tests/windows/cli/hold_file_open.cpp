// SPDX-License-Identifier: MIT
// Holds a file open as Excel holds a workbook it shows: shared for reading
// only, so that no other program may replace or delete it. Writes "ready"
// to its second argument once the file is open, and lets go when its
// standard input ends.
// Usage: hold_file_open FILE READY_FILE
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const HANDLE held = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  if (FILE* ready = _wfopen(argv[2], L"wb")) {
    std::fputs("ready\n", ready);
    std::fclose(ready);
  }
  char buffer[256];
  while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
  }
  CloseHandle(held);
  return 0;
}
