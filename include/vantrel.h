/* Vantrel: support library of the device-programming host.

   Conventions, for every export below.

   Calls. Each export is a self-contained call: it presets its outputs, does its work, releases
   everything it took (files, loaded modules, the database and the database engine) and returns.
   No call depends on an earlier one. Nothing is read from the registry, the environment or a
   configuration file.

   Pointers. Every text and buffer argument must point to valid memory unless its description
   says "may be null"; the exports do not test required pointers for null. Texts are
   zero-terminated 8-bit strings in the system code page; no text is converted.

   Sizes. A size passed with a buffer counts bytes, the terminating zero included, and must be at
   least 1. Such a buffer receives at most size - 1 characters and a zero: longer texts are cut,
   with two exceptions. SubStringFind in whole-string mode never cuts the text it finds into
   outBuf: one that needs more than outSize bytes fails with VANTREL_FIND_FAILED when errBuf is
   given and is passed over when it is null (texts in errBuf are cut as usual). GetFileInfoExt
   fails with VANTREL_FAILED, leaving the empty text, when outSize is below VANTREL_DATE_SIZE.
   A buffer passed without a size (the build type of GetDbVersionNumbersV2, the outputs of
   EncryptString and DecryptString) receives a whole text and its zero; its export says how
   much room to give.

   Results. Every export returns a signed 32-bit code; the VANTREL_ names below give each value.
   An export's description says what every output holds after each result.

   Failure texts reach the caller in one of two ways: copied into the caller's error buffer
   (SubStringFind, UnregisterInprocServer), or shown in a message box (the database exports and
   IsDbFormatAccess2000, owned by ownerWindow; SubStringFind's release failures, without owner).
   Every box has one OK button; the call waits until it is closed and ignores the answer. A null
   ownerWindow gives boxes without owner. A text may hold line feeds: the database exports'
   reports put a blank line ("\n\n") between the engine's description and the sentence that
   names the file. POSIX has no message boxes: see VantrelSetMessageBoxFn at the end.

   Threads. The library starts no thread and takes no lock. GetFileInfoExt, GetOSVersion,
   EncryptString and DecryptString may run at any time, on any thread, beside any call. The other
   seven share the library's message buffers and its database engine: call them from one thread
   at a time.

   COM (Windows). A database export initialises COM on the calling thread (CoInitialize) when it
   opens its first database, of either kind, and uninitialises it on that thread when it ends. A
   thread that the host initialised for the multithreaded apartment is used as it is. After
   GetAlgMinSysVer or UpdateDbForInstalledAlgs let a failure pass, the thread's initialisation
   stays until the next database export ends or the library is unloaded. When that happens on
   another thread, that thread's COM is left as the host has it; the first thread's is balanced
   there the next time it ends a database export, and stays for good if the library is unloaded
   first or the thread never calls one again.

   Exceptions. GetDbVersionNumbers, GetDbVersionNumbersV2, GetAlgMinSysVer and
   UpdateDbForInstalledAlgs report a failure of an unexpected kind ("Unknown exception occurred in
   Vantrel.dll while accessing file <dbPath>") and then let it pass to the caller without a
   result. IsDbFormatAccess2000 lets every failure but a file error pass without a report, running
   out of memory among them. The other exports let nothing pass. In libvantrel.so what passes is
   a C++ exception; Vantrel.dll raises a noncontinuable structured exception instead, with one of
   the VANTREL_EXCEPTION_ codes, since no C++ exception may unwind into a host built by another
   compiler. */
#ifndef VANTREL_H
#define VANTREL_H

/* The exports have C linkage, the C calling convention and undecorated names; in Vantrel.dll
   their ordinals are 1 to 11 in the alphabetical order of the names. A consumer may define
   VANTREL_DLL_IMPORT before including this header to declare them __declspec(dllimport), so
   that calls go through the import table without a stub; both forms link with the import
   library. */
#ifdef _WIN32
#define VANTREL_CALL __cdecl
#ifdef VANTREL_DLL_IMPORT
#define VANTREL_API __declspec(dllimport)
#else
#define VANTREL_API
#endif
#else
#define VANTREL_CALL
#define VANTREL_API
#endif

/* Results of most exports. */
#define VANTREL_OK 0
#define VANTREL_FAILED (-1)

/* Results of SubStringFind. */
#define VANTREL_FIND_FOUND 0
#define VANTREL_FIND_NOT_FOUND (-1)
#define VANTREL_FIND_CANNOT_OPEN (-2)
#define VANTREL_FIND_FAILED (-3)

/* Results of IsDbFormatAccess2000. */
#define VANTREL_FORMAT_ACCESS2000 1
#define VANTREL_FORMAT_OTHER 0

/* Results of UnregisterInprocServer: COM result codes. */
#define VANTREL_S_OK 0
#define VANTREL_E_FAIL (-0x7FFFBFFB) /* 0x80004005 as a signed 32-bit value */

/* The equipment families of GetAlgMinSysVer and UpdateDbForInstalledAlgs. */
#define VANTREL_FAMILY_HX 0
#define VANTREL_FAMILY_MZ 1
#define VANTREL_FAMILY_WQ 2

/* GetFileInfoExt: which time stamp, and the room its date text needs. */
#define VANTREL_TIME_CREATED 1
#define VANTREL_TIME_MODIFIED 2
#define VANTREL_TIME_ACCESSED 3
#define VANTREL_DATE_SIZE 11

/* GetOSVersion's operating-system codes. */
#define VANTREL_OS_OTHER 0 /* any version not listed, every later one included */
#define VANTREL_OS_NT4 1   /* Windows NT 4.0 and earlier */
#define VANTREL_OS_95 2
#define VANTREL_OS_98 3
#define VANTREL_OS_ME 4
#define VANTREL_OS_2000 5
#define VANTREL_OS_XP 6

/* An error buffer of this size receives every failure text whole. */
#define VANTREL_ERROR_TEXT_SIZE 800

/* The room EncryptString needs for a text of n bytes, and DecryptString for a scrambled text
   of n characters, terminating zero included. */
#define VANTREL_SCRAMBLED_SIZE(n) (2 * (n) + 1)
#define VANTREL_UNSCRAMBLED_SIZE(n) ((n) / 2 + 1)

#ifdef _WIN32
/* Structured-exception codes of what an export lets pass (see Exceptions above). */
#define VANTREL_EXCEPTION_OUT_OF_MEMORY 0xE0564E01UL /* memory ran out */
#define VANTREL_EXCEPTION_UNEXPECTED 0xE0564E02UL    /* any other failure */
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Finds the first occurrence of marker in the file at path. With wholeString zero (only its low
   8 bits count) outBuf receives the marker itself, cut to outSize - 1 bytes; otherwise the whole
   text in the file that begins with the marker, up to the file's next zero byte. An occurrence
   needs at least one byte of the file after it; an empty marker matches the first zero byte.
   errBuf may be null; errSize is its size.
   At entry every byte of outBuf, and of errBuf when given, is set to zero. Then:
   VANTREL_FIND_FOUND        outBuf holds the text; errBuf stays empty.
   VANTREL_FIND_NOT_FOUND    "String \"<marker>\" not found in file <path>." in errBuf.
   VANTREL_FIND_CANNOT_OPEN  "Unable to open file \"<path>\"" in errBuf.
   VANTREL_FIND_FAILED       the file is empty or cannot be read: "Bad file size returned for
                             file: \"<path>\"", "Unable to open file map object for file
                             \"<path>\"" or "Unable to map view of file \"<path>\"" in errBuf.
                             In whole-string mode with errBuf given, also when the first
                             occurrence's text has no zero byte in the file ("String found but
                             missing null terminator in file") or needs more than outSize bytes
                             ("String too large for buffer passed in."); without errBuf such an
                             occurrence is passed over and the search goes on.
   On every result but VANTREL_FIND_FOUND outBuf is all zero. While the call runs, other parties
   may only read the file. A failure to release the file afterwards is shown in a box without
   owner or title ("Unable to unmap file view for file \"<path>\"", "FileMap close failed for
   file \"<path>\"", "File close failed for file \"<path>\""); it changes no output. */
VANTREL_API int VANTREL_CALL SubStringFind(const char* marker, const char* path, char* outBuf,
                                           int outSize, char* errBuf, int errSize,
                                           unsigned char wholeString);

/* Reads the schema version (the DB_VERSION row of the Schema table) into major and minor, and
   the minimum host version it needs (the MIN_KVWIN_VERSION row) into minHostMajor and
   minHostMinor. All four are set to -1 at entry; a row that is missing leaves its pair at -1.
   A number is read by its value from an integer column of any width up to 32 bits, signed or
   not (a Jet Byte, Integer or Long Integer); a value of any other type reads as 0.
   ownerWindow may be null.
   VANTREL_OK      the table has rows.
   VANTREL_FAILED  the table has no rows ("Database <dbPath> doesn't contain a version number.",
                   box titled "Database Error"), or the file is missing, is no database, or has no
                   such table or column, or memory ran out (a description of the failure, box
                   titled "Vantrel.dll Database Error"). The four numbers hold -1 or what was read
                   before the failure. */
VANTREL_API int VANTREL_CALL GetDbVersionNumbers(const char* dbPath, int* major, int* minor,
                                                 int* minHostMajor, int* minHostMinor,
                                                 void* ownerWindow);

/* As GetDbVersionNumbers, and also the build of the database from its DB_VERSION row:
   buildVersion and buildType may each be null when not wanted. The build is read only when the
   schema version has major >= 8 and minor >= 129, each number tested by itself (9.0 is below);
   below that buildVersion is set to 0 and buildType is not touched. buildType has no size: give
   room for the longest BuildType text the database holds, and its zero.
   VANTREL_OK      as GetDbVersionNumbers, and the build was read or was below the threshold.
   VANTREL_FAILED  as GetDbVersionNumbers, or the build was due and the DB_VERSION row could not
                   be read ("Database <dbPath> doesn't contain a build version number.", box
                   titled "Database Error"). buildVersion and buildType keep what they held
                   before the call unless the build had been read. */
VANTREL_API int VANTREL_CALL GetDbVersionNumbersV2(const char* dbPath, int* major, int* minor,
                                                   int* buildVersion, char* buildType,
                                                   int* minHostMajor, int* minHostMinor,
                                                   void* ownerWindow);

/* Gives the minimum system version that the algorithms of one family (VANTREL_FAMILY_) need:
   the MinSysVer field of the first row of the family's stored query, as text. Every byte of
   outBuf is set to zero at entry. ownerWindow may be null.
   VANTREL_OK      outBuf holds the text, cut to outSize - 1 characters; the empty text when the
                   query gave no rows.
   VANTREL_FAILED  outBuf holds the empty text. A missing or damaged database, a family without a
                   query (any value but the three), a missing query or field, or a lack of memory
                   is shown in a box titled "Vantrel.dll Database Error".
   With outSize 0 nothing is written and the result is VANTREL_FAILED. */
VANTREL_API int VANTREL_CALL GetAlgMinSysVer(const char* dbPath, char* outBuf, unsigned int outSize,
                                             int family, void* ownerWindow);

/* Records which algorithm files ("*.elf" in algDir, given without a trailing separator) are
   installed: with clearFirst non-zero the family's clear-all query runs first; then the family's
   set-flag query runs once per file name, upper-cased. On Windows a name comes in the system
   code page with '?' for a character the code page lacks, so that it flags no look-alike's
   row. Only when the schema version (as the number "major.minor") is at least 1.1, and for
   VANTREL_FAMILY_MZ at least 4.0; below that nothing is searched or changed. ownerWindow may
   be null.
   VANTREL_OK      the flags were updated, or the schema is below the gate.
   VANTREL_FAILED  the version could not be read (GetDbVersionNumbers' boxes); algDir cannot be
                   searched ("Unable to enumerate files in directory: \"<algDir>\"", box titled
                   "Error", the database untouched); or a database failure, a family without
                   queries or a lack of memory (box titled "Vantrel.dll Database Error"). A query
                   that fails takes back its own changes; the executions before it stay (none
                   where the file cannot be written). */
VANTREL_API int VANTREL_CALL UpdateDbForInstalledAlgs(const char* dbPath, const char* algDir,
                                                      int family, int clearFirst,
                                                      void* ownerWindow);

/* Tells from the first 25 bytes of the file whether it is in the Access 2000 format (byte 0 not
   0x01, byte 20 equal to 0x01). The file is opened shared with nobody. ownerWindow may be null.
   VANTREL_FORMAT_ACCESS2000  it is.
   VANTREL_FORMAT_OTHER       it is not, the file is shorter, or nothing is at path (no box). A
                              file that exists but cannot be opened or read (a directory, a file
                              held open elsewhere) is shown in a box titled "Vantrel.dll Database
                              Error". */
VANTREL_API int VANTREL_CALL IsDbFormatAccess2000(const char* dbPath, void* ownerWindow);

/* Scrambles plainText under key into upper-case hexadecimal: a text of n bytes gives exactly 2n
   characters. scrambledText needs VANTREL_SCRAMBLED_SIZE(n) bytes and is written only on
   success. This protects nothing: it is reversible by anyone with the library and the key.
   VANTREL_OK      scrambledText holds the scrambled text.
   VANTREL_FAILED  plainText or key is null or empty, or memory ran out; nothing written. */
VANTREL_API int VANTREL_CALL EncryptString(const char* plainText, const char* key,
                                           char* scrambledText);

/* Turns a text of EncryptString back under the same key. plainText needs
   VANTREL_UNSCRAMBLED_SIZE(n) bytes for a scrambledText of n characters. A wrong key is not
   detected: it gives other bytes, cut at the first zero among them.
   VANTREL_OK      plainText holds a non-empty text.
   VANTREL_FAILED  scrambledText or key is null or empty, or memory ran out (nothing written); or
                   scrambledText is not two characters '0' to 'F' per byte, or its text is empty
                   (plainText holds the empty text). */
VANTREL_API int VANTREL_CALL DecryptString(const char* scrambledText, const char* key,
                                           char* plainText);

/* Writes the UTC date of one of the file's time stamps (which: VANTREL_TIME_) as
   "YYYY\MM\DD", ten characters and a zero: outSize must be at least VANTREL_DATE_SIZE. Where the
   file system records no creation or access time, the modification time stands in.
   VANTREL_OK      outBuf holds the date.
   VANTREL_FAILED  no such file, or which is not one of the three: outBuf untouched. outSize
                   below VANTREL_DATE_SIZE, or a time stamp after the year 9999: outBuf holds
                   the empty text. */
VANTREL_API int VANTREL_CALL GetFileInfoExt(const char* path, int which, char* outBuf,
                                            unsigned int outSize);

/* Classifies the running system into a VANTREL_OS_ code and gives its version numbers. osCode is
   set to VANTREL_OS_OTHER first. On POSIX the code is always VANTREL_OS_OTHER and the numbers are
   the kernel's release numbers.
   VANTREL_OK      osCode, major and minor are written.
   VANTREL_FAILED  the version cannot be queried: major and minor untouched. */
VANTREL_API int VANTREL_CALL GetOSVersion(int* osCode, int* major, int* minor);

/* Unregisters an in-process COM server: loads the module at path, calls its DllUnregisterServer
   and unloads it again. COM is not initialised for the call. errBuf may be null; errSize is its
   size; every byte of errBuf is set to zero at entry.
   VANTREL_S_OK    the server unregistered itself; errBuf stays empty.
   VANTREL_E_FAIL  "File not found: <path>", "Unable to load library: <path>" or
                   "GetProcAddress() failed for file: <path>" in errBuf.
   any other code  the server's own result, unchanged ("Unable to unregister file: <path>" in
                   errBuf), positive codes such as S_FALSE included. */
VANTREL_API int VANTREL_CALL UnregisterInprocServer(const char* path, char* errBuf, int errSize);

#ifndef _WIN32
/* POSIX has no message box, so the host supplies one: every box of the library calls fn with the
   owner, the text, the title (null for the system's default title) and the style (0, OK only);
   its answer is not used; the text reaches it as it is, line feeds included. With none
   installed, or after installing null, each box is written to standard error as the title (or
   "Error"), a colon, a blank, the text and a line feed: one line for a text without line
   feeds, several for one with them. Install it before the calls whose boxes it should
   receive; it may be changed at any time. */
typedef int (*VantrelMessageBoxFn)(void* ownerWindow, const char* text, const char* title,
                                   unsigned int style);
void VantrelSetMessageBoxFn(VantrelMessageBoxFn fn);
#endif

#ifdef __cplusplus
}
#endif

#endif
