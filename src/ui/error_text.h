// The desktop program's Japanese wording of the core's errors, for its message boxes.
#pragma once

#include <QString>

#include "maze/error.h"

namespace kelvaro {

QString ErrorText(const Error& error);

}  // namespace kelvaro
