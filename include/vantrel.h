/* Vantrel: support library of the device-programming host. */
#ifndef VANTREL_H
#define VANTREL_H

#ifdef __cplusplus
extern "C" {
#endif

int SubStringFind(const char* marker, const char* path, char* outBuf, int outSize, char* errBuf,
                  int errSize, unsigned char wholeString);
int GetDbVersionNumbers(const char* dbPath, int* major, int* minor, int* minHostMajor,
                        int* minHostMinor, void* ownerWindow);
int GetDbVersionNumbersV2(const char* dbPath, int* major, int* minor, int* buildVersion,
                          char* buildType, int* minHostMajor, int* minHostMinor, void* ownerWindow);
int GetAlgMinSysVer(const char* dbPath, char* outBuf, unsigned int outSize, int family,
                    void* ownerWindow);
int UpdateDbForInstalledAlgs(const char* dbPath, const char* algDir, int family, int clearFirst,
                             void* ownerWindow);
int IsDbFormatAccess2000(const char* dbPath, void* ownerWindow);
int EncryptString(const char* plainText, const char* key, char* scrambledText);
int DecryptString(const char* scrambledText, const char* key, char* plainText);
int GetFileInfoExt(const char* path, int which, char* outBuf, unsigned int outSize);
int GetOSVersion(int* osCode, int* major, int* minor);
int UnregisterInprocServer(const char* path, char* errBuf, int errSize);

#ifdef _WIN32
/* Codes of the structured exception (noncontinuable) that an export raises where its
   definition lets an exception reach the caller. */
#define VANTREL_EXCEPTION_OUT_OF_MEMORY 0xE0564E01UL /* memory ran out */
#define VANTREL_EXCEPTION_UNEXPECTED 0xE0564E02UL    /* any other failure */
#endif

#ifndef _WIN32
/* POSIX has no message box: the host supplies one. With none installed, the text goes to
   standard error as "title: text". */
typedef int (*VantrelMessageBoxFn)(void* ownerWindow, const char* text, const char* title,
                                   unsigned int style);
void VantrelSetMessageBoxFn(VantrelMessageBoxFn fn);
#endif

#ifdef __cplusplus
}
#endif

#endif
