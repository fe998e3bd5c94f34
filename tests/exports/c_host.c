/* A host written in C from vantrel.h and docs/api.md alone: it calls every export as the
   documentation tells a caller to, and checks what the documentation promises.
   Arguments: the example database (written by "vantrel init-db"), a folder to work in, and a
   server module whose DllUnregisterServer succeeds. */
#include <stdio.h>
#include <string.h>

#include "vantrel.h"

/* Raised by check and turned into the exit status at the end of main. */
static int failures = 0;

/* Prints a line for each check and carries on after a failure, so one run shows every result.
   Later checks may then fail merely because an earlier one did. */
static void check(int passed, const char* what) {
  printf("%s %s\n", passed ? "ok" : "FAILED", what);
  if (!passed) ++failures;
}

/* Binary mode keeps the bytes as given. The file is closed even after a short write, because
   fclose comes first in the condition, and its result counts since buffered data may reach the
   disk only then. */
static int writeFile(const char* path, const char* bytes, size_t count) {
  FILE* file = fopen(path, "wb");
  if (file == NULL) return 0;
  const size_t written = fwrite(bytes, 1, count, file);
  return fclose(file) == 0 && written == count;
}

/* The result is always terminated, but a path longer than the buffer is cut to fit. */
static void joinPath(char* out, size_t size, const char* folder, const char* name) {
  (void)snprintf(out, size, "%s/%s", folder, name);
}

static void databaseExports(const char* db, const char* folder) {
  int major = 0;
  int minor = 0;
  int hostMajor = 0;
  int hostMinor = 0;
  /* The result is tested first, so the numbers are looked at only after a successful call. */
  check(GetDbVersionNumbers(db, &major, &minor, &hostMajor, &hostMinor, NULL) == VANTREL_OK &&
            major == 8 && minor == 129 && hostMajor == 5 && hostMinor == 2,
        "GetDbVersionNumbers reads schema 8.129 and host 5.2");

  int build = 0;
  char buildType[64] = "";
  check(GetDbVersionNumbersV2(db, &major, &minor, &build, buildType, &hostMajor, &hostMinor,
                              NULL) == VANTREL_OK &&
            build == 1042 && strcmp(buildType, "Release") == 0,
        "GetDbVersionNumbersV2 reads build 1042, Release");

  /* Only HX300 of family HX is present: afterwards it alone is flagged installed. */
  char algorithm[512];
  joinPath(algorithm, sizeof algorithm, folder, "hx300.elf");
  check(writeFile(algorithm, "elf", 3), "an algorithm file is written");
  /* The algorithm file has to exist by now, because the call goes by what is in the folder. The
     next check relies on the flag set here. */
  check(UpdateDbForInstalledAlgs(db, folder, VANTREL_FAMILY_HX, 1, NULL) == VANTREL_OK,
        "UpdateDbForInstalledAlgs flags the files of the folder");

  char minSysVer[16];
  check(GetAlgMinSysVer(db, minSysVer, sizeof minSysVer, VANTREL_FAMILY_HX, NULL) == VANTREL_OK &&
            strcmp(minSysVer, "3.0") == 0,
        "GetAlgMinSysVer gives the installed algorithm's 3.0");

  /* The smallest header that passes: 25 bytes, zero at the start and 1 at offset 20. */
  char header[25] = {0};
  header[20] = 1;
  char headerFile[512];
  joinPath(headerFile, sizeof headerFile, folder, "access2000.mdb");
  check(writeFile(headerFile, header, sizeof header), "a database header is written");
  check(IsDbFormatAccess2000(headerFile, NULL) == VANTREL_FORMAT_ACCESS2000,
        "IsDbFormatAccess2000 recognises the header");
  check(IsDbFormatAccess2000(db, NULL) == VANTREL_FORMAT_OTHER,
        "IsDbFormatAccess2000 tells another format");
}

static void scrambler(void) {
  const char* text = "Device 42";
  /* The text has 9 bytes, so 18 characters are expected, and the macro is given the length of the
     text without its terminating zero. */
  char scrambled[VANTREL_SCRAMBLED_SIZE(9)];
  check(EncryptString(text, "key", scrambled) == VANTREL_OK && strlen(scrambled) == 18,
        "EncryptString gives two characters a byte");
  char plain[VANTREL_UNSCRAMBLED_SIZE(18)];
  check(DecryptString(scrambled, "key", plain) == VANTREL_OK && strcmp(plain, text) == 0,
        "DecryptString restores the text");
  /* The buffer still holds "Device 42" from the call before, so an empty string shows that a
     refusal clears the output. */
  check(DecryptString("zz", "key", plain) == VANTREL_FAILED && plain[0] == '\0',
        "DecryptString refuses a text that is not scrambled");
}

static void utilities(const char* folder, const char* server) {
  char path[512];
  joinPath(path, sizeof path, folder, "firmware.bin");
  /* The zero byte inside the literal ends the version text before "tail". Because of it the length
     must come from sizeof, as strlen would stop there. */
  static const char content[] = "\x01\x02VERSION=3.1\0tail";
  check(writeFile(path, content, sizeof content), "a file to search is written");

  char found[32];
  char error[VANTREL_ERROR_TEXT_SIZE];
  check(SubStringFind("VERSION=", path, found, sizeof found, error, sizeof error, 1) ==
                VANTREL_FIND_FOUND &&
            strcmp(found, "VERSION=3.1") == 0 && error[0] == '\0',
        "SubStringFind gives the whole text that begins with the marker");
  /* Only the first 25 characters are compared, which is the length of the expected beginning, so
     the message may go on after them. */
  check(SubStringFind("absent", path, found, sizeof found, error, sizeof error, 0) ==
                VANTREL_FIND_NOT_FOUND &&
            strncmp(error, "String \"absent\" not found", 25) == 0,
        "SubStringFind reports a marker that is not there");
  char missing[512];
  joinPath(missing, sizeof missing, folder, "missing.bin");
  /* The null buffer goes with a size of 0, leaving the result as the only sign of the failure. */
  check(SubStringFind("x", missing, found, sizeof found, NULL, 0, 0) == VANTREL_FIND_CANNOT_OPEN,
        "SubStringFind without an error buffer reports a missing file by its result");

  char date[VANTREL_DATE_SIZE];
  /* The date itself depends on the day of the run, so only its length and the two separators are
     checked. */
  check(GetFileInfoExt(path, VANTREL_TIME_MODIFIED, date, sizeof date) == VANTREL_OK &&
            strlen(date) == 10 && date[4] == '\\' && date[7] == '\\',
        "GetFileInfoExt gives the date as YYYY\\MM\\DD");

  /* Starting at -1 makes a major version that was never written fail the check below. */
  int osCode = -1;
  int major = -1;
  int minor = -1;
  check(GetOSVersion(&osCode, &major, &minor) == VANTREL_OK && osCode >= VANTREL_OS_OTHER &&
            osCode <= VANTREL_OS_XP && major >= 0,
        "GetOSVersion classifies the system");

  /* Needs a module whose entry point succeeds, hence the third argument of the program. */
  check(UnregisterInprocServer(server, error, sizeof error) == VANTREL_S_OK && error[0] == '\0',
        "UnregisterInprocServer calls the server's entry point");
  check(UnregisterInprocServer(missing, error, sizeof error) == VANTREL_E_FAIL &&
            strncmp(error, "File not found: ", 16) == 0,
        "UnregisterInprocServer reports a missing module");
}

#ifndef _WIN32
/* Counts only the boxes that countBox accepts, so a wrong title or style shows up as a missing
   box. */
static int boxes = 0;

static int countBox(void* ownerWindow, const char* text, const char* title, unsigned int style) {
  (void)ownerWindow;
  (void)text;
  if (title != NULL && strcmp(title, "Vantrel.dll Database Error") == 0 && style == 0) ++boxes;
  return 0;
}

static void messageBoxHook(const char* folder) {
  char missing[512];
  joinPath(missing, sizeof missing, folder, "missing.db");
  /* Left unset, which is harmless because the first number is read only after the call has
     returned the expected failure, and by then it must be -1. */
  int numbers[4];
  /* Has to be set before the call, since the box is counted while the export runs. */
  VantrelSetMessageBoxFn(countBox);
  check(GetDbVersionNumbers(missing, &numbers[0], &numbers[1], &numbers[2], &numbers[3], NULL) ==
                VANTREL_FAILED &&
            numbers[0] == -1 && boxes == 1,
        "a missing database is reported in one box, through the host's hook");
  VantrelSetMessageBoxFn(NULL);
}
#endif

int main(int argc, char** argv) {
  if (argc != 4) {
    (void)fprintf(stderr, "usage: c_host DATABASE FOLDER SERVER\n");
    /* Distinct from the 1 for failed checks, so a wrong command line can be told from a failing
       library. */
    return 2;
  }
  databaseExports(argv[1], argv[2]);
  scrambler();
  utilities(argv[2], argv[3]);
#ifndef _WIN32
  messageBoxHook(argv[2]);
#endif
  /* The count itself is not returned, because many systems keep only the low eight bits of the
     status and 256 failures would look like success. */
  return failures == 0 ? 0 : 1;
}
