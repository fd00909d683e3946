// The file layer's result type, under the names the PC layer has always used for it.
#pragma once

#include "files/result.h"

namespace pc {

using files::fail;
using files::Failure;
using files::Result;

} // namespace pc
