#include "platform/Window.h"

#include <QDialog>

#include "core/Forms.h"
#include "tools/SqlText.h"
#include "platform/wmf/WmfClip.h"
