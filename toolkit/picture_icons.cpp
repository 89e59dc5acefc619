#include "toolkit/picture_icons.h"

namespace keyloom::toolkit {

const res::Icon* DrawnIcon(Picture picture) {
    switch (picture) {
        case Picture::ApplicationIcon:
            return &res::ApplicationIcon();
        case Picture::SystemInfoIcon:
            return &res::SystemInfoIcon();
        case Picture::None:
            break;
    }
    return nullptr;
}

}  // namespace keyloom::toolkit
