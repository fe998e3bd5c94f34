// A stand-in in-process server whose DllUnregisterServer gives a fixed result; built without
// UNREGISTER_RESULT it has no such entry point.
#include <cstdint>

#if defined(_WIN32)
#define SERVER_EXPORT __declspec(dllexport)
#define SERVER_CALL __stdcall
#else
#define SERVER_EXPORT __attribute__((visibility("default")))
#define SERVER_CALL
#endif

#ifdef UNREGISTER_RESULT
extern "C" SERVER_EXPORT std::int32_t SERVER_CALL DllUnregisterServer() {
  return static_cast<std::int32_t>(UNREGISTER_RESULT);
}
#else
extern "C" SERVER_EXPORT std::int32_t SERVER_CALL DllRegisterServer() { return 0; }
#endif
