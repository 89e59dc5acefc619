#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/layout.h"

namespace keyloom::toolkit::win32 {

// The picture's image of the given size as an icon the caller owns, or nullptr when the
// picture has none of that size.
HICON PictureIcon(Picture picture, int size);

// The icons the windows show, made once each and destroyed with the cache, after the windows.
class IconCache {
  public:
    IconCache() = default;
    ~IconCache();
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    HICON Get(Picture picture, int size);

  private:
    struct Entry {
        Picture picture;
        int size;
        HICON icon;
    };
    std::vector<Entry> entries_;
};

}  // namespace keyloom::toolkit::win32
