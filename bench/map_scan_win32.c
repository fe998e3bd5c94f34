/* The DLL's reading of a file without the DLL, for Wine: the file mapped in views of 16 MiB,
   one at a time, each scanned with SSE2 for a byte it lacks, as the search's own byte scan
   does. Prints the median time of REPEAT passes in milliseconds:
     map_scan_win32 REPEAT FILE */
#include <emmintrin.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

/* MapViewOfFile takes only offsets that are multiples of the system's allocation granularity, 64
   KiB on Windows. 16 MiB is such a multiple, so every view can start where the last one ended. */
#define VIEW_SIZE (16u << 20)

static int scan(const unsigned char* from, size_t size) {
  const __m128i wanted = _mm_set1_epi8('Q');
  size_t at = 0;
  /* Four compares are merged into one test and branch per 64 bytes. The loads are unaligned ones,
     and no block reaches past size: with 130 bytes the blocks start at 0 and 64, and the loop
     below takes bytes 128 and 129. */
  for (; at + 64 <= size; at += 64) {
    const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i*)(from + at)), wanted);
    const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i*)(from + at + 16)), wanted);
    const __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i*)(from + at + 32)), wanted);
    const __m128i d = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i*)(from + at + 48)), wanted);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) return 1;
  }
  for (; at < size; ++at) {
    if (from[at] == 'Q') return 1;
  }
  return 0;
}

static double pass(const char* path) {
  LARGE_INTEGER frequency, start, end, size;
  HANDLE file;
  HANDLE mapping;
  unsigned long long offset;
  int hits = 0;
  QueryPerformanceFrequency(&frequency);
  /* The clock runs from before the open until after the closes, so mapping, page faults and
     unmapping all count. */
  QueryPerformanceCounter(&start);
  file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE || !GetFileSizeEx(file, &size)) exit(1);
  /* Zero for both size halves means the file's current size. An empty file cannot be mapped this
     way, so it ends the program with 1. */
  mapping = CreateFileMappingA(file, NULL, PAGE_READONLY, 0, 0, NULL);
  if (mapping == NULL) exit(1);
  for (offset = 0; offset < (unsigned long long)size.QuadPart; offset += VIEW_SIZE) {
    const unsigned long long left = (unsigned long long)size.QuadPart - offset;
    /* Only the last view can be shorter: 40 MiB gives views of 16, 16 and 8 MiB. */
    const SIZE_T length = left < VIEW_SIZE ? (SIZE_T)left : VIEW_SIZE;
    const unsigned char* view = MapViewOfFile(mapping, FILE_MAP_READ, (DWORD)(offset >> 32),
                                              (DWORD)(offset & 0xFFFFFFFFu), length);
    if (view == NULL) exit(1);
    /* Summing the results keeps the scans from being optimised away. A hit cuts its view's scan
       short, so the time then covers less than the file, hence the message below. */
    hits += scan(view, length);
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  CloseHandle(file);
  QueryPerformanceCounter(&end);
  if (hits != 0) fprintf(stderr, "map_scan_win32: the byte occurs\n");
  return (double)(end.QuadPart - start.QuadPart) * 1000.0 / (double)frequency.QuadPart;
}

static int byValue(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  double times[64];
  int repeat;
  int run;
  /* 64 is the length of times. The assignment sits after the argc test so that argv[1] is read
     only when given; text that is no number becomes 0 and is refused. */
  if (argc != 3 || (repeat = atoi(argv[1])) < 1 || repeat > 64) {
    fputs("usage: map_scan_win32 REPEAT FILE\n", stderr);
    return 2;
  }
  for (run = 0; run < repeat; ++run) times[run] = pass(argv[2]);
  qsort(times, (size_t)repeat, sizeof *times, byValue);
  /* With an even count this is the upper of the two middle times: the third smallest of 4. */
  printf("median_ms %.1f\n", times[repeat / 2]);
  return 0;
}
