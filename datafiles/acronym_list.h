// Where the data-file object lists its acronyms: a list box or a combo box of
// a window, or a plain list in a test.
#pragma once

#include "platform/text_list.h"

namespace datafiles {

using AcronymList = platform::TextList;

}  // namespace datafiles
