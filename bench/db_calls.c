/* One database call of the library beside a C program's own through SQLite, in one process,
   in rounds of CALLS calls of each, the two taking turns call by call:
     db_calls versions|min-sys-ver DATABASE ROUNDS CALLS
   The peer does what the call must: a read-only open, the query (for min-sys-ver the stored
   query's text looked up by name first), every row read, and the close. Prints the median
   time of a call of each and the least, median and greatest ratio of the rounds. */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "vantrel.h"

static const char* const kVersionQuery =
    "SELECT DISTINCT Schema.SubjectArea, Schema.MajorVersion, Schema.MinorVersion  FROM Schema";

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int runAll(sqlite3* db, const char* sql, char* first, size_t size) {
  sqlite3_stmt* statement = NULL;
  int rows = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, NULL) != SQLITE_OK) return -1;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    if (rows++ == 0 && first != NULL && text != NULL) snprintf(first, size, "%s", text);
  }
  sqlite3_finalize(statement);
  return rows;
}

static int peer(const char* path, int minSysVer) {
  sqlite3* db = NULL;
  char sql[1024] = "";
  int rows = -1;
  if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, NULL) == SQLITE_OK) {
    if (!minSysVer) {
      rows = runAll(db, kVersionQuery, NULL, 0);
    } else if (runAll(db, "SELECT Sql FROM StoredQuery WHERE Name = 'KVQ_HighestSysVerHX'", sql,
                      sizeof sql) == 1) {
      rows = runAll(db, sql, NULL, 0);
    }
  }
  sqlite3_close(db);
  return rows >= 0 ? 0 : -1;
}

static int ours(const char* path, int minSysVer) {
  int n[4];
  char text[64];
  if (minSysVer) return GetAlgMinSysVer(path, text, sizeof text, 0, NULL);
  return GetDbVersionNumbers(path, &n[0], &n[1], &n[2], &n[3], NULL);
}

static int byValue(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int count) {
  qsort(values, (size_t)count, sizeof *values, byValue);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
  int minSysVer;
  int rounds;
  int calls;
  double* oursTimes;
  double* peerTimes;
  double* ratios;
  int round;
  if (argc != 5) {
    fputs("usage: db_calls versions|min-sys-ver DATABASE ROUNDS CALLS\n", stderr);
    return 2;
  }
  minSysVer = strcmp(argv[1], "min-sys-ver") == 0;
  rounds = atoi(argv[3]);
  calls = atoi(argv[4]);
  if (rounds < 1 || calls < 1) return 2;
  oursTimes = calloc((size_t)rounds, sizeof(double));
  peerTimes = calloc((size_t)rounds, sizeof(double));
  ratios = calloc((size_t)rounds, sizeof(double));
  if (oursTimes == NULL || peerTimes == NULL || ratios == NULL) return 1;
  for (round = -1; round < rounds; ++round) { /* round -1 warms both up */
    double spent[2] = {0, 0};
    int call;
    for (call = 0; call < calls; ++call) {
      int side;
      /* Call by call, taking turns at going first, so that whatever else the machine does
         weighs on both sides alike. */
      for (side = 0; side < 2; ++side) {
        const int which = (call + side) & 1;
        const double start = now();
        if ((which == 0 ? ours(argv[2], minSysVer) : peer(argv[2], minSysVer)) != 0) {
          fprintf(stderr, "db_calls: a call failed\n");
          return 1;
        }
        spent[which] += now() - start;
      }
    }
    if (round < 0) continue;
    oursTimes[round] = spent[0] / calls * 1e6;
    peerTimes[round] = spent[1] / calls * 1e6;
    ratios[round] = spent[0] / spent[1];
  }
  printf("ours_us %.1f\npeer_us %.1f\n", median(oursTimes, rounds), median(peerTimes, rounds));
  printf("ratio_median %.2f\n", median(ratios, rounds));
  /* median() has sorted them. */
  printf("ratio_min %.2f\nratio_max %.2f\n", ratios[0], ratios[rounds - 1]);
  return 0;
}
