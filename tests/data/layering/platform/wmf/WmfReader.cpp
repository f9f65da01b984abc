#include "platform/wmf/WmfReader.h"

#include "platform/Window.h"
#include "platform/wmf/WmfPicture.h"
