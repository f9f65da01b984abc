#include "platform/Window.h"

#include <QDialog>

#include "core/Forms.h"
