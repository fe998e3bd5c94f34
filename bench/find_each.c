/* A C host that searches every file named in LIST (one path a line) for a marker, one
   SubStringFind call per file, and prints the calls, the files found and the mean time of a
   call in microseconds:
     find_each MARKER LIST */
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "vantrel.h"

int main(int argc, char** argv) {
  char path[4096];
  char out[256];
  char err[1024];
  long calls = 0;
  long found = 0;
  struct timespec start;
  struct timespec end;
  double seconds = 0;
  FILE* list = argc == 3 ? fopen(argv[2], "r") : NULL;
  if (list == NULL) {
    fputs("usage: find_each MARKER LIST\n", stderr);
    return 2;
  }
  while (fgets(path, sizeof path, list) != NULL) {
    path[strcspn(path, "\n")] = '\0';
    clock_gettime(CLOCK_MONOTONIC, &start);
    if (SubStringFind(argv[1], path, out, (int)sizeof out, err, (int)sizeof err, 0) == 0) ++found;
    clock_gettime(CLOCK_MONOTONIC, &end);
    seconds += (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
    ++calls;
  }
  fclose(list);
  printf("calls %ld\nfound %ld\nus_per_call %.2f\n", calls, found,
         calls > 0 ? seconds * 1e6 / (double)calls : 0.0);
  return 0;
}
