#pragma once

// The Windows headers with COM automation, without the macros that clash with standard C++.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <ole2.h>
#include <oleauto.h>
