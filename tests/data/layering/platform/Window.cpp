#include "platform/Window.h"

#include <QDialog>

#include "core/Forms.h"
#include "tools/SqlText.h"
