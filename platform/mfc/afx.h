// The portable part of the MFC-style layer: text, files, time, string
// resources and message boxes. Includes no Windows header.
#pragma once

#include "AfxArchive.h"
#include "AfxFile.h"
#include "AfxPrompt.h"
#include "AfxResource.h"
#include "AfxString.h"
#include "AfxTime.h"
