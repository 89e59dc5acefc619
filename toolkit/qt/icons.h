#pragma once

#include <QIcon>
#include <QImage>

#include "toolkit/layout.h"

namespace keyloom::toolkit::qt {

// The picture's image of that size from the resources; a null image for nullptr or a
// size the picture lacks.
QImage PictureImage(Picture picture, int size);

// Every size of the picture, for a window's icon; an empty icon for nullptr.
QIcon PictureIcon(Picture picture);

}  // namespace keyloom::toolkit::qt
