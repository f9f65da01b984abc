#include "WmfPainter.h"

#include "platform/wmf/WmfClip.h"
#include "platform/wmf/WmfPicture.h"
#include "WmfWalker.h"
