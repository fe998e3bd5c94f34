/*
 * Times UpdateDbForInstalledAlgs on a directory of empty files that each have a row in the
 * Algorithm table. The files and rows are made once, before the timed loop, so each later
 * iteration works on the database as the previous call left it. The rate reported is files per
 * second.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/recording_platform.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace {

// A fresh example database that knows every one of the files, and a directory of them.
void BM_UpdateDbForInstalledAlgs(benchmark::State& state) {
  const auto files = static_cast<int>(state.range(0));
  const vantrel::test::TempDir dir;
  const std::string db = vantrel::test::createExampleDatabase(dir.file("example.db"));
  std::filesystem::create_directory(dir.path() / "algorithms");
  // One transaction around all the inserts spares a commit for each row.
  std::string rows = "BEGIN;";
  for (int i = 0; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "alg%05d.elf", i);
    dir.write(std::string("algorithms/") + name, "");
    // The row holds the name in upper case, ALG00007.ELF for the file alg00007.elf.
    rows += "INSERT INTO Algorithm VALUES (upper('" + std::string(name) + "'), 0, 1, 0, 0);";
  }
  vantrel::test::createDatabase(db, rows + "COMMIT;");
  const std::string algDir = dir.file("algorithms");

  vantrel::test::RecordingPlatform platform;
  for (auto _ : state) {
    if (UpdateDbForInstalledAlgs(db.c_str(), algDir.c_str(), 0, 1, nullptr) != 0) {
      state.SkipWithError("the update failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * files);
}

BENCHMARK(BM_UpdateDbForInstalledAlgs)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
