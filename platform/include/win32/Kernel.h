// The kernel part of the platform layer in one include.
#pragma once

#include "win32/Debug.h"
#include "win32/Errors.h"
#include "win32/Sync.h"
#include "win32/Threads.h"
#include "win32/Time.h"
